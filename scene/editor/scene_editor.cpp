#include "scene/editor/scene_editor.h"

#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "scene/editor/file_commands.h"
#include "scene/editor/status_title.h"
#include "scene/editor/type_buttons.h"
#include "scene/editor/ui.h"
#include "scene/node_desc.h"
#include "scene/panel.h"
#include "scene/scene_manager.h"

#include <algorithm>

namespace {

constexpr int kLeft = TInput::kLeftButton;
/// Owners of the presses that no object of the scene takes.
constexpr char kPickOwner = 'p', kPlayOwner = 'y', kFlightOwner = 'f';

/// The mouse as `owner` sees it, with its own press.
TEditorMouse Seen(const TEditorMouse& mouse, const void* owner)
{
    TEditorMouse seen = mouse;
    seen.press = g_Input.PressOf(kLeft, owner);
    return seen;
}

/// The type's name and a number, counted from the number of objects up to the first that is free.
std::string NewNodeName(const TNode_Desc& type)
{
    const TNodeList& list = type.IsController() ? g_SceneManager.Controllers() : g_SceneManager.Objects();
    for (size_t number = g_SceneManager.Objects().size();; ++number) {
        std::string name = std::string(type.GetTypeName()) + "_" + std::to_string(number);
        if (std::ranges::none_of(list, [&](const TNodePtr& node) { return node->GetName() == name; }))
            return name;
    }
}

void ToggleNodePanel()
{
    g_GUIManager.SetVisibleByName("IDD_NODEED", !g_GUIManager.IsVisibleByName("IDD_NODEED"));
}

void ToggleMarkers()
{
    g_SceneManager.ShowMarkers = !g_SceneManager.ShowMarkers;
}

void StartPlay()
{
    g_GUIManager.SetFocus(false); // the windows are not drawn during play, so keys must not reach them
    g_SceneManager.Start();
}

/// A button of the control panel, and the key that does the same together with Ctrl.
constexpr struct {
    std::string_view button;
    int ctrlKey;
    void (*run)();
} kCommands[] = {
    {"IDCP_HidePanel", DIK_P, ToggleNodePanel},
    {"IDCP_Additional", DIK_O, ToggleMarkers},
    {"IDCP_New", 0, NewSceneCommand},
    {"IDCP_Load", DIK_L, LoadSceneCommand},
    {"IDCP_Save", DIK_S, SaveSceneCommand},
    {"IDCP_SaveAs", 0, SaveSceneAsCommand},
    {"IDCP_Start", 0, StartPlay},
    {"IDCP_Export", 0, PublishCommand},
    {"IDCP_ExportData", 0, ExportDataCommand},
};

/// Whether the manipulator's next step would change its transform.
bool WouldMove(const TGizmo& gizmo, const TEditorMouse& mouse)
{
    TGizmo trial = gizmo;
    trial.OnMouse(mouse);
    return trial.Position != gizmo.Position || trial.Rotation != gizmo.Rotation || trial.Scale != gizmo.Scale;
}

constexpr std::pair<int, GizmoMode> kModeKeys[] = {
    {DIK_Q, GizmoMode::Move}, {DIK_W, GizmoMode::Rotate}, {DIK_E, GizmoMode::Scale}};

} // namespace

TSceneEditor::TSceneEditor()
{
    Selection.Gizmo.CreateBuffers();
    guides_.CreateBuffers();
    transform_.SetMode(GizmoMode::Move);
    BuildTypeButtons();
}

void TSceneEditor::Reset()
{
    transform_.CloseDialog();
    nodeList_.Close();
    picker_.Reset();
    Selection.Select(nullptr);
}

bool TSceneEditor::IsModalWindowOpen() const
{
    return nodeList_.IsOpen() || transform_.IsDialogOpen() || g_GUIManager.IsDialogOpen();
}

