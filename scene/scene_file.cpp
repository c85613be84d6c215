// The scene file: TSceneManager's loading and saving.
#include "engine/base/log.h"
#include "engine/base/xml_writer.h"
#include "engine/system/files.h"
#include "scene/node_desc.h"
#include "scene/scene_manager.h"
#include "scene/value_container.h"

#include <algorithm>
#include <new>

namespace {

constexpr struct {
    const char* name;
    float* value;
} kCameraValues[] = {{"xc", &g_CameraX},
                     {"yc", &g_CameraY},
                     {"zc", &g_CameraZ},
                     {"alpha", &g_CameraAlpha},
                     {"betta", &g_CameraBetta}};

/// The position and the scale, each stored only by the types that have it.
constexpr struct {
    const char* name;
    float TNodeState::*value;
    bool (TNode_Desc::*stored)() const;
} kTransformValues[] = {
    {"x", &TNode::x, &TNode_Desc::HasPosition}, {"y", &TNode::y, &TNode_Desc::HasPosition},
    {"z", &TNode::z, &TNode_Desc::HasPosition}, {"sx", &TNode::sx, &TNode_Desc::HasScale},
    {"sy", &TNode::sy, &TNode_Desc::HasScale},  {"sz", &TNode::sz, &TNode_Desc::HasScale}};

std::string_view TypeOf(TXmlElement element)
{
    const char* type = element.Child("Type").Value();
    return type ? type : "";
}

void WriteProperties(TXmlWriter& writer, const TNode& node, FollowerPlaces followerPlaces)
{
    const TNode_Desc& desc = *node.GetDesc();
    // A node that cannot be moved follows another one, which places and turns it. Its class may write its
    // turn as well.
    const bool placed = node.Movable || followerPlaces == FollowerPlaces::Written;
    const TXmlRotationsLeftOut rotations(writer, !placed);
    const TXmlScope properties(writer, 4, "Properties");
    WriteXmlBool(writer, kPropertyLevel, "ActiveOnStartUp", node.ActiveOnStartUp);
    WriteXmlBool(writer, kPropertyLevel, "ShowOnStartUp", node.ShowOnStartUp);
    for (const auto& [name, value, stored] : kTransformValues)
        if ((desc.*stored)() && (placed || stored != &TNode_Desc::HasPosition))
            WriteXmlFloat(writer, kPropertyLevel, name, node.*value);
    if (desc.HasRotation() && placed)
        WriteXmlMatrix(writer, kPropertyLevel, "Mat_Rotate", node.Mat_Rotate);
    if (const TValueContainer* values = desc.GetValueContainer())
        values->WriteXML(node, writer, kPropertyLevel);
    node.SaveXML(writer);
}

void WriteGFX(TXmlWriter& writer, const TNode_GFX& gfx)
{
    const TXmlScope element(writer, 4, "GFX");
    WriteXmlString(writer, kPropertyLevel, "Type", gfx.GetDesc()->GetName());
    const TXmlScope properties(writer, kPropertyLevel, "Properties");
    gfx.SaveXML(writer);
}

/// False when the node cannot carry a sub-node of that type.
bool ReadGFX(TXmlElement element, TNode& owner)
{
    TNode_GFX* gfx = CreateGFX(TypeOf(element), owner);
    if (const TXmlElement properties = element.Child("Properties"); gfx && properties)
        gfx->LoadXML(properties);
    return gfx != nullptr;
}

std::string TypeText(std::string_view type)
{
    return type.empty() ? "without a type" : "of the type \"" + std::string(type) + "\"";
}

std::string NodeText(const TNode& node)
{
    return "The " + std::string(node.GetDesc()->GetTypeName()) + " node \"" + node.GetName() + "\"";
}

} // namespace

