/*
 * Covers the sea with copies of one square grid and draws those in view. TWaterTiling places each
 * copy and decides whether it is visible and whether it lies past the rim; TWaterPatch owns the
 * vertex and index buffers and issues the draws. The index buffer holds the full mesh first and,
 * for large enough grids, a coarse one after it. The owner must write the vertices, and Bind must
 * succeed before DrawCells is called from outside.
 */
#include "scene/nodes/water/water_patch.h"

#include "engine/base/math.h"
#include "engine/render/vertex_pool.h"
#include "scene/camera.h"

namespace {

// Tiles run from -7 to 6 on both axes, which makes the 14 x 14.
constexpr int kTilesEachWay = 7;
/// How many cells each way become one in the distance.
constexpr int kFarStep = 4;

/// With a `step` above 1 the inner vertices merge into a coarser grid. The border keeps all of its own, so
/// that it meets any neighbour without a crack.
std::vector<uint16_t> GridIndices(int cells, int step)
{
    const auto vertex = [&](int i, int j) {
        const auto merged = [&](int n) {
            // Rounds to the nearest multiple of step, then keeps off the border. With 16 cells and
            // step 4, 5 becomes 4 and 6 becomes 8, while 1 is raised to 4 and 15 is lowered to 12.
            // With step 1 inner vertices stay put.
            return std::max(std::min((n + step / 2) / step * step, cells - step), step);
        };
        const bool onBorder = i % cells == 0 || j % cells == 0;
        // The cast limits a grid to 255 cells each way, whose 256 x 256 vertices just fit 16-bit
        // indices.
        return uint16_t(onBorder ? i * (cells + 1) + j : merged(i) * (cells + 1) + merged(j));
    };
    std::vector<uint16_t> indices;
    const auto addTriangle = [&](uint16_t a, uint16_t b, uint16_t c) {
        // Merging folds many triangles into lines or points, which are dropped here. Nothing folds
        // with step 1, so there each cell keeps exactly two triangles, in row order, as DrawCells
        // expects.
        if (a != b && b != c && c != a)
            indices.insert(indices.end(), {a, b, c});
    };
    for (int i = 0; i < cells; ++i) {
        for (int j = 0; j < cells; ++j) {
            addTriangle(vertex(i, j), vertex(i, j + 1), vertex(i + 1, j + 1));
            addTriangle(vertex(i, j), vertex(i + 1, j + 1), vertex(i + 1, j));
        }
    }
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
    // The scale applies to the corner but not to the level. With origin (0, 0), length 128 and
    // scale 2, tile (1, -1) starts at (256, -256).
    const Vec2 corner = (origin + Vec2{float(column), float(row)} * length) * scale;
    return WithTranslation(ScalingMatrix({scale, scale, scale}), {corner.x, level, corner.y});
}

bool TWaterTiling::IsInView(const Mat4& tile) const
{
    TBoundBox box = TransformBox(bounds, tile);
    // On the screen, water on its way to the horizon lies between its own height and the camera's.
    const Vec2 farthest = {std::max(box.maxX - g_CameraX, g_CameraX - box.minX),
                           std::max(box.maxZ - g_CameraZ, g_CameraZ - box.minZ)};
    // Tests the farthest corner, so a tile that only partly passes the rim is already stretched up
    // to the camera's height. IsBeyondRim tests the nearest point instead, because the coarse mesh
    // suits only tiles that lie wholly past the rim.
    if (Length(farthest) > rimDistance * scale)
        box.Include({box.minX, g_CameraY, box.minZ});
    return g_RenderDevice.IsBoxVisible(box.Corners());
}

bool TWaterTiling::IsBeyondRim(const Mat4& tile) const
{
    const TBoundBox box = TransformBox(bounds, tile);
    // Clamping the camera into the box gives the box's nearest point; with the camera over the
    // tile the distance is 0.
    const Vec2 nearest = {Clamp(g_CameraX, box.minX, box.maxX), Clamp(g_CameraZ, box.minZ, box.maxZ)};
    return Length(nearest - Vec2{g_CameraX, g_CameraZ}) > rimDistance * scale;
}

int TWaterTiling::CountTilesInView() const
{
    int count = 0;
    ForEachTileInView(*this, [&](const Mat4&) { ++count; });
    return count;
}

TWaterPatch::TWaterPatch(int cells) : cells_(cells)
{
    g_VertexPool.CreateVertexBuffer(vertexSlot_, g_LayoutLit, (cells + 1) * (cells + 1));
    std::vector<uint16_t> indices = GridIndices(cells, 1);
    // With 8 cells or fewer the clamp in GridIndices would merge all inner vertices into one.
    // farTriangles_ then stays 0, and DrawShaded uses the full mesh at every distance.
    if (cells > 2 * kFarStep) {
        const std::vector<uint16_t> coarse = GridIndices(cells, kFarStep);
        indices.insert(indices.end(), coarse.begin(), coarse.end());
        farTriangles_ = int(coarse.size() / 3);
    }
    g_VertexPool.UploadIndices(indexSlot_, indices);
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
    // Direct3D effects do not pass on parameters changed within an open pass until they are
    // committed, so without this a tile would be drawn with stale matrices.
    g_EffectManager.CommitChanges(effect);
}

void TWaterPatch::DrawCells(int i, int j, int count) const
{
    // Two triangles to a cell: with 16 cells each way, cell (2, 3) starts at triangle 2 * (2 * 16
    // + 3) = 70, which is index 210.
    DrawTriangles(2 * (i * cells_ + j), 2 * count);
}

void TWaterPatch::DrawTriangles(int first, int count) const
{
    g_RenderDevice.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, (cells_ + 1) * (cells_ + 1), 3 * first, count);
}

void TWaterPatch::DrawShaded(const TWaterTiling& tiling, TEffectRef effect, const char* technique) const
{
    if (!Bind())
        return;
    g_EffectManager.SetVector(effect, "view_position", ToVec4(CameraPosition(), 1));
    for (TEffectPasses passes(effect, technique); passes.Next();) {
        ForEachTileInView(tiling, [&](const Mat4& tile) {
            PlaceTile(effect, tile);
            if (farTriangles_ > 0 && tiling.IsBeyondRim(tile))
                DrawTriangles(2 * cells_ * cells_, farTriangles_);
            else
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
    // Keeps the last tile's placement from carrying over into later draws that use the world
    // matrix.
    g_RenderDevice.SetWorldMatrix({});
}
