/*
 * Sorts the ground's triangles into one opaque and one blended list for each material. Build
 * splits each quad, makes a vertex for each corner and passes the three with their materials to
 * AddTriangle. That puts a triangle of one material into that material's opaque list, and a mixed
 * one into opaque list 0 plus several blended copies.
 */
#include "scene/nodes/terrain/terra_patch.h"

#include <algorithm>

namespace {

/// Repeats of a material's texture for each step of the grid.
constexpr float kTextureScale = 0.5f;
// The same white as the opaque colour but for alpha, so only alpha changes across a triangle.
constexpr D3DCOLOR kClearWhite = 0x00FFFFFF;

using TCorners = std::array<TLitVertex, 3>;

template <class IsOpaque>
void Append(std::vector<TLitVertex>& list, const TCorners& corners, IsOpaque isOpaque)
{
    for (size_t i = 0; i < corners.size(); ++i)
        list.emplace_back(corners[i]).color = isOpaque(i) ? kOpaqueWhite : kClearWhite;
}

/// The corner whose material leads the blend: the quad's first, or in the triangle without that its last.
size_t ReferenceCorner(const TGridTriangle& triangle, TGridPoint quad)
{
    return triangle[0] == quad ? 0 : triangle[1] == quad ? 1 : 2;
}

// Each corner is opaque in exactly one blended copy, so the alphas add up to 1 everywhere.
// Materials {2, 5, 5} led by 2 give one copy in list 2 and two in list 5, one for each corner.
void AddTriangle(TTerraPatch& patch, const TCorners& corners, const std::array<size_t, 3>& materials,
                 size_t reference)
{
    const size_t lead = materials[reference];
    const bool uniform = std::ranges::count(materials, lead) == 3;
    Append(patch.opaque[uniform ? lead : 0], corners, [](size_t) { return true; });
    if (uniform)
        return;
    Append(patch.blended[lead], corners, [&](size_t i) { return materials[i] == lead; });
    for (size_t other = 0; other < corners.size(); ++other)
        if (materials[other] != lead)
            Append(patch.blended[materials[other]], corners, [&](size_t i) { return i == other; });
}

} // namespace

TLitVertex GroundVertex(const TLandGrid& grid, TGridPoint point)
{
    // The texture repeats every two steps: column 3, row 2 gives (-1, 1.5).
    return {.position = grid.Position(point),
            .normal = grid.VertexNormal(point),
            .uv = Vec2{float(-point.row), float(point.column)} * kTextureScale};
}

void TTerraPatch::Build(const TLandGrid& grid, int materialCount)
{
    for (TLists* lists : {&opaque, &blended})
        for (std::vector<TLitVertex>& list : *lists)
            list.clear();

    for (int column = 0; column + 1 < grid.Columns(); ++column)
        for (int row = 0; row + 1 < grid.Rows(); ++row)
            for (const TGridTriangle& triangle : SplitQuad({column, row})) {
                TCorners corners;
                std::array<size_t, 3> materials;
                for (size_t i = 0; i < triangle.size(); ++i) {
                    corners[i] = GroundVertex(grid, triangle[i]);
                    // A cell's TextIndex is 1 by default, so with a single material it is ignored
                    // in favour of 0. Otherwise it indexes the lists unchecked.
                    materials[i] = materialCount > 1 ? size_t(grid[triangle[i]].TextIndex) : 0;
                }
                AddTriangle(*this, corners, materials, ReferenceCorner(triangle, {column, row}));
            }
}
