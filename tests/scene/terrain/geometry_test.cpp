/*
 * Checks the terrain's geometry as plain data: heights, picking, triangles, decals, grass and
 * brushes, with nothing drawn. Many tests use a sloping plane, whose height and normal are known
 * everywhere, on cells that are longer than wide so that mixed-up axes show. Others use the
 * default grid of 17 x 17 quads, where counts and texture coordinates follow from the cell size.
 */
#include "engine/base/bytes.h"
#include "scene/nodes/terrain/decals.h"
#include "scene/nodes/terrain/grass_blades.h"
#include "tests/support/near.h"

#include <algorithm>

namespace {

/// The plane y = x / 2 - z / 4, which passes through the origin, on cells of 2 x 5.
TLandGrid Ramp()
{
    TLandGrid grid;
    // NumX and NumZ count points, not cells: 8 / (5 - 1) = 2 and 10 / (3 - 1) = 5.
    grid.Reshape({.sizeX = 8, .sizeZ = 10, .NumX = 5, .NumZ = 3});
    for (int row = 0; row < 3; ++row)
        for (int column = 0; column < 5; ++column) {
            const Vec3 point = grid.Position({column, row});
            grid[{column, row}].Height = point.x / 2 - point.z / 4;
        }
    return grid;
}

std::vector<int> Alphas(const std::vector<TLitVertex>& vertices)
{
    std::vector<int> alphas;
    alphas.reserve(vertices.size());
    for (const TLitVertex& vertex : vertices)
        alphas.push_back(int(vertex.color >> 24));
    return alphas;
}

TEST(LandGrid, HeightsAndNormalsFollowTheGroundUpToItsBorders)
{
    TLandGrid grid = Ramp();
    // The grid is centred on the origin, and z falls as rows grow. The first point is at x = -4
    // and z = 5, so its height is -2 - 1.25.
    EXPECT_TRUE(Near(grid.Position({0, 0}), {-4, -3.25f, 5}));
    for (const Vec2 at : {Vec2{0.7f, -0.3f}, {-3.9f, 1}, {4, -5}, {3.5f, -4.9f}})
        EXPECT_NEAR(grid.GetHeightAt(at.x, at.y), at.x / 2 - at.y / 4, 1e-5f);
    // A place far outside takes the height of the nearest border point, here the corner at (4, -5)
    // with 2 + 1.25.
    EXPECT_EQ(grid.GetHeightAt(1e30f, -1e30f), 3.25f);
    // The corners are included because they have fewer neighbours from which to work out a slope.
    for (const TGridPoint point : {TGridPoint{0, 0}, {2, 1}, {4, 2}})
        EXPECT_TRUE(Near(grid.VertexNormal(point), Normalize({-0.5f, 1, 0.25f})));

    // Three quarters across and half way down a long cell is the triangle of its right corner.
    grid[{1, 0}].Height += 4;
    // The raised corner weighs 0.75 - 0.5 = 0.25 at this place, so 4 units there lift the ground
    // by 1. A blend over all four corners would give 1.5.
    EXPECT_NEAR(grid.GetHeightAt(-2.5f, 2.5f), Ramp().GetHeightAt(-2.5f, 2.5f) + 1, 1e-5f);
}

TEST(LandGrid, PicksOnlyWhatLiesAheadAndWithinReach)
{
    const TLandGrid grid = Ramp();
    const Mat4 world = TranslationMatrix({100, 0, 0});
    // Less the shift of 100, the ray falls at x = 3 and z = -1: column 7 / 2 and row 6 / 5, both
    // rounded down. The ground is 48.25 below its start, which is why a reach of 10 misses.
    EXPECT_EQ(grid.PickQuad({{103, 50, -1}, {0, -1, 0}}, world, 5000), (TGridPoint{3, 1}));
    EXPECT_FALSE(grid.PickQuad({{103, 50, -1}, {0, -1, 0}}, world, 10));
    EXPECT_FALSE(grid.PickQuad({{103, 50, -1}, {0, 1, 0}}, world, 5000));
}

TEST(TerraPatch, CutsQuadsIntoDiamondsAndBlendsMixedTriangles)
{
    // Neighbouring quads are cut along opposite diagonals: this one from (0, 0) to (1, 1), the
    // next from (1, 1) to (2, 0).
    EXPECT_EQ(SplitQuad({0, 0})[0], (TGridTriangle{{{0, 0}, {1, 0}, {1, 1}}}));
    EXPECT_EQ(SplitQuad({1, 0})[1], (TGridTriangle{{{1, 1}, {2, 0}, {2, 1}}}));

    TLandGrid grid;
    grid.Reshape({.NumX = 2, .NumZ = 2});
    grid[{0, 0}].TextIndex = 2;
    grid[{1, 0}].TextIndex = 2;
    grid[{0, 1}].TextIndex = 3;
    grid[{1, 1}].TextIndex = 3;
    TTerraPatch patch;
    patch.Build(grid, 4);
    EXPECT_EQ(patch.opaque[0].size(), 6u);
    EXPECT_EQ(Alphas(patch.blended[2]), (std::vector{255, 255, 0, 0, 255, 0}));
    // A corner has alpha 255 where it carries the texture. Two such corners at the start of a
    // triangle share one copy, as above, but the first and last corner of the second triangle get
    // a copy each, which makes nine vertices.
    EXPECT_EQ(Alphas(patch.blended[3]), (std::vector{0, 0, 255, 255, 0, 0, 0, 0, 255}));
    EXPECT_EQ(patch.opaque[0][2].uv, (Vec2{-0.5f, 0.5f}));

    // With a single texture the indices 2 and 3 are out of range, and both triangles are drawn
    // plainly in texture 0.
    patch.Build(grid, 1);
    EXPECT_EQ(patch.opaque[0].size(), 6u);
    EXPECT_TRUE(patch.blended[2].empty());
}

TEST(DecalTriangles, CoverTheTurnedRectangleAndStayOnTheGrid)
{
    const TLandGrid grid;
    const std::vector<TLitVertex> small = DecalTriangles({.dx = 1, .dz = 2, .alpha = 0.5f}, grid);
    ASSERT_EQ(small.size(), 6u);
    EXPECT_EQ(small[0].position, grid.Position({8, 8}));
    // An alpha of 0.5 is 127.5, cut to 0x7F.
    EXPECT_EQ(small[0].color, 0x7FFFFFFFu);
    // The default grid is 120 wide, so point (8, 8) lies half a cell, 60 / 17, from the middle on
    // both axes. Divided by dx = 1 and dz = 2 that gives the two offsets; u runs against x.
    EXPECT_NEAR(small[0].uv.x, 0.5f + 60 / 17.0f, 1e-4f);
    EXPECT_NEAR(small[0].uv.y, 0.5f + 30 / 17.0f, 1e-4f);

    const std::vector<TLitVertex> turned = DecalTriangles({.dx = 10, .dz = 4, .angle = 90}, grid);
    // Turned by 90 degrees, the 10 units lie along z and reach into three rows, while the 4 units
    // stay within one column. Three quads have six vertices each.
    ASSERT_EQ(turned.size(), 18u);
    EXPECT_EQ(turned[1].position, grid.Position({8, 7}));
    // Point (8, 7) has z = 180 / 17, and a tenth of that is 18 / 17: after the turn u follows z.
    EXPECT_NEAR(turned[1].uv.x, 0.5f - 18 / 17.0f, 1e-4f);

    // An enormous decal is limited to the quads that exist, and one centred on the grid's corner
    // takes the single quad there.
    EXPECT_EQ(DecalTriangles({.dx = 1e30f, .dz = 1e30f}, grid).size(), 17u * 17 * 6);
    EXPECT_EQ(DecalTriangles({.x = 60, .z = -60, .dx = 1, .dz = 1}, grid).size(), 6u);
    EXPECT_TRUE(DecalTriangles({.dx = 0, .dz = 5}, grid).empty());
}

// A long, thin decal along the diagonal takes the quads under it, not all of the box around it.
TEST(DecalQuads, AreOnlyThoseThatTheTurnedRectangleOverlaps)
{
    const TLandGrid grid; // 17 x 17 quads
    // At 200 units the decal is longer than the grid's diagonal of about 170, so it reaches both
    // corners. Its bounding box would take all 289 quads.
    const std::vector<TGridPoint> quads = DecalQuads({.dx = 200, .dz = 1, .angle = 45}, grid);
    const auto has = [&](TGridPoint quad) { return std::ranges::find(quads, quad) != quads.end(); };
    for (int column = 0; column < 17; ++column)
        EXPECT_TRUE(has({column, 16 - column})) << column;
    EXPECT_FALSE(has({0, 0}));
    EXPECT_FALSE(has({16, 16}));
    EXPECT_FALSE(has({3, 8}));
    EXPECT_LE(quads.size(), 17u * 3);
    EXPECT_EQ(DecalTriangles({.dx = 200, .dz = 1, .angle = 45}, grid).size(), quads.size() * 6);
}

TEST(GrassBlades, StandOnTheGroundAroundTheirPoint)
{
    const TLandGrid grid = Ramp();
    TGrassIntensities intensities;
    intensities.Resize(5, 3);
    intensities[{3, 1}] = 50;
    // Point (3, 1) is at x = 2 and z = 0. Blades may stand up to half a cell away, which is 1 in x
    // and 2.5 in z.
    const auto vertices = BladeTriangles(
        ScatterBlades(intensities, {.MinHgt = 2, .MaxHgt = 3, .MinWd = 4, .MaxWd = 4}, grid), grid);
    ASSERT_EQ(vertices.size(), 50u * 12);
    for (size_t blade = 0; blade < vertices.size(); blade += 12) {
        // The normal carries the blade's foot, and the position is an offset from it. That is why
        // the first position is the same for all blades: half the width of 4.
        const Vec3 foot = vertices[blade].normal;
        EXPECT_TRUE(std::abs(foot.x - 2) <= 1 && std::abs(foot.z) <= 2.5f);
        EXPECT_NEAR(foot.y, foot.x / 2 - foot.z / 4, 1e-5f);
        EXPECT_EQ(vertices[blade].position, (Vec3{2, 0, 0}));
        EXPECT_TRUE(Near(vertices[blade + 10].position, {0, 2.5f, -2}, 0.5f));
    }

    TLandGrid large;
    large.Reshape({.NumX = 100, .NumZ = 100});
    intensities.Resize(100, 100);
    std::ranges::fill(intensities, 255);
    // Ten thousand points with 255 blades each would ask for 2550000, so this shows the upper
    // limit at work.
    EXPECT_EQ(ScatterBlades(intensities, {}, large).size(), kMaxGrassBlades);
}

TEST(Brushes, AreReadUpToTheFirstDamageAndClippedToTheGrid)
{
    const std::vector<TBrush> shipped =
        ParseBrushes(AsText(ReadFileBytes("Data/Editor/Brushes.txt").value()));
    ASSERT_EQ(shipped.size(), 4u);
    EXPECT_EQ(shipped[3].size(), 49u);
    // The 49 items form a square of 7 x 7. Centred on a corner point of the grid, 4 x 4 of them
    // remain.
    EXPECT_EQ(CollectBrushItems(shipped[3], {0, 17}, TLandGrid()).size(), 16u);

    // The stated count of brushes is not believed: reading ends at the third size, whose pairs run
    // out, and keeps the one whole brush. Its second pair belongs to column 0, row -1, as items go
    // row by row from the upper left.
    const std::vector<TBrush> cut = ParseBrushes("2000000000\n2  0.1 1  0.2 0  0.3 1  0.4 1\n3  1 1");
    ASSERT_EQ(cut.size(), 1u);
    EXPECT_EQ(std::tuple(cut[0][1].point, cut[0][1].weight, cut[0][1].paints),
              std::tuple(TGridPoint{0, -1}, 0.2f, false));
    EXPECT_TRUE(ParseBrushes("1 2000000000 1 1").empty());
}

} // namespace
