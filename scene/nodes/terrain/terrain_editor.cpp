/*
 * Connects the terrain to its editor panel and gizmo: the Show and Refresh methods write the state
 * into the controls, and the Handle methods read clicks and entries back. Rows of the texture list
 * are one below the material indices because the base is not listed, and mode buttons are one
 * below EditMode because None has no button. Hiding the dialog ends the editing mode.
 */
#include "engine/base/log.h"
#include "scene/nodes/terrain/terrain.h"
#include "scene/nodes/terrain/terrain_panel.h"

namespace {

/// In the order of EditMode, from Raise on.
constexpr const char* kModeButtons[] = {"IDTR_Up", "IDTR_Dn", "IDTR_Paint"};

} // namespace

void TNode_Terra::PullGizmo()
{
    // Only the x of the gizmo's scale is taken, as Update scales all axes by sx. PullTransform is
    // asked for position and rotation alone.
    if (Gizmo)
        sx = Gizmo->Scale.x;
    PullTransform(GizmoUse::PositionAndRotation);
}

void TNode_Terra::PushGizmo()
{
    PushTransform(GizmoUse::PositionAndRotation);
    if (Gizmo)
        Gizmo->Scale = Scale();
}

void TNode_Terra::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_Terra", show);
    // Leaving the mode also gives up the mouse and clears the brush, so no stroke outlives the
    // dialog.
    if (!show)
        return SetMode(EditMode::None);
    RefreshPanel();
    for (const char* box : {"IDNE_ClX", "IDNE_ClZ"})
        g_GUIManager.SetInputModeByName(box, InputMode::UnsignedInteger);
    for (const char* box : {"IDNE_SzX", "IDNE_SzZ", "IDTR_fgDist"})
        g_GUIManager.SetInputModeByName(box, InputMode::UnsignedDecimal);
    ShowGridShape();
    ShowNumber("IDTR_fgDist", fgDistance);
}

void TNode_Terra::ShowGridShape() const
{
    const TGridShape& shape = grid_.Shape();
    g_GUIManager.SetTextByName("IDNE_ClX", Format("%i", shape.NumX));
    g_GUIManager.SetTextByName("IDNE_ClZ", Format("%i", shape.NumZ));
    ShowNumber("IDNE_SzX", shape.sizeX, 2);
    ShowNumber("IDNE_SzZ", shape.sizeZ, 2);
}

void TNode_Terra::RefreshPanel() const
{
    std::vector<TResourceRef> textures;
    for (const TTerraMaterial& material : std::span(materials_).subspan(1))
        textures.push_back(material.texture);
    // Material 1 is row 0. With none current, -1 would become -2, so it is held at -1, the list's
    // value for no selection.
    ShowTextureList("IDTR_", textures, std::max(currentMaterial_ - 1, -1));

    // A row's position is the index into brushes_, so the sizes must stand in the order of the
    // brushes in the file.
    g_GUIManager.ClearItemsByName("IDTR_BrushSz");
    for (const char* size : {"1x1", "3x3", "5x5", "7x7"})
        g_GUIManager.AddItemByName("IDTR_BrushSz", size);
    g_GUIManager.SetSelectedByName("IDTR_BrushSz", currentBrush_);
}

void TNode_Terra::OnEditorChange()
{
    // Sets every button, so that at most the one of the current mode is down.
    for (int i = 0; i < std::ssize(kModeButtons); ++i)
        g_GUIManager.SetValueByName(kModeButtons[i], mode_ == EditMode(i + 1));
    ShowColorControls("IDTR_FG", FogColor);
    g_GUIManager.SetValueByName("IDTR_fgEnable", isFogged);
}

void TNode_Terra::HandleEditorPanel()
{
    HandleMaterialControls();
    HandleBrushControls();
    HandleRebuildButton();
    ReadColorControls("IDTR_FG", FogColor.x, FogColor.y, FogColor.z);
    ToggleOnClick("IDTR_fgEnable", isFogged);
    if (g_GUIManager.WasCommand("IDTR_fgDist", GuiEvent::Enter))
        fgDistance = ReadNumber("IDTR_fgDist");
}

void TNode_Terra::HandleMaterialControls()
{
    // At most one branch acts in a call. Replacing the texture of a material leaves its index and
    // triangles alone and so needs no BuildPatches, unlike adding or deleting.
    if (const auto added = ChooseTextureOnClick("IDTR_Add", "Terra"))
        AddMaterial(*added);
    else if (const auto file =
                 currentMaterial_ > 0 ? ChooseTextureOnClick("IDTR_Load", "Terra") : std::nullopt)
        materials_[size_t(currentMaterial_)].texture = LoadTexture(*file);
    else if (g_GUIManager.WasClicked("IDTR_Del"))
        DeleteMaterial();
    else if (const auto selected = ReadTextureList("IDTR_", materials_.size() - 1))
        currentMaterial_ = *selected < 0 ? -1 : *selected + 1;
    else
        return;
    RefreshPanel();
}

void TNode_Terra::HandleBrushControls()
{
    // Set only when a brush or mode was just picked, which keeps the message below from being
    // logged on each call.
    bool chosen = false;
    if (g_GUIManager.WasCommand("IDTR_BrushSz", GuiEvent::SelectionChanged) ||
        g_GUIManager.WasCommand("IDTR_BrushSz", GuiEvent::ItemChosen)) {
        // No selection counts as the first brush, so the index is never negative.
        currentBrush_ = std::max(g_GUIManager.GetSelectedByName("IDTR_BrushSz"), 0);
        chosen = true;
    }
    for (int i = 0; i < std::ssize(kModeButtons); ++i)
        if (g_GUIManager.WasClicked(kModeButtons[i])) {
            // Clicking the button of the active mode switches it off: Paint is i = 2, and a second
            // click gives None.
            SetMode(mode_ == EditMode(i + 1) ? EditMode::None : EditMode(i + 1));
            chosen = mode_ != EditMode::None;
        }
    if (chosen && currentBrush_ >= std::ssize(brushes_))
        g_TextLog.Write("Brushes.txt has no brush %d; a single point takes its place", currentBrush_ + 1);
}

void TNode_Terra::HandleRebuildButton()
{
    if (!g_GUIManager.WasClicked("IDTR_ReBuild"))
        return;
    CreateGrid({.sizeX = ReadNumber("IDNE_SzX"),
                .sizeZ = ReadNumber("IDNE_SzZ"),
                .NumX = ParseInt(g_GUIManager.GetTextByName("IDNE_ClX")),
                .NumZ = ParseInt(g_GUIManager.GetTextByName("IDNE_ClZ"))});
    // Shows the shape the grid really has, so refused entries are replaced by the old values.
    ShowGridShape();
}
