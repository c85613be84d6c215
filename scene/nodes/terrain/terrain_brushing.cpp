// Sculpting and painting a terrain with the mouse.
#include "engine/mesh/emd_mesh.h"
#include "engine/render/scopes.h"
#include "scene/nodes/terrain/terrain.h"
#include "scene/nodes/terrain/terrain_panel.h"

#include <limits>

namespace {

/// Units a second, for a weight of 1.
constexpr float kRaiseRate = 1.25f;
constexpr float kMarkerHeight = 0.5f;
/// In clip space.
constexpr float kBorderPickRadius = 4;

} // namespace

void TNode_Terra::LoadBrushes()
{
    if (const std::optional<Bytes> file = ReadFileBytes("Data/Editor/Brushes.txt"))
        brushes_ = ParseBrushes(AsText(*file));
}

void TNode_Terra::SetMode(EditMode mode)
{
    mode_ = mode;
    MouseCaptured = mode != EditMode::None;
    painting_ = false;
    brushItems_.clear();
}

void TNode_Terra::OnEditorMouse(const TEditorMouse& mouse)
{
    if (mode_ == EditMode::None)
        return;
    // Raising and lowering stay where they began, or the moving ground would lead the brush away.
    if (!painting_ || mode_ == EditMode::Paint)
        PickTerrain(mouse.cursor);
    painting_ = painting_ || WasViewClicked(mouse);
}

std::optional<TGridPoint> TNode_Terra::PickQuad(Vec2 cursor, float reach) const
{
    const TRay ray =
        ScreenRay(cursor, g_RenderDevice.GetInverseViewMatrix(), g_RenderDevice.GetProjectionMatrix());
    return grid_.PickQuad(ray, World, reach);
}

void TNode_Terra::PickTerrain(Vec2 cursor)
{
    const std::optional<TGridPoint> centre = PickQuad(cursor, std::numeric_limits<float>::max());
    if (!centre)
        PickFarBorders(cursor);
    else if (currentBrush_ < std::ssize(brushes_))
        brushItems_ = CollectBrushItems(brushes_[size_t(currentBrush_)], *centre, grid_);
    else
        brushItems_ = {{*centre}};
}

/// The last column and the last row name no quad, so they are picked from beside the terrain.
void TNode_Terra::PickFarBorders(Vec2 cursor)
{
    const auto offer = [&](TGridPoint point) {
        if (TPointPicker(cursor).Offer(TransformPoint(grid_.Position(point), World), kBorderPickRadius))
            brushItems_.push_back({point});
    };
    brushItems_.clear();
    for (int row = 0; row < grid_.Rows(); ++row)
        offer({grid_.Columns() - 1, row});
    for (int column = 0; column + 1 < grid_.Columns(); ++column)
        offer({column, grid_.Rows() - 1});
}

void TNode_Terra::ApplyBrush(float dt)
{
    // Not left to OnEditorMouse, which is not called during play or while a dialog is open: the press ends
    // for the brush then.
    if (!HoldsPress(*this))
        painting_ = false;
    else if (mode_ == EditMode::Paint)
        PaintBrushCells();
    else if (dt > 0)
        RaiseBrushCells(dt * (mode_ == EditMode::Raise ? kRaiseRate : -kRaiseRate));
}

void TNode_Terra::RaiseBrushCells(float amount)
{
    for (const TBrushItem& item : brushItems_)
        grid_[item.point].Height += amount * item.weight;
    BuildPatches();
    Dirty = 2;
}

void TNode_Terra::PaintBrushCells()
{
    if (currentMaterial_ < 0)
        return;
    bool changed = false;
    for (const TBrushItem& item : brushItems_)
        if (item.paints)
            changed |= std::exchange(grid_[item.point].TextIndex, currentMaterial_) != currentMaterial_;
    if (changed)
        BuildPatches();
}

void TNode_Terra::DrawBrush() const
{
    const TStateScope states({{D3DRS_ALPHABLENDENABLE, TRUE},
                              {D3DRS_ZWRITEENABLE, FALSE},
                              {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                              {D3DRS_DESTBLEND, D3DBLEND_ONE}});
    for (const TBrushItem& item : brushItems_)
        DrawMarker(item.point);
}

void TNode_Terra::DrawMarker(TGridPoint point) const
{
    TEMDMesh* mesh = marker_.Mesh();
    if (!mesh || !grid_.Contains(point))
        return;
    const TMatrixScope matrices;
    mesh->Place(kMarkerHeight, {}, TransformPoint(grid_.Position(point), World));
    mesh->Render();
}
