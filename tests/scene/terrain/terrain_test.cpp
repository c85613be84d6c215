/*
 * Checks how the terrain and its decals, grass and shadow are loaded, drawn and saved, mainly by
 * comparing pixels with colours worked out from the light, the haze and the blend of materials. A
 * test loads a terrain from XML, hangs sub-nodes on it with AddGFX, adds light or models and
 * draws. Many then change one thing and draw again, so that the difference between two frames
 * tells the result. The sun replaces the fixture's white ambient light, so its tests expect shaded
 * colours.
 */
#include "content/bake/kit/mesh_builder.h"
#include "content/bake/kit/noise.h"
#include "engine/base/text.h"
#include "engine/render/texture_manager.h"
#include "engine/system/files.h"
#include "scene/nodes/lights/lights.h"
#include "scene/nodes/model/model.h"
#include "scene/nodes/terrain/decals.h"
#include "tests/scene/terrain/terrain_fixture.h"
#include "tests/support/heap/heap_counter.h"

#include <algorithm>

namespace {

// What a pixel shows where no ground is drawn; none of the three materials has this colour.
constexpr uint32_t kBackground = 0x0000FF;

/// Red, with a plateau 4 high from x = 2 on.
TLandCell Plateau(Vec2 at)
{
    // With points 2 apart the ground climbs between x = 0 and x = 2, so at x = 1 it is 2 high.
    return {1, at.x >= 2 ? 4.0f : 0.0f};
}

class Terrain : public TTerrainTest {
protected:
    /// Shines down and towards +x, that many degrees from straight down.
    static TNode_Light& AddSun(float degrees, float brightness, float ambient)
    {
        // Changes the light that SetUp loaded; a second ambient light would add to the white one.
        auto& sky = dynamic_cast<TNode_Light&>(*FindNodeByName("ambient"));
        sky.R = sky.G = sky.B = ambient;
        auto& sun = Add<TNode_Light>("DirectionLight");
        sun.R = sun.G = sun.B = brightness;
        // At 0 degrees the light falls straight down; level ground gets brightness * cos(degrees)
        // on top of the ambient part.
        sun.Mat_Rotate = RotationZ(degrees * kDegToRad);
        return sun;
    }