bool TSceneManager::SaveScene(const std::string& path)
{
    Stop();
    TXmlWriter writer(path);
    {
        const TXmlScope scene(writer, 1, "Scene");
        WriteXmlInt(writer, 2, "NumofNodes", CountNodes());
        for (const auto& [name, value] : kCameraValues)
            WriteXmlFloat(writer, 2, name, *value);
        WriteXmlInt(writer, 2, "folder_index", folder_index);
        WriteContent(writer, FollowerPlaces::Written);
    }
    if (!writer.Close())
        return false;
    RememberPath(path);
    RememberContent();
    return true;
}

void TSceneManager::WriteContent(TXmlWriter& writer, FollowerPlaces followerPlaces) const
{
    {
        const TXmlScope folders(writer, 2, "sceneFolders");
        for (const TSceneFolder& folder : Folders) {
            const TXmlScope element(writer, 3, "Folder");
            WriteXmlString(writer, 4, "path", folder.path);
            WriteXmlInt(writer, 4, "state", folder.state);
        }
    }
    WriteNodes(writer, "SceneObjects", objects_, followerPlaces);
    WriteNodes(writer, "SceneControllers", controllers_, followerPlaces);
}

std::string TSceneManager::ContentText() const
{
    // The place and turn of a follower are its leader's doing, which an animation may change every frame.
    TXmlWriter writer("");
    WriteContent(writer, FollowerPlaces::LeftOut);
    return writer.Text();
}

size_t TSceneManager::ContentDigest() const
{
    return std::hash<std::string>()(ContentText());
}

void TSceneManager::RememberContent()
{
    if (editor_)
        savedContent_ = ContentText();
}

bool TSceneManager::HasUnsavedChanges() const
{
    return ContentChanged() || HoldsTypedEdits();
}

bool TSceneManager::ContentChanged() const
{
    if (!editor_)
        return false;
    // Play is no edit: what it changes is given back when it stops.
    return playing_ ? !unchangedBeforePlay_ : ContentText() != savedContent_;
}

void TSceneManager::WriteNodes(TXmlWriter& writer, const char* listName, const TNodeList& list,
                               FollowerPlaces followerPlaces) const
{
    const TXmlScope listElement(writer, 2, listName);
    const auto writeKept = [&](size_t place) {
        for (const TKeptNode& kept : keptNodes_)
            if (kept.list == &list && (kept.place == place || (place == list.size() && kept.place > place)))
                WriteXmlCopy(writer, 3, kept.element);
    };
    for (size_t place = 0; place <= list.size(); ++place) {
        writeKept(place);
        if (place == list.size())
            break;
        const TNodePtr& node = list[place];
        const TXmlScope element(writer, 3, "Node");
        WriteXmlString(writer, 4, "Name", node->GetName());
        WriteXmlString(writer, 4, "TreePath", node->GetTreePath());
        WriteXmlString(writer, 4, "Type", node->GetDesc()->GetTypeName());
        WriteProperties(writer, *node, followerPlaces);
        for (const TGFXPtr& gfx : node->GFX)
            WriteGFX(writer, *gfx);
        for (const TXmlCopy& gfx : node->KeptGFX)
            WriteXmlCopy(writer, 4, gfx);
    }
}

bool TSceneManager::LoadScene(const std::string& path)
{
    return ReadSceneWithinMemory(path, /*replace=*/false);
}

bool TSceneManager::ReplaceScene(const std::string& path)
{
    return ReadSceneWithinMemory(path, /*replace=*/true);
}

bool TSceneManager::ReadSceneWithinMemory(const std::string& path, bool replace)
{
    loadFailure_.clear();
    try {
        return ReadScene(path, replace);
    } catch (const std::bad_alloc&) {
        // Part of a scene is none to go on with, nor to be saved over the file that holds all of it.
        Clear();
        SceneFolder.clear();
        SceneFile.clear();
        loadFailure_ = "there is not enough memory for all that it holds";
        g_TextLog.Write("%s is not loaded: %s.", path.c_str(), loadFailure_.c_str());
        return false;
    }
}