void TSceneEditor::OnMouse(const TEditorMouse& mouse)
{
    if (g_SceneManager.IsPlaying()) {
        // A press made during play is play's, and no edit once play has ended.
        g_Input.ClaimPress(kLeft, &kPlayOwner);
        for (const TNodePtr& controller : g_SceneManager.Controllers())
            controller->OnEditorMouse(Seen(mouse, &kPlayOwner));
        return;
    }
    // While the windows are hidden the mouse turns the camera, and the cursor stands still where the
    // pointer was: a press then aims at nothing, and stays the camera's until it is released.
    if (!mouse.panelsShown)
        g_Input.ClaimPress(kLeft, &kFlightOwner);

    const bool inView = mouse.panelsShown && !g_GUIManager.IsMouseOver(mouse.cursor) && !IsModalWindowOpen();
    TSceneItem* item = Selection.Item();
    if (inView && g_Input.Press(kLeft) == PressPhase::Began)
        GiveOutPress(mouse, item);
    DriveGizmo(mouse, inView);
    if (IsModalWindowOpen() || !mouse.panelsShown)
        return;
    if (item)
        item->OnEditorMouse(Seen(mouse, item));
    // The press was a pick, once however long it is held, and not the start of a drag of whatever is
    // selected now.
    if (g_Input.PressOf(kLeft, &kPickOwner) == PressPhase::Began)
        if (const std::optional<TNode*> picked = picker_.Pick(mouse.cursor))
            Selection.Select(*picked);
}

void TSceneEditor::GiveOutPress(const TEditorMouse& mouse, TSceneItem* item)
{
    // A handle that is only under the pointer does not keep Ctrl+click from picking, but a tool that has
    // the mouse does.
    const bool captured = item && item->MouseCaptured;
    if (g_Input.KeyHeld(DIK_LCONTROL) && !captured && !g_GUIManager.WasAnyCommand()) {
        g_Input.ClaimPress(kLeft, &kPickOwner);
        return;
    }
    // The handle under the cursor, as the manipulator finds it now.
    Selection.Gizmo.LetGo();
    Selection.Gizmo.OnMouse(mouse);
    if (Selection.Gizmo.IsDragging())
        g_Input.ClaimPress(kLeft, &Selection.Gizmo);
    else if (item)
        g_Input.ClaimPress(kLeft, item);
}

void TSceneEditor::DriveGizmo(const TEditorMouse& mouse, bool inView)
{
    // A drag whose press was taken away ends, wherever the cursor is.
    const bool held = g_Input.HoldsPress(kLeft, &Selection.Gizmo);
    if (!held && Selection.Gizmo.IsHeld())
        Selection.Gizmo.LetGo();
    if (inView) {
        const TEditorMouse seen = Seen(mouse, &Selection.Gizmo);
        // With Shift the first step that would move the node makes the copy, which it then moves: a drag
        // that moves nothing leaves no copy on the node. A node that is not copied stays where it is.
        if (shiftCopy_ == ShiftCopy::None && held &&
            (g_Input.KeyHeld(DIK_LSHIFT) || g_Input.KeyHeld(DIK_RSHIFT)) && WouldMove(Selection.Gizmo, seen))
            shiftCopy_ = CopySelectedNode(/*switchToMove=*/false) ? ShiftCopy::Made : ShiftCopy::Refused;
        if (shiftCopy_ != ShiftCopy::Refused)
            Selection.Gizmo.OnMouse(seen);
    }
    if (TSceneItem* item = Selection.Item())
        item->PullGizmo();
    if (inView && (!Selection.Gizmo.IsDragging() || !held))
        shiftCopy_ = ShiftCopy::None;
}

