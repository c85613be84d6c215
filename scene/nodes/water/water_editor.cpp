// The panels and manipulator hooks of the oceans and their sub-nodes.
#include "scene/nodes/water/ocean.h"
#include "scene/nodes/water/ocean_proj.h"
#include "scene/nodes/water/reflection.h"
#include "scene/panel.h"

#include "engine/render/render_device.h"

namespace {

bool ChooseLayerOnClick(std::string_view button, TNode_GFX_OceanProj::TLayer& layer)
{
    if (!g_GUIManager.WasClicked(button))
        return false;
    // Cancelling the dialog leaves the layer as it was, but the click still returns true, so the
    // caller refreshes the panel either way.
    if (const auto chosen = ChooseFile(OpenDialogUnder("\\Data\\", layer.file.pattern))) {
        layer.file.name = chosen->name;
        layer.file.folder = chosen->folder;
        layer.Load();
    }
    return true;
}

} // namespace

void TWaterNode::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName(GetDesc()->GetDialogName(), show);
}

void TNode_GFX_Reflection::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_Reflection", show);
}

void TNode_GFX_OceanProj::PullGizmo()
{
    if (!Gizmo)
        return;
    x = Gizmo->Position.x;
    z = Gizmo->Position.z;
    // A gizmo stretched unevenly counts by its x scale alone, and PushGizmo makes it uniform
    // again. Its height is not read at all.
    size = Gizmo->Scale.x;
    const Vec3 direction = Gizmo->Rotation.Row(0);
    // atan2 yields -pi to pi, and the wrap below moves the negative half up: a direction of (0, 0,
    // -1) gives -pi / 2 and is stored as 3 pi / 2.
    angle = std::atan2(direction.z, direction.x);
    if (angle < 0)
        angle += 2 * kPi;
}

void TNode_GFX_OceanProj::PushGizmo()
{
    if (!Gizmo)
        return;
    Gizmo->Visible = true;
    // The cast is unchecked, so the owner must be a TNode_Ocean. The gizmo floats half a unit
    // above its OffsetY.
    Gizmo->Position = {x, static_cast<const TNode_Ocean*>(Owner)->OffsetY + 0.5f, z};
    Gizmo->Scale = {size, size, size};
    Gizmo->Rotation = RotationY(-angle);
}

void TNode_GFX_OceanProj::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_OceanProj", show);
    if (show)
        ShowValues();
}

void TNode_GFX_OceanProj::HandleEditorPanel()
{
    // The results are joined with |= rather than ||, so that a change in one control does not keep
    // the next from being polled.
    bool changed = ChooseLayerOnClick("IDD_OcPrjTex", FirstLayer);
    changed |= ChooseLayerOnClick("IDD_OcPrjTex2", SecondLayer);
    changed |= ToggleOnClick("IDD_OcPrjU2", use_secondLayer);
    if (g_GUIManager.WasCommand("IDD_OcPrjTile", GuiEvent::Enter)) {
        sec_layer_tile = ReadNumber("IDD_OcPrjTile", 1);
        changed = true;
    }
    if (changed)
        ShowValues();
}

void TNode_GFX_OceanProj::ShowValues() const
{
    g_GUIManager.SetTextByName("IDD_OcPrjTex", FirstLayer.file.name);
    g_GUIManager.SetTextByName("IDD_OcPrjTex2", SecondLayer.file.name);
    g_GUIManager.SetValueByName("IDD_OcPrjU2", use_secondLayer);
    ShowNumber("IDD_OcPrjTile", sec_layer_tile, 2);
}