bool TSceneManager::ReadScene(const std::string& path, bool replace)
{
    loadWarnings_.clear();
    const TXmlDocument document = TXmlDocument::FromFile(path);
    const TXmlElement scene = document.Root("Scene");
    loadFailure_ = document.MemoryFailure();
    if (!scene)
        return false;
    if (replace)
        Clear();
    // Only now: after a failed load, the next save must not go to the file that could not be read.
    RememberPath(path);

    for (const auto& [name, value] : kCameraValues)
        ReadXmlFloat(scene, name, *value);
    ReadXmlInt(scene, "folder_index", folder_index);
    for (const TXmlElement element : scene.Child("sceneFolders").Children("Folder")) {
        TSceneFolder& folder = Folders.emplace_back();
        ReadXmlString(element, "path", folder.path, TSceneFolder::kMaxPath);
        ReadXmlInt(element, "state", folder.state);
    }
    const size_t keptBefore = keptNodes_.size();
    ReadNodes(scene.Child("SceneObjects"), objects_);
    ReadNodes(scene.Child("SceneControllers"), controllers_);
    WarnOfKeptNodes(std::span(keptNodes_).subspan(keptBefore));
    Update(0);
    RememberContent();
    return true;
}

TNamedFiles TSceneManager::FilesNamedBy(const std::string& path)
{
    const TXmlDocument document = TXmlDocument::FromFile(path);
    const TXmlElement scene = document.Root("Scene");
    TNamedFiles files;
    for (const char* list : {"SceneObjects", "SceneControllers"})
        for (const TXmlElement element : scene.Child(list).Children("Node"))
            if (const TNode_Desc* desc = FindNodeDesc(TypeOf(element))) {
                desc->CollectFiles(element.Child("Properties"), files.sounds, files.parameterFiles);
                CollectNamedFiles(desc->NamedFiles(), element.Child("Properties"), files.media);
                for (const TXmlElement gfx : element.Children("GFX"))
                    if (const TNode_GFX_Desc* gfxDesc = FindGFXDesc(TypeOf(gfx));
                        gfxDesc && gfxDesc->AllowsParent(desc->GetTypeName()))
                        CollectNamedFiles(gfxDesc->NamedFiles(), gfx.Child("Properties"), files.media);
            }
    return files;
}

void TSceneManager::ReadNodes(TXmlElement listElement, TNodeList& list)
{
    // Every element, not only the nodes: what another program's version put there is kept, not dropped.
    for (const TXmlElement element : listElement.Children(nullptr)) {
        if (KeepLoading && !KeepLoading())
            return;
        if (element.Name() != "Node") {
            keptNodes_.push_back({&list, list.size(), std::string(element.Name()), element.Copy(), false});
            continue;
        }
        if (const TNode_Desc* type = FindNodeDesc(TypeOf(element)); type && !HasRoomFor(*type)) {
            keptNodes_.push_back(
                {&list, list.size(), std::string(TypeOf(element)), element.Copy(), true, true});
            continue;
        }
        TNodePtr node = CreateNode(TypeOf(element));
        if (!node) {
            keptNodes_.push_back({&list, list.size(), std::string(TypeOf(element)), element.Copy()});
            continue;
        }
        ReadXmlString(element, "Name", node->Name, TNode::kMaxName);
        ReadXmlString(element, "TreePath", node->TreePath, TNode::kMaxName);
        if (const TXmlElement properties = element.Child("Properties")) {
            ReadProperties(properties, *node);
            WarnOfCutSoundPaths(properties, *node);
        }
        node->Dirty = 2;
        for (const TXmlElement gfx : element.Children("GFX"))
            if (!ReadGFX(gfx, *node)) {
                node->KeptGFX.push_back(gfx.Copy());
                const std::string_view type = TypeOf(gfx);
                Warn(NodeText(*node) + " has a sub-node " + TypeText(type) + ", which " +
                     (FindGFXDesc(type) ? "a node of its type cannot carry" : "is unknown to this program") +
                     ". It is left out, and saving keeps it in the file as it is.");
            }
        list.push_back(std::move(node));
    }
}

