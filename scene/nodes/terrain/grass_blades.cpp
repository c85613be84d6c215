/*
 * Makes grass in two steps. ScatterBlades picks random sizes and places from the intensities, and
 * BladeTriangles turns them into vertices with no randomness of its own. This lets a caller repeat
 * the second step alone when only heights have changed.
 */
#include "scene/nodes/terrain/grass_blades.h"

#include "engine/base/math.h"

std::vector<TGrassBlade> ScatterBlades(const TGrassIntensities& intensities, const TGrassSizes& sizes,
                                       const TLandGrid& grid)
{
    const float width = grid.Shape().CellWidth(), depth = grid.Shape().CellDepth();
    std::vector<TGrassBlade> blades;
    for (int row = 0; row < grid.Rows(); ++row)
        for (int column = 0; column < grid.Columns(); ++column) {
            const Vec3 point = grid.Position({column, row});
            // The limit is tested for each blade, so a layer can stop in the middle of a point and
            // later rows stay bare.
            for (int left = intensities.ValueAt({column, row}); left > 0 && blades.size() < kMaxGrassBlades;
                 --left)
                blades.push_back({.height = Lerp(sizes.MinHgt, sizes.MaxHgt, RandomFraction()),
                                  .halfWidth = Lerp(sizes.MinWd, sizes.MaxWd, RandomFraction()) / 2,
                                  .x = point.x - width / 2 + RandomFraction() * width,
                                  .z = point.z - depth / 2 + RandomFraction() * depth});
        }
    return blades;
}

std::vector<TLitVertex> BladeTriangles(std::span<const TGrassBlade> blades, const TLandGrid& grid)
{
    // A v of 1 is the foot and 0 the tip, as the height is multiplied by 1 - v.
    constexpr Vec2 kCorners[] = {{0, 1}, {0, 0}, {1, 1}, {0, 0}, {1, 0}, {1, 1}};
    std::vector<TLitVertex> vertices;
    vertices.reserve(blades.size() * 2 * std::size(kCorners));
    for (const TGrassBlade& blade : blades) {
        const Vec3 foot{blade.x, grid.GetHeightAt(blade.x, blade.z), blade.z};
        for (const Vec3 side : {Vec3{blade.halfWidth, 0, 0}, Vec3{0, 0, blade.halfWidth}})
            for (const Vec2 uv : kCorners)
                vertices.push_back({.position = side * (1 - 2 * uv.x) + Vec3{0, blade.height * (1 - uv.y), 0},
                                    .normal = foot,
                                    .uv = uv});
    }
    return vertices;
}
