#pragma once

#include "engine/base/geometry.h"
#include "engine/render/effect_manager.h"

/// Where the copies of a patch lie.
struct TWaterTiling {
    /// The side of a patch and the x and z of tile (0, 0), both before scaling.
    float length = 0;
    Vec2 origin;
    float level = 0;
    float scale = 1;
    /// Around the vertices of the patch.
    TBoundBox bounds;
    /// From this distance on, before scaling, the effect shows no waves and draws the water out to the
    /// horizon.
    float rimDistance = 0;

    Mat4 TileMatrix(int column, int row) const;
    bool IsInView(const Mat4& tile) const;
    bool IsBeyondRim(const Mat4& tile) const;
    /// How many of the 196 tiles are drawn.
    int CountTilesInView() const;
};

/// A square grid of g_LayoutLit vertices, and the drawing of a sea that is tiled with it.
class TWaterPatch {
public:
    /// Vertex (i, j), with i along x, is number i * (`cells` + 1) + j. The owner writes them.
    explicit TWaterPatch(int cells);
    TWaterPatch(const TWaterPatch&) = delete;
    ~TWaterPatch();

    int VertexSlot() const { return vertexSlot_; }

    // Both draw those of 14 x 14 tiles that are in view, with the textures that are bound.
    void DrawShaded(const TWaterTiling& tiling, TEffectRef effect, const char* technique) const;
    void DrawPlain(const TWaterTiling& tiling) const;

    /// False when the buffers could not be made.
    bool Bind() const;
    /// Inside a pass: gives the effect the matrices of a tile.
    static void PlaceTile(TEffectRef effect, const Mat4& tile);
    /// Draws `count` cells of the bound patch from cell (i, j) on, along j.
    void DrawCells(int i, int j, int count) const;

private:
    void DrawTriangles(int first, int count) const;

    int cells_;
    /// Of the coarse mesh for tiles beyond the rim, which follows the full one in the index buffer.
    int farTriangles_ = 0;
    int vertexSlot_ = -1, indexSlot_ = -1;
};
