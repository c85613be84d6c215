// Heights on ground that has been sculpted, against the triangles in which the terrain is drawn. The quads
// around a point are cut two ways, so a raised point shows where a height takes the wrong diagonal.
#include "engine/base/math.h"
#include "scene/gizmo.h"
#include "scene/nodes/terrain/grass_blades.h"
#include "tests/scene/terrain/terrain_fixture.h"
#include "tests/support/gui/gui_driver.h"

namespace {

/// The height of the drawn triangle that lies over x and z.
std::optional<float> DrawnHeightAt(const TLandGrid& grid, float x, float z)
{
    TTerraPatch patch;
    patch.Build(grid, 1);
    const std::vector<TLitVertex>& vertices = patch.opaque[0];
    for (size_t i = 0; i + 2 < vertices.size(); i += 3) {
        const Vec3 a = vertices[i].position, b = vertices[i + 1].position, c = vertices[i + 2].position;
        const float area = (b.x - a.x) * (c.z - a.z) - (c.x - a.x) * (b.z - a.z);
        const float wb = ((x - a.x) * (c.z - a.z) - (c.x - a.x) * (z - a.z)) / area;
        const float wc = ((b.x - a.x) * (z - a.z) - (x - a.x) * (b.z - a.z)) / area;
        constexpr float kEdge = -1e-5f;
        if (wb >= kEdge && wc >= kEdge && wb + wc <= 1 - kEdge)
            return a.y + (b.y - a.y) * wb + (c.y - a.y) * wc;
    }
    return std::nullopt;
}

/// The largest difference between a height and the drawn one, and where it was.
struct TWorstMiss {
    void Offer(Vec2 xz, float height, float drawn)
    {
        if (std::abs(height - drawn) > miss) {
            miss = std::abs(height - drawn);
            at = xz;
        }
    }

    float miss = 0;
    Vec2 at;
};

/// The default grid with one point raised, as the smallest brush leaves it.
TLandGrid OneRaisedPoint(TGridPoint point, float height)
{
    TLandGrid grid;
    grid[point].Height = height;
    return grid;
}

TEST(SculptedGround, HeightsAndGrassFollowTheDrawnTrianglesAroundARaisedPoint)
{
    // One point of each kind: the quads around it are cut through it on one diagonal and past it on the
    // other.
    for (const TGridPoint raised : {TGridPoint{5, 5}, {6, 5}}) {
        SCOPED_TRACE(raised.column);
        const TLandGrid grid = OneRaisedPoint(raised, 6);
        const Vec3 centre = grid.Position(raised);
        const float width = grid.Shape().CellWidth(), depth = grid.Shape().CellDepth();
        TWorstMiss ground;
        for (float across = -0.95f; across < 1; across += 0.1f)
            for (float down = -0.95f; down < 1; down += 0.1f) {
                const Vec2 at{centre.x + across * width, centre.z + down * depth};
                ground.Offer(at, grid.GetHeightAt(at.x, at.y), DrawnHeightAt(grid, at.x, at.y).value());
            }
        EXPECT_LT(ground.miss, 1e-4f) << "the ground at " << ground.at.x << ", " << ground.at.y;

        TGrassIntensities intensities;
        intensities.Resize(grid.Columns(), grid.Rows());
        intensities[raised] = 200;
        const std::vector<TLitVertex> vertices = BladeTriangles(ScatterBlades(intensities, {}, grid), grid);
        ASSERT_EQ(vertices.size(), 200u * 12);
        TWorstMiss feet;
        for (size_t blade = 0; blade < vertices.size(); blade += 12) {
            const Vec3 foot = vertices[blade].normal;
            feet.Offer({foot.x, foot.z}, foot.y, DrawnHeightAt(grid, foot.x, foot.z).value());
        }
        EXPECT_LT(feet.miss, 1e-4f) << "a blade's foot at " << feet.at.x << ", " << feet.at.y;
    }
}

using SculptedGroundEditor = TTerrainEditorTest;

TEST_F(SculptedGroundEditor, ADecalsManipulatorAndPickSitOnTheDrawnGround)
{
    // The smallest brush, held for four seconds on the quad whose first corner is the point (5, 5) at the
    // origin, raises that point alone by five.
    OpenPanel(*terrain_);
    gui_.Click("IDTR_Up");
    gui_.MoveTo(OnScreen({0.5f, 0, -0.5f}));
    gui_.SetButton(TInput::kLeftButton, true);
    Advance(4);
    gui_.SetButton(TInput::kLeftButton, false);
    gui_.Click("IDTR_Up");
    const TLandGrid& grid = terrain_->Grid();
    const auto height = [&](TGridPoint point) { return grid[point].Height; };
    ASSERT_NEAR(height({5, 5}), 5, 1e-3f);
    ASSERT_EQ(height({5, 4}), 0);

    // In the middle of a quad that is cut through the raised point, which lifts the ground there by half.
    const Vec2 middle{1, 1};
    const float ground = DrawnHeightAt(grid, middle.x, middle.y).value();
    ASSERT_NEAR(ground, 2.5f, 1e-3f);
    auto& decals = AddGFX(*terrain_, "Decals",
                          Element("Decal", Val("x", middle.x) + Val("z", middle.y) + Val("dx", 0.4) +
                                               Val("dz", 0.4) + Val("TexName", "cyan.tga")));
    OpenPanel(decals);
    Draw();
    gui_.Choose("IDTDC_TexList", 0);
    EXPECT_NEAR(Gizmo().Position.y, ground + 0.5f, 1e-3f) << "the manipulator stands on the ground";

    gui_.Click({0.02f, 0.6f});
    ASSERT_FALSE(Gizmo().Visible);
    gui_.Click(OnScreen({middle.x, ground, middle.y}));
    EXPECT_TRUE(Gizmo().Visible) << "a click on the decal where it is drawn picks it";
}

} // namespace
