/*
 * Ties the chosen decal to the manipulator, the dialog and the mouse. Choose sets the selection
 * that the other methods reach through Chosen, then brings the manipulator and the panel into line
 * with it. PushGizmo writes the decal's place, size and angle to the manipulator; PullGizmo reads
 * them back and rebuilds the decal. A change of shape or alpha has to be followed by a rebuild,
 * since a decal draws its own copies of the ground's triangles.
 */
#include "scene/camera.h"
#include "scene/nodes/terrain/decals.h"
#include "scene/nodes/terrain/terrain_panel.h"

namespace {

constexpr float kGizmoLift = 0.5f;

} // namespace

// The pointer holds only until decals_ grows or shrinks.
TNode_GFX_TerraDecal::TDecal* TNode_GFX_TerraDecal::Chosen()
{
    return selected_ < 0 ? nullptr : &decals_[size_t(selected_)];
}

void TNode_GFX_TerraDecal::Choose(int index)
{
    selected_ = index;
    PushGizmo();
    RefreshPanel();
}

Vec3 TNode_GFX_TerraDecal::CentreOf(const TDecal& decal, float lift) const
{
    return TransformPoint({decal.x, Grid().GetHeightAt(decal.x, decal.z) + lift, decal.z}, Owner->World);
}

void TNode_GFX_TerraDecal::PushGizmo()
{
    const TDecal* decal = Chosen();
    if (!Gizmo || !Selected || !decal)
        return HideGizmo();
    Gizmo->Visible = true;
    Gizmo->Position = CentreOf(*decal, kGizmoLift);
    Gizmo->Scale = {decal->dx, decal->dx, decal->dx};
    // The sign makes the turn run from +x towards +z, as the decal counts its angle: 30 degrees go
    // in as -30, in radians.
    Gizmo->Rotation = RotationY(-decal->angle * kDegToRad);
}

void TNode_GFX_TerraDecal::PullGizmo()
{
    TDecal* decal = Chosen();
    if (!Gizmo || !Selected || !decal)
        return;
    const Vec3 centre = TransformPoint(Gizmo->Position, Inverse(Owner->World));
    const TGridShape& shape = Grid().Shape();
    // Keeps the centre on the terrain: with a side of 120 it stays between -60 and 60.
    decal->x = Clamp(centre.x, -shape.sizeX / 2, shape.sizeX / 2);
    decal->z = Clamp(centre.z, -shape.sizeZ / 2, shape.sizeZ / 2);
    decal->angle = THeading::Along(TransformNormal({1, 0, 0}, Gizmo->Rotation)).yaw;
    // Scaling makes a decal square; merely choosing it must not.
    if (Gizmo->Scale.x != decal->dx)
        decal->dx = decal->dz = Gizmo->Scale.x;
    BuildDecal(*decal);
}

std::function<void()> TNode_GFX_TerraDecal::KeepForCancel()
{
    const TDecal* decal = Chosen();
    if (!decal)
        return nullptr;
    // Only the shape part is copied, so a texture loaded meanwhile stays. An index, unlike a
    // pointer, survives a move of decals_ in memory, but it must still name the same decal when
    // this runs.
    return [this, index = selected_, shape = TDecalShape(*decal)] {
        TDecal& kept = decals_[size_t(index)];
        static_cast<TDecalShape&>(kept) = shape;
        BuildDecal(kept);
        PushGizmo();
    };
}

void TNode_GFX_TerraDecal::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_TerraDecals", show);
    if (show)
        RefreshPanel();
}

void TNode_GFX_TerraDecal::RefreshPanel() const
{
    std::vector<TResourceRef> textures;
    for (const TDecal& decal : decals_)
        textures.push_back(decal.texture);
    ShowTextureList("IDTDC_", textures, selected_);
}

void TNode_GFX_TerraDecal::OnEditorChange()
{
    g_GUIManager.SetValueByName("IDTDC_ED", MouseCaptured);
    if (const TDecal* decal = Chosen())
        ShowSlider("IDTDC_Alpha", decal->alpha * 100);
}

void TNode_GFX_TerraDecal::HandleEditorPanel()
{
    ToggleOnClick("IDTDC_ED", MouseCaptured);
    if (g_GUIManager.WasClicked("IDTDC_Add")) {
        MouseCaptured = true;
        AddDecal({.dx = 1, .dz = 1}, {.name = "Not_Loaded"});
        Choose(int(decals_.size()) - 1);
    }
    if (const auto selected = ReadTextureList("IDTDC_", decals_.size()))
        Choose(*selected);

    // Looked up only after the steps above, which can change the choice and move the decals.
    TDecal* decal = Chosen();
    if (!decal)
        return;
    if (g_GUIManager.WasClicked("IDTDC_Del")) {
        decals_.erase(decals_.begin() + selected_);
        BuildDecals(); // what it drew may go to those after it
        Choose(-1);
    } else if (g_GUIManager.WasClicked("IDTDC_Copy")) {
        AddDecal({decal->x, decal->z, decal->dx, decal->dz, decal->angle}, decal->texture);
        Choose(int(decals_.size()) - 1);
    } else if (const auto fileName = ChooseTextureOnClick("IDTDC_Load", "Decals")) {
        // DecalTriangles takes no texture, so nothing needs rebuilding here.
        decal->texture = LoadTexture(*fileName);
        RefreshPanel();
    } else if (ReadSlider("IDTDC_Alpha", decal->alpha)) {
        BuildDecal(*decal);
    }
}

void TNode_GFX_TerraDecal::OnEditorMouse(const TEditorMouse& mouse)
{
    if (!IsPickingInView(*this, mouse))
        return;
    int picked = -1;
    for (int i = 0; i < std::ssize(decals_); ++i) {
        const TDecal& decal = decals_[size_t(i)];
        // Each decal gets a fresh picker, so where several accept the cursor the last one wins.
        // The radius is a quarter of the diagonal: sides of 6 and 8 give 10 / 4 = 2.5. A miss
        // leaves -1, which drops the selection.
        if (TPointPicker(mouse.cursor).Offer(CentreOf(decal, 0), Length(Vec2{decal.dx, decal.dz}) / 4))
            picked = i;
    }
    Choose(picked);
}
