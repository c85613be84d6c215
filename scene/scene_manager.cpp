/*
 * Keeps the scene's nodes in two lists and takes them through editing and play. Start and Stop are
 * a pair: the first notes the camera and whether the content was unchanged, and the second uses
 * both to get back to the edited state. Updates and play visit controllers before objects, while
 * the look-ups by name and tree path search objects first. The editor exists only when Init found
 * its panel, so code that uses it checks for null.
 */
#include "scene/scene_manager.h"

#include "engine/base/text.h"
#include "gui/gui_manager.h"
#include "scene/editor/scene_editor.h"
#include "scene/editor/type_buttons.h"
#include "scene/node_desc.h"
#include "scene/scene.h"
#include "scene/value_container.h"

#include <algorithm>

TSceneManager g_SceneManager;

TSceneManager::TSceneManager() = default;
TSceneManager::~TSceneManager() = default;

void TSceneManager::Init()
{
    // The graph editor has a window "IDD_NODEED" too, and controls whose names the panels would shadow.
    if (g_GUIManager.FindByName(kTypePanel)) {
        LoadPanels();
        editor_ = std::make_unique<TSceneEditor>();
    }
    Clear();
    SceneFolder.clear();
    SceneFile.clear();
    ShowMarkers = true;
}

void TSceneManager::LoadPanels()
{
    for (const TNode_Desc* desc : g_NodeDescs) {
        g_GUIManager.LoadRollouts(desc->GetGUIFile(), "IDD_NODEED");
        if (TValueContainer* values = desc->GetValueContainer())
            values->BuildRollout(desc->GetDialogName());
    }
    for (const TNode_GFX_Desc* desc : g_GFXDescs)
        g_GUIManager.LoadRollouts(desc->GetGUIFile(), "IDD_NODEED");
}

void TSceneManager::Clear()
{
    if (editor_)
        editor_->Reset();
    // A node leaves its list before it is released, so that a look-up made meanwhile never meets a hole.
    for (TNodeList* list : {&controllers_, &objects_})
        for (TNodePtr& node : TNodeList(std::move(*list)))
            node.reset();
    keptNodes_.clear();
    keptFolderElements_.clear();
    keptSceneElements_.clear();
    Folders.clear();
    // Has to come last: with the lists and folders already empty, it is the empty scene that
    // counts as unchanged.
    RememberContent();
}

bool TSceneManager::HasRoomFor(const TNode_Desc& type) const
{
    const TSceneLimit* limit = type.Limit();
    if (!limit)
        return true;
    size_t count = 0;
    // Limits are compared by address, so types that share one TSceneLimit are counted together.
    // With most = 2, one node of each of two such types fills the scene.
    for (const TNodeList* list : {&controllers_, &objects_})
        count += size_t(std::ranges::count_if(
            *list, [&](const TNodePtr& node) { return node->GetDesc()->Limit() == limit; }));
    return count < limit->most;
}

TNode& TSceneManager::AddNode(TNodePtr node)
{
    // The list is chosen before the pointer is moved from. The returned reference is to the node,
    // not to its slot, so it stays good when the list grows.
    TNodeList& list = node->GetDesc()->IsController() ? controllers_ : objects_;
    return *list.emplace_back(std::move(node));
}

void TSceneManager::DeleteNode(const TNode& node)
{
    // The selection goes first, while the node still exists.
    if (&node == SelectedNode())
        SelectNode(nullptr);
    for (TNodeList* list : {&controllers_, &objects_}) {
        if (const auto found = std::ranges::find(*list, &node, &TNodePtr::get); found != list->end()) {
            // The node is taken out before its slot is erased and dies on return, when the list is
            // whole again. The caller's reference is dead from then on.
            const TNodePtr doomed = std::move(*found);
            list->erase(found);
            return;
        }
    }
}

int TSceneManager::CountNodes() const
{
    int count = 0;
    ForEachNode([&](const TNode& node) { count += 1 + int(node.GFX.size()); });
    return count;
}

void TSceneManager::Start()
{
    // Both are noted before the loop below, which changes the nodes.
    cameraBeforePlay_ = CameraPose();
    unchangedBeforePlay_ = !ContentChanged();
    playing_ = true;
    bool stopped = false;
    ForEachNode([&](TNode& node) {
        // ForEachNode cannot be left early, so after the first refusal the remaining nodes are
        // passed over without asking again. An unset KeepLoading counts as yes.
        if (stopped || (KeepLoading && !KeepLoading())) {
            stopped = true;
            return;
        }
        node.SetVisible(node.ShowOnStartUp);
        node.SetActive(node.ActiveOnStartUp);
        node.OnPlayStart();
        for (const TGFXPtr& gfx : node.GFX)
            gfx->OnPlayStart();
    });
}

void TSceneManager::Stop()
{
    // Without this, a Stop with no Start before it would move the camera to an old pose.
    if (!playing_)
        return;
    playing_ = false;
    ForEachNode([](TNode& node) {
        node.SetVisible(true);
        node.SetActive(false);
        node.OnPlayStop();
        for (const TGFXPtr& gfx : node.GFX)
            gfx->OnPlayStop();
    });
    SetCameraPose(cameraBeforePlay_);
    // Takes what play left behind as the new unchanged content, hence after the loop. If there
    // were edits before play, the old content stays and they still count.
    if (unchangedBeforePlay_)
        RememberContent();
}

void TSceneManager::Update(float dt)
{
    // NaN already fails dt > 0; isfinite is there for infinity. Nodes are still updated, with a
    // step of 0.
    const float step = dt > 0 && std::isfinite(dt) ? dt : 0;
    ForEachNode([step](TNode& node) {
        // Only the node itself can opt out; its sub-nodes are updated either way.
        if (node.IsAutoUpdate())
            node.Update(step);
        for (const TGFXPtr& gfx : node.GFX)
            gfx->Update(step);
    });
}

void TSceneManager::Render(bool editorItemsFirst)
{
    const bool editing = editor_ && !playing_;
    if (editing && editorItemsFirst)
        editor_->DrawGuides();
    RenderAllPasses();
    if (editing)
        editor_->DrawOverlay();
}

TNode* FindNodeByName(std::string_view name)
{
    // Names may repeat: the first match wins, and an object hides a controller of the same name.
    for (const TNodeList* list : {&g_SceneManager.Objects(), &g_SceneManager.Controllers()})
        for (const TNodePtr& node : *list)
            if (EqualsNoCase(node->Name, name))
                return node.get();
    return nullptr;
}

void SendCommandByTreePath(std::string_view treePath, std::string_view verb, TCommandParams params)
{
    // Every node with that path gets the command. The lists must not grow or shrink meanwhile,
    // since the loops hold iterators into them.
    for (const TNodeList* list : {&g_SceneManager.Objects(), &g_SceneManager.Controllers()})
        for (const TNodePtr& node : *list)
            if (EqualsNoCase(node->TreePath, treePath))
                node->Command(verb, params);
}

void DeliverCommand(std::string_view target, std::string_view verb, TCommandParams params)
{
    // A name goes before a path and reaches one node only, even if other nodes have the same text
    // as their path.
    if (TNode* node = FindNodeByName(target))
        node->Command(verb, params);
    else
        SendCommandByTreePath(target, verb, params);
}

void WarnAtLoad(const std::string& text)
{
    g_SceneManager.AddLoadWarning(text);
}

bool IsScenePlaying()
{
    return g_SceneManager.IsPlaying();
}

bool AreMarkersShown()
{
    return g_SceneManager.ShowMarkers;
}