void TSceneManager::WarnOfCutSoundPaths(TXmlElement properties, const TNode& node)
{
    for (const char* element : node.GetDesc()->SoundElements())
        if (const char* path = properties.Child(element).Value();
            path && std::string_view(path).size() > TNode_Desc::kMaxSoundPath)
            Warn(
                Format("%s names the sound file \"%s\", longer than the %zu characters that a node keeps. It "
                       "takes \"%s\" instead, which saving and publishing keep.",
                       NodeText(node).c_str(), path, TNode_Desc::kMaxSoundPath,
                       Cut(path, TNode_Desc::kMaxSoundPath).c_str()));
}

void TSceneManager::WarnOfKeptNodes(std::span<const TKeptNode> kept)
{
    // One sentence a type: a file of another program's making may hold many nodes of one.
    struct TKind {
        std::string_view type;
        bool isNode;
        int count;
    };
    std::vector<TKind> kinds;
    std::vector<std::pair<const TSceneLimit*, int>> pastLimits;
    for (const TKeptNode& node : kept) {
        if (node.pastLimit) {
            const TSceneLimit* limit = FindNodeDesc(node.type)->Limit();
            const auto known =
                std::ranges::find(pastLimits, limit, &std::pair<const TSceneLimit*, int>::first);
            if (known == pastLimits.end())
                pastLimits.emplace_back(limit, 1);
            else
                ++known->second;
            continue;
        }
        const auto known = std::ranges::find_if(
            kinds, [&](const TKind& kind) { return kind.type == node.type && kind.isNode == node.isNode; });
        if (known == kinds.end())
            kinds.push_back({node.type, node.isNode, 1});
        else
            ++known->count;
    }
    for (const auto& [limit, count] : pastLimits)
        Warn(
            Format("The file has %i %s more than the %zu that a scene takes, for the memory that each holds. "
                   "They are left out of the scene, and saving keeps them in the file as they are.",
                   count, limit->what, limit->most));
    for (const auto& [type, isNode, count] : kinds) {
        const std::string what =
            isNode ? (count == 1 ? "a node " : Format("%i nodes ", count)) + TypeText(type) +
                         (type.empty() ? "" : ", which is unknown to this program")
                   : (count == 1 ? "an element " : Format("%i elements ", count)) + "\"" + std::string(type) +
                         "\" among its nodes, which is no node this program knows";
        Warn("The file has " + what +
             (count == 1
                  ? ". It is left out of the scene, and saving keeps it in the file as it is."
                  : ". They are left out of the scene, and saving keeps them in the file as they are."));
    }
}

void TSceneManager::Warn(const std::string& text)
{
    loadWarnings_.push_back(text);
    g_TextLog.Write("%s", text.c_str());
}

void TSceneManager::ReadProperties(TXmlElement properties, TNode& node)
{
    const TNode_Desc& desc = *node.GetDesc();
    ReadXmlBool(properties, "ActiveOnStartUp", node.ActiveOnStartUp);
    ReadXmlBool(properties, "ShowOnStartUp", node.ShowOnStartUp);
    for (const auto& [name, value, stored] : kTransformValues)
        if ((desc.*stored)())
            ReadXmlFloat(properties, name, node.*value);
    if (desc.HasRotation())
        ReadXmlMatrix(properties, "Mat_Rotate", node.Mat_Rotate);
    if (const TValueContainer* values = desc.GetValueContainer())
        values->ReadXML(node, properties);
    node.LoadXML(properties);
    node.ReloadResources();
}

std::string TSceneManager::ScenePath() const
{
    return CurrentDirectory() + SceneFolder + SceneFile;
}

void TSceneManager::RememberPath(std::string_view path)
{
    SceneFolder = PathTail(CurrentDirectory(), FolderOf(path));
    SceneFile = FileNameOf(path);
}
