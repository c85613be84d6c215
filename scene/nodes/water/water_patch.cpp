#include "scene/nodes/water/water_patch.h"

#include "engine/render/vertex_pool.h"
#include "scene/camera.h"

namespace {

constexpr int kTilesEachWay = 7;

std::vector<uint16_t> GridIndices(int cells)
{
    std::vector<uint16_t> indices;
    const int row = cells + 1;
    for (int i = 0; i < cells; ++i)
        for (int j = 0; j < cells; ++j)
            for (const int corner : {0, 1, row + 1, 0, row + 1, row})
                indices.push_back(uint16_t(i * row + j + corner));
    return indices;
}

template <class Draw>
void ForEachTileInView(const TWaterTiling& tiling, Draw draw)
{
    for (int column = -kTilesEachWay; column < kTilesEachWay; ++column)
        for (int row = -kTilesEachWay; row < kTilesEachWay; ++row)
            if (const Mat4 tile = tiling.TileMatrix(column, row); tiling.IsInView(tile))
                draw(tile);
}

} // namespace

Mat4 TWaterTiling::TileMatrix(int column, int row) const
{
    const Vec2 corner = (origin + Vec2{float(column), float(row)} * length) * scale;
    return WithTranslation(ScalingMatrix({scale, scale, scale}), {corner.x, level, corner.y});
}

bool TWaterTiling::IsInView(const Mat4& tile) const
{
    TBoundBox box = TransformBox(bounds, tile);
    // On the screen, water on its way to the horizon lies between its own height and the camera's.
    const Vec2 farthest = {std::max(box.maxX - g_CameraX, g_CameraX - box.minX),
                           std::max(box.maxZ - g_CameraZ, g_CameraZ - box.minZ)};
    if (Length(farthest) > rimDistance * scale)
        box.Include({box.minX, g_CameraY, box.minZ});
    return g_RenderDevice.IsBoxVisible(box.Corners());
}

TWaterPatch::TWaterPatch(int cells) : cells_(cells)
{
    g_VertexPool.CreateVertexBuffer(vertexSlot_, g_LayoutLit, (cells + 1) * (cells + 1));
    g_VertexPool.UploadIndices(indexSlot_, GridIndices(cells));
}

TWaterPatch::~TWaterPatch()
{
    g_VertexPool.ReleaseVertexBuffer(vertexSlot_);
    g_VertexPool.ReleaseIndexBuffer(indexSlot_);
}

bool TWaterPatch::Bind() const
{
    return g_VertexPool.SetStreamSource(0, vertexSlot_) && g_VertexPool.SetIndexBuffer(indexSlot_);
}

void TWaterPatch::PlaceTile(TEffectRef effect, const Mat4& tile)
{
    g_EffectManager.SetMatrix(effect, "view_proj_matrix", tile * g_RenderDevice.GetViewProjection());
    g_EffectManager.SetMatrix(effect, "loc_matrix", tile);
    g_EffectManager.CommitChanges(effect);
}

void TWaterPatch::DrawCells(int i, int j, int count) const
{
    g_RenderDevice.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, (cells_ + 1) * (cells_ + 1),
                                        6 * (i * cells_ + j), 2 * count);
}

void TWaterPatch::DrawShaded(const TWaterTiling& tiling, TEffectRef effect, const char* technique) const
{
    if (!Bind())
        return;
    g_EffectManager.SetVector(effect, "view_position", ToVec4(CameraPosition(), 1));
    for (TEffectPasses passes(effect, technique); passes.Next();) {
        ForEachTileInView(tiling, [&](const Mat4& tile) {
            PlaceTile(effect, tile);
            DrawCells(0, 0, cells_ * cells_);
        });
    }
}

void TWaterPatch::DrawPlain(const TWaterTiling& tiling) const
{
    if (!Bind())
        return;
    ForEachTileInView(tiling, [&](const Mat4& tile) {
        g_RenderDevice.SetWorldMatrix(tile);
        DrawCells(0, 0, cells_ * cells_);
    });
    g_RenderDevice.SetWorldMatrix({});
}