void TSceneEditor::OnKeys(bool panelsShown)
{
    if (g_SceneManager.IsPlaying()) {
        for (const TNodePtr& controller : g_SceneManager.Controllers())
            controller->OnEditorKeys();
        if (g_Input.KeyPressed(DIK_ESCAPE))
            g_SceneManager.Stop();
        return;
    }
    if (IsModalWindowOpen())
        return;
    // The cube map is taken from where the camera is, which no panel knows: flying there is the way to
    // choose it.
    if (WasPressedWithCtrl(DIK_J))
        CaptureCubeMapCommand();
    // The panels' shortcuts wait while the panels are hidden, as their buttons do.
    if (!panelsShown)
        return;
    if (TSceneItem* item = Selection.Item())
        item->OnEditorKeys();
    for (const auto& [key, mode] : kModeKeys)
        if (WasPressedWithCtrl(key))
            ChooseMode(mode);
    if (g_Input.KeyPressed(DIK_F1))
        StartPlay();
}

void TSceneEditor::ChooseMode(GizmoMode mode)
{
    transform_.SetMode(mode);
    Selection.Gizmo.Visible = Selection.Node() != nullptr;
}

void TSceneEditor::OnPanelCommand()
{
    if (g_SceneManager.IsPlaying())
        return;
    Selection.OnPanelCommand();
    if (!IsModalWindowOpen())
        HandleControlPanel();
    transform_.OnPanelCommand();
    nodeList_.OnPanelCommand();
}

void TSceneEditor::HandleControlPanel()
{
    if (const TNode_Desc* type = ClickedNodeType(); type && IsRoomFor(*type)) {
        TNodePtr node = type->Create();
        node->SetPosition(PointAheadOfCamera());
        AddNode(std::move(node));
    }
    if (g_GUIManager.WasClicked("IDCP_CopyNode"))
        CopySelectedNode(/*switchToMove=*/true);
    if (g_GUIManager.WasClicked("IDCP_DelNode") || WasShortcutPressed(DIK_DELETE))
        DeleteSelectedNode();
    if (g_GUIManager.WasClicked("IDCP_NodeList") || WasPressedWithCtrl(DIK_A))
        nodeList_.Open();
    for (const auto& [button, ctrlKey, run] : kCommands)
        if (g_GUIManager.WasClicked(button) || (ctrlKey && WasPressedWithCtrl(ctrlKey)))
            run();
}

void TSceneEditor::ReadEditorDialogs()
{
    if (TNode* node = Selection.Node())
        node->OnEditorChange();
    if (TNode_GFX* gfx = Selection.GFX())
        gfx->OnEditorChange();
    transform_.ReadOpenDialog();
    RefreshStatusAfterInput();
}

bool TSceneEditor::IsRoomFor(const TNode_Desc& type)
{
    if (g_SceneManager.HasRoomFor(type))
        return true;
    ShowStatus(Format("no more %s: a scene takes %zu", type.Limit()->what, type.Limit()->most));
    return false;
}

void TSceneEditor::AddNode(TNodePtr node)
{
    picker_.Reset();
    node->SetName(NewNodeName(*node->GetDesc()));
    Selection.Select(&g_SceneManager.AddNode(std::move(node)));
}

bool TSceneEditor::CopySelectedNode(bool switchToMove)
{
    const TNode* source = Selection.Node();
    if (!source)
        return false;
    if (!IsRoomFor(*source->GetDesc()))
        return false;
    TNodePtr copy = source->GetDesc()->IsController() ? nullptr : CloneNode(*source);
    if (!copy) {
        ShowStatus(std::string(source->GetDesc()->GetTypeName()) + " nodes are not copied");
        return false;
    }
    AddNode(std::move(copy));
    if (switchToMove)
        ChooseMode(GizmoMode::Move);
    return true;
}

void TSceneEditor::DeleteSelectedNode()
{
    picker_.Reset();
    if (const TNode* node = Selection.Node())
        g_SceneManager.DeleteNode(*node);
}

void TSceneEditor::DrawGuides() const
{
    guides_.DrawGrid();
    guides_.DrawBox(Selection.Node());
}

void TSceneEditor::DrawOverlay()
{
    guides_.DrawBox(nodeList_.HighlightedNode());
    DrawGuides();
    if (Selection.Node()) {
        Selection.Gizmo.Render(0.5f);
        Selection.Gizmo.Render(1);
    }
}