    static TNode& AddCube(Vec3 position, float side)
    {
        // The mesh and its texture are written on each call, so a test needs no shipped model. The
        // unit box is scaled to `side`.
        CreateFolders("Data/Meshes/");
        WriteSolidTga("Data/Meshes/cube.tga", 0xFFC08040);
        TMeshBuilder cube;
        cube.Add(Box({1, 1, 1}), cube.AddMaterial("cube.tga"));
        EXPECT_TRUE(WriteFileBytes("Data/Meshes/cube.emd", cube.Encode()));
        auto& model = Add<TNode_Model>("Model");
        model.SetMesh("cube.emd");
        model.SetPosition(position);
        model.SetScale({side, side, side});
        return model;
    }
};

TEST_F(Terrain, MaterialsBlendAcrossOneCell)
{
    LoadTerrain([](Vec2 at) { return TLandCell{at.x <= 0 ? 1 : 2, 0}; });
    const TImage frame = Draw();
    EXPECT_TRUE(Shows(frame, {-0.2f, 0, 1}, 0xFF0000));
    // The blend runs from the red point at x = 0 to the green one at x = 2. A quarter of the way
    // along, red is 0.75 * 255 = BF and green 0.25 * 255 = 40, whatever the z within the cells.
    for (const float z : {-2.5f, -0.5f, 1.0f})
        EXPECT_TRUE(Shows(frame, {0.5f, 0, z}, 0xBF4000));
    EXPECT_TRUE(Shows(frame, {2.2f, 0, 1}, 0x00FF00));
    EXPECT_TRUE(Shows(frame, {11, 0, 1}, kBackground));

    // What lives on the graphics device has to be made again after a reset, to the same picture.
    LoseAndResetDevice();
    EXPECT_EQ(CountDifferentPixels(Draw(), frame), 0);
}

TEST_F(Terrain, LooksTheSameOnAnOldCard)
{
    TNode_Terra& terrain = LoadTerrain([](Vec2 at) { return TLandCell{at.x <= 0 ? 1 : 3, at.y / 4}; });
    terrain.fgDistance = 90;
    AddGFX(terrain, "Decals",
           Element("Decal", Val("dx", 9) + Val("dz", 4) + Val("alpha", 0.5) + Val("TexName", "cyan.tga")));
    AddSun(30, 0.9f, 0.4f);
    const TImage bare = Draw();
    AddGFX(terrain, "Grass", Layer({4, 5}, 40));
    const TImage frame = Draw();
    // Makes sure that there is grass in the picture before the two ways of drawing are compared.
    EXPECT_GT(CountDifferentPixels(frame, bare, 3), 500) << "the grass shows";
    // Holds to the end of the test, so only the draw after it goes without the newer shaders.
    const TWithoutVertexShader2 oldCard;
    EXPECT_EQ(CountDifferentPixels(Draw(), frame, 3), 0);
}

TEST_F(Terrain, IsPlacedLitAndHazed)
{
    TNode_Terra& terrain = LoadTerrain(
        [](Vec2 at) {
            return TLandCell{at.x < 4 ? 3 : 2, 0};
        },
        At({5, 0, 0}) + Val("sx", 0.5));
    AddSun(60, 1, 0.25f);
    TImage frame = Draw();
    // Scaled by 0.5 and moved by 5, the ground spans x = 0 to 10. The sun at 60 degrees gives cos
    // 60 = 0.5, with the ambient 0.25 makes 0.75, or BF.
    EXPECT_TRUE(Shows(frame, {1, 0, 0}, 0xBFBFBF));
    EXPECT_TRUE(Shows(frame, {-1, 0, 0}, kBackground));
    EXPECT_EQ(terrain.Box, TBoundBox::Between({-5, -2.5f, -5}, {5, 2.5f, 5}));

    // Tilted away from the sun it has only the sky's light.
    terrain.Mat_Rotate = RotationZ(-30 * kDegToRad);
    terrain.RefreshPlacement();
    // The tilt of 30 adds to the sun's 60, so the light only grazes the ground at 90 degrees and
    // 0.25 is left.
    EXPECT_TRUE(Shows(Draw(), {5, 0, 0}, 0x3E3E3E));

    // At half the distance there is a quarter of the haze, on blended cells as on plain ones.
    terrain.Mat_Rotate = {};
    terrain.RefreshPlacement();
    terrain.FogColor = {0, 1, 1};
    // Haze grows with the square of the distance: halfway it is 0.25. Lit white keeps 0.75 * 0.75
    // = 0.5625 in red, 8F, and gains 0.25 in green and blue, CF.
    terrain.fgDistance = 2 * Length(CameraPosition() - Vec3{6, 0, 0});
    frame = Draw();
    EXPECT_TRUE(Shows(frame, {5.5f, 0, 0}, 0x8FCFCF));
    // World x = 6.5 is x = 3 on the terrain, midway between white at 2 and green at 4. Red is thus
    // half of 8F, about 48, and blue the same plus 0.25, which is 88.
    EXPECT_TRUE(Shows(frame, {6.5f, 0, 0}, 0x48CF88));
}

TEST_F(Terrain, SurvivesSaveAndLoadWithAllItsSubNodes)
{
    TNode_Terra& terrain = LoadTerrain(
        [](Vec2 at) {
            return TLandCell{at.y > 0 ? 2 : 3, at.x / 4};
        },
        Val("fgR1", 0.25) + Val("fgDistance", 150) + Val("isFogged", "false"));
    AddGFX(terrain, "Decals",
           Element("Decal", Val("x", 3) + Val("z", -2) + Val("dx", 6) + Val("dz", 2) + Val("angle", 30) +
                                Val("alpha", 0.5) + Val("TexName", "cyan.tga")));
    AddGFX(terrain, "Grass", Layer({2, 7}, 9));
    AddGFX(terrain, "GlobalShadow");
    const TImage before = Draw();

    // Restarts the rand sequence between the two pictures, which still have to be equal.
    std::srand(1);
    SaveAndLoadAgain();
    EXPECT_EQ(CountDifferentPixels(Draw(), before), 0);
    const auto& loaded = dynamic_cast<TNode_Terra&>(*FindNodeByName("ground"));
    EXPECT_EQ(std::tuple(loaded.FogColor.x, loaded.fgDistance, loaded.isFogged, loaded.GFX.size()),
              std::tuple(0.25f, 150.0f, false, 3u));

    const auto loadedTextures = [] {
        return std::ranges::count(g_TextureManager.Entries(), true, &TTextureEntry::loaded);
    };
    const auto count = loadedTextures();
    g_SceneManager.Clear();
    EXPECT_EQ(loadedTextures(), count - 4) << "the decal's texture and the shadow's three targets";
}

TEST_F(Terrain, RefusesWhatAFileGetsWrongAndSaysSo)
{
    // Forty materials plus the one that each case starts with are more than the 34 allowed.
    std::string tooMany;
    for (int i = 0; i < 40; ++i)
        tooMany += Materials({"red.tga"});
    // These are also the values of a default TGridShape. The same check on the shape below
    // therefore fits the refused grids and the two cases whose grid is accepted.
    const std::string grid = Val("sizeX", 120) + Val("sizeZ", 120) + Val("NumX", 18) + Val("NumZ", 18);
    const auto cell = [](int material) { return Element("LandCell", Val("TextIndex", material)); };
    // The first value of a name counts, so the bad one stands before the good grid. In the sixth
    // case only material 1 exists, so 2 and -1 are the two points without one.
    const std::pair<std::string, const char*> cases[] = {
        {Val("NumX", 1) + grid, "refused a grid"},
        {Val("NumZ", "2000000000") + grid, "refused a grid"},
        {Val("sizeX", 0) + grid, "refused a grid"},
        {Val("sizeZ", -5) + grid, "refused a grid"},
        {Val("sizeX", 120), "is missing"},
        {cell(2) + cell(-1) + cell(1) + grid, "2 points name no material"},
        {tooMany + cell(35) + grid, "no room for more than 34"},
    };
    for (const auto& [properties, logged] : cases) {
        const TLogWatch log;
        const auto& terrain = Load<TNode_Terra>("Terrain", "bad", Materials({"red.tga"}) + properties);
        EXPECT_TRUE(ContainsText(log.Text(), logged)) << log.Text();
        EXPECT_EQ(terrain.Grid().Shape(), TGridShape());
        EXPECT_TRUE(Shows(Draw(), {}, 0xFA0303, 12)) << logged;
        // Points that name no material, or one beyond the limit, fall back to the first.
        EXPECT_EQ(terrain.Grid().begin()->TextIndex, 1);
        // The next case must be drawn without this terrain in the way.
        g_SceneManager.DeleteNode(terrain);
    }
}

TEST_F(Terrain, ADecalLiesOnSculptedGround)
{
    const auto decal = [](float x, float dx, const std::string& more) {
        return Element("Decal", Val("x", x) + Val("dx", dx) + Val("dz", 3) + more);
    };
    const std::string cyan = Val("TexName", "cyan.tga");
    // The first decal covers x = -2.5 to 4.5 and z = -1.5 to 1.5, across the flat part, the slope
    // and the plateau. The last two, one without width and one without a texture, must leave the
    // ground bare.
    AddGFX(LoadTerrain(Plateau), "Decals",
           decal(1, 7, cyan) + decal(-7, 3, cyan + Val("alpha", 0.5)) + decal(7, 0, cyan) + decal(9, 2, ""));
    const TImage frame = Draw();
    for (const Vec3 point : {Vec3{-1, 0, 0}, {1, 2, 0}, {3.5f, 4, 0}})
        EXPECT_TRUE(Shows(frame, point, 0x00FFFF, 30));
    // Half cyan over red gives half of FF in all three channels.
    EXPECT_TRUE(Shows(frame, {-7, 0, 0}, 0x808080));
    for (const Vec3 point : {Vec3{3, 4, 1.95f}, {5.8f, 4, 0}, {7, 4, 0}, {9, 4, 0}})
        EXPECT_TRUE(Shows(frame, point, 0xFF0000, 30));
}

// Past the limits a decal is not drawn, which the load says; all are saved as they were.
TEST_F(Terrain, DecalsPastTheLimitsAreSaidAndKept)
{
    const struct {
        size_t decals;
        float side;
        size_t undrawn;
    } cases[] = {
        {TNode_GFX_TerraDecal::kMaxDrawnDecals + 3, 1, 3},
        // Each covers the whole of the largest grid, which the limit allows once.
        {4, 1e6f, 3},
        {TNode_GFX_TerraDecal::kMaxDrawnDecals, 1, 0},
    };
    for (const auto& [count, side, undrawn] : cases) {
        g_SceneManager.Clear();
        auto& terrain = Load<TNode_Terra>("Terrain", "ground", Val("NumX", 513) + Val("NumZ", 513));
        std::string decals;
        for (size_t i = 0; i < count; ++i)
            decals += Element("Decal", Val("x", double(i) / 10) + Val("dx", side) + Val("dz", side));
        const size_t warnedBefore = g_SceneManager.LoadWarnings().size();
        AddGFX(terrain, "Decals", decals);
        // Looks only at the warnings that adding the decals caused, not at those of the terrain.
        const std::span said = std::span(g_SceneManager.LoadWarnings()).subspan(warnedBefore);
        if (undrawn == 0) {
            EXPECT_TRUE(said.empty()) << count;
        } else {
            ASSERT_EQ(said.size(), 1u) << count;
            EXPECT_TRUE(ContainsText(said[0], Format("has %zu decals that are not drawn", undrawn)))
                << said[0];
        }
        const std::string saved = SavedText();
        size_t savedDecals = 0;
        // The closing bracket in the search text keeps a longer tag such as <Decals> from being
        // counted.
        for (size_t at = saved.find("<Decal>"); at != std::string::npos; at = saved.find("<Decal>", at + 1))
            ++savedDecals;
        EXPECT_EQ(savedDecals, count);
    }
}

TEST_F(Terrain, GrassStandsOnSculptedGroundAndSways)
{
    // Column 8, row 5 is x = 6, z = 0, on the plateau. Blades of at most 2.5 end at 6.5, so 5.7
    // shows grass and 7 does not. The enormous intensity still has to give a frame.
    AddGFX(LoadTerrain(Plateau), "Grass", Layer({8, 5}, 999999999));
    PlaceCamera({6, 5, -25}, {6, 5, 0});
    const TImage frame = Draw();
    const auto isGrass = [&](Vec3 point) { return Shows(frame, point, 0x00C000, 80); };
    EXPECT_TRUE(isGrass({6, 4.3f, -1}));
    EXPECT_TRUE(isGrass({6, 5.7f, 0}));
    EXPECT_FALSE(isGrass({6, 7, 0}));
    EXPECT_FALSE(isGrass({2, 5, 0}));

    // A hundred days are 8,640,000 s. Beyond 2^23 = 8,388,608 a float has no fractions left, so a
    // plain float clock would lose steps of 0.01 s and the grass would stand still.
    Advance(3600 * 24 * 100.0f, 1e9f);
    const TImage later = Draw();
    Advance(0.2f, 0.01f);
    EXPECT_GT(CountDifferentPixels(Draw(), later), 50);
}

TEST_F(Terrain, AModelCastsAShadowThatOnlyDarkens)
{
    TNode_Terra& terrain = LoadTerrain([](Vec2 at) { return TLandCell{3, at.x >= 2 ? 2.0f : 0.0f}; });
    TNode& cube = AddCube({-1, 8, 2}, 2);
    AddCube({-3, -3, -5}, 2); // Buried, in line with the ground at x = -6.
    const TImage withoutLight = Draw();
    AddGFX(terrain, "GlobalShadow");
    // Without a directional light there is nothing to cast a shadow, and the sub-node must not
    // change a pixel.
    EXPECT_EQ(CountDifferentPixels(Draw(), withoutLight), 0);

    AddSun(45, std::sqrt(0.5f), 0.4f);
    const TImage frame = Draw();
    // The cube at y = 8 is 6 above the plateau, so at 45 degrees its shadow moves from x = -1 to
    // 5. Lit ground has 0.4 + 0.7071 * 0.7071 = 0.9, or E5; shadow halves that to 72.
    EXPECT_TRUE(Shows(frame, {5, 2, 2}, 0x727272));
    // The shadow spans x = 3 to 7 and z = 1 to 3, so the first three points lie just outside. The
    // fourth is in line with the buried cube but nearer to the sun.
    for (const Vec3 lit : {Vec3{7.6f, 2, 2}, {5, 2, 0.6f}, {5, 2, 3.4f}, {-6, 0, -5}})
        EXPECT_TRUE(Shows(frame, lit, 0xE5E5E5)) << lit.x << " " << lit.z;

    LoseAndResetDevice();
    // Draws without an update, so the shadow has to come back from the drawing alone.
    EXPECT_EQ(CountDifferentPixels(DrawScene(), frame), 0);

    cube.SetPosition({-1, 8, -4});
    EXPECT_TRUE(Shows(Draw(), {5, 2, -4}, 0x727272));
    // The shadow follows the ground: from x = 1 on the points are new, red and level at 0.
    ASSERT_TRUE(terrain.CreateGrid({20, 20, 21, 11}));
    const TImage rebuilt = Draw();
    // The ground is now at 0, so the cube is 8 above it and the shadow falls at x = -1 + 8 = 7,
    // from 5 to 9. The point at x = 4 is lit.
    EXPECT_TRUE(Shows(rebuilt, {7, 0, -4}, 0x720000));
    EXPECT_TRUE(Shows(rebuilt, {4, 0, -4}, 0xE50000));
    cube.SetVisible(false);
    const TImage withoutCaster = Draw();
    terrain.GFX.clear();
    EXPECT_EQ(CountDifferentPixels(Draw(), withoutCaster, 1), 0);
}

TEST_F(Terrain, AModelUnderTheRimCastsNoShadow)
{
    TNode_Terra& terrain = LoadTerrain([](Vec2) { return TLandCell{3, 0}; });
    // The top of the cube is at y = -2, and it reaches 20 to each side where the terrain ends at
    // 10. Seen from the sun it sticks out past the rim, yet the ground above it must stay lit.
    AddCube({0, -22, 0}, 40);
    AddSun(25, 0.7f, 0.3f);
    PlaceCamera({-12, 3, 12}, {-9, 0, 9});
    const TImage unshadowed = Draw();
    AddGFX(terrain, "GlobalShadow");
    EXPECT_EQ(CountDifferentPixels(Draw(), unshadowed, 1), 0);
}

TEST_F(Terrain, ASteadyFrameAllocatesNothing)
{
    TNode_Terra& terrain = LoadTerrain(Plateau);
    AddGFX(terrain, "Decals", Element("Decal", Val("dx", 6) + Val("dz", 2) + Val("TexName", "cyan.tga")));
    AddGFX(terrain, "Grass", Layer({2, 7}, 9));
    AddGFX(terrain, "GlobalShadow");
    AddSun(45, 0.7f, 0.4f);
    TNode& cube = AddCube({-8, 8, 2}, 2);
    g_SceneManager.Start();
    const auto frame = [&] {
        // The caster moves every frame, so the shadow cannot simply be kept from the frame before.
        cube.SetPosition(cube.Position() + Vec3{1, 0, 0});
        g_SceneManager.Update(0.1f);
        g_SceneManager.Render(false);
    };
    // The first frame may allocate what later ones reuse, so counting starts after it.
    RunFrame(frame);
    const size_t before = HeapAllocationCount();
    for (int i = 0; i < 10; ++i)
        RunFrame(frame);
    EXPECT_EQ(HeapAllocationCount(), before);
}

TEST_F(Terrain, TheStarterTexturesMakeAnIsland)
{
    const auto cellAt = [](Vec2 at) {
        const float height = 15 * Bell(Length(at), 27) * (1 + 0.8f * Fractal(at * 0.05f, 3)) - 0.5f;
        // Noise shifts the borders between sand, meadow and stone, so they do not follow the
        // contour lines exactly.
        const float band = height + Noise(at * 0.2f);
        return TLandCell{band < 2 ? 1 : band < 9.5f ? 2 : 3, height};
    };
    std::string grass =
        Val("TexName", "Tuft.tga") + Val("MinHgt", 0.6) + Val("MaxHgt", 1.3) + Val("MaxWd", 1.6);
    // Has to visit the points in the order and at the places of Ground(112, 57): the step is 112 /
    // 56 = 2, and column 0 is x = -28 * 2 = -56. Grass then grows only on meadow points.
    for (int row = 0; row < 57; ++row)
        for (int column = 0; column < 57; ++column)
            grass += Val("Intencity",
                         cellAt(Vec2{float(column - 28), float(28 - row)} * 2).TextIndex == 2 ? 2 : 0);

    const TLogWatch log;
    TNode& island = Load("Terrain", "island",
                         Materials({"Sand.jpg", "Meadow.jpg", "Stone.jpg"}) + Ground(112, 57, cellAt) +
                             Val("fgR1", 0.7) + Val("fgG1", 0.8) + Val("fgB1", 0.9) + Val("fgDistance", 200));
    AddGFX(island, "Grass", Element("Grass", grass));
    AddGFX(island, "Decals",
           Element("Decal",
                   Val("x", -6) + Val("z", -43) + Val("dx", 8) + Val("dz", 6) + Val("TexName", "Blot.tga")));
    AddGFX(island, "GlobalShadow");
    AddSun(50, 0.9f, 0.45f);
    AddCube({0, 3, -44}, 2.5f);
    PlaceCamera({4, 12, -74}, {0, 3, -20});
    g_SceneManager.Update(0);
    // The backdrop is the haze colour, 0.7, 0.8 and 0.9 of 255, so distant ground fades into it.
    const TImage frame = DrawScene(0xFFB2CCE5);
    SaveScreenshot(frame, "island");

    // A texture that cannot be found or a refused value would be logged.
    EXPECT_EQ(log.Text(), "");
    const Vec3 beach = MeanColor(frame, 0, 550, 800, 50), meadow = MeanColor(frame, 300, 280, 200, 40);
    EXPECT_TRUE(beach.x > beach.y && beach.y > beach.z && beach.z > 0.4f);
    EXPECT_TRUE(meadow.y > meadow.x && meadow.x > meadow.z);
}

} // namespace
