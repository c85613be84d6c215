/*
 * Checks both kinds of ocean, mostly by drawing them and counting or comparing pixels. The fixture
 * sets the camera and the random seed, so that pictures taken at the same moment can be compared
 * with each other. Tests that apply to both oceans take the node type as their parameter; the
 * others cover the tiles, commands, mirror and projected texture of one type. Water moves with
 * Update, so a test that expects the same picture twice must not let time pass in between.
 */
#include "content/bake/kit/mesh_builder.h"
#include "engine/base/math.h"
#include "engine/render/texture_manager.h"
#include "scene/gizmo.h"
#include "scene/nodes/model/model.h"
#include "scene/nodes/water/flat_ocean.h"
#include "scene/nodes/water/ocean.h"
#include "scene/nodes/water/ocean_proj.h"
#include "tests/support/gui/gui_driver.h"
#include "tests/support/scene/scene_test.h"

#include <algorithm>

namespace {

// Magenta stands out from the water, so pixels of this colour are those that nothing covered.
constexpr D3DCOLOR kBackground = 0xFFFF00FF;
/// Of a level look.
constexpr int kHorizonRow = TDeviceTest::kHeight / 2;

class Water : public TSceneTest {
protected:
    void SetUp() override
    {
        TSceneTest::SetUp();
        // Seeding before any node is created makes random choices repeat from run to run.
        std::srand(1);
        PlaceCamera({0, 5, 0}, {0, 5, 10});
        WriteSolidTga("Data/Textures/red.tga", 0xFFFF0000);
    }

    static TImage Draw() { return DrawScene(kBackground); }

    /// 40 ahead of the camera. Its upper half is red and stands above the water; its lower half is green.
    static TNode& AddPost()
    {
        WriteSolidTga("Data/Textures/green.tga", 0xFF00FF00);
        TMeshBuilder post;
        post.Add(Box({6, 7, 1}).Moved({0, 4.5f, 0}), post.AddMaterial("red.tga"));
        post.Add(Box({6, 7, 1}).Moved({0, -4.5f, -2}), post.AddMaterial("green.tga"));
        EXPECT_TRUE(WriteFileBytes("Data/Textures/post.emd", post.Encode()));
        return Load("Model", "Post",
                    Val("FileName", "post.emd") + Val("Path", "Data/Textures/") + Val("Techique", "Single") +
                        Val("sx", 16) + At({0, 0, 40}));
    }

    /// How much redder than green the water is in front of the post.
    static float RednessBelowPost(const TImage& frame)
    {
        const Vec3 color = MeanColor(frame, 370, 460, 60, 40);
        return color.x - color.y;
    }
};

class BothOceans : public Water, public testing::WithParamInterface<const char*> {};
// The parameter is the node type to load and also serves as the suffix of the test's name.
INSTANTIATE_TEST_SUITE_P(Water, BothOceans, testing::Values("Ocean", "FlatOcean"),
                         [](const auto& test) { return std::string(test.param); });

TEST_P(BothOceans, FillTheViewUpToTheHorizonFromAnywhere)
{
    Add(GetParam());
    g_SceneManager.Start();
    Advance(0.5f, 0.5f);
    for (const Vec3 eye : {Vec3{0, 5, 0}, {-255, 40, 700}, {9000, 150, -127}}) {
        for (const Vec3 ahead : {Vec3{-1, 0, 0}, {1, 0, 1}}) {
            PlaceCamera(eye, eye + ahead);
            const int uncovered = CountPixels(Draw(), kBackground, 0);
            // A level look leaves exactly the rows above the horizon uncovered, give or take two.
            // Holes in the water push the count above that range, and water drawn over the sky
            // pushes it below.
            EXPECT_NEAR(uncovered, kWidth * kHorizonRow, kWidth * 2) << eye.y << ' ' << ahead.x;
        }
    }
}

TEST_P(BothOceans, MirrorANodeWhileItHasTheSubNodeAndAfterADeviceLoss)
{
    const auto& water = Add<TWaterNode>(GetParam());
    TNode& post = AddPost();
    g_SceneManager.Start();
    Advance(0.1f, 0.1f);
    const TImage plain = Draw();

    // The sub-node goes on the post and not on the water: each node decides whether it is
    // mirrored.
    AddGFX(post, "Reflection");
    const TImage mirrored = Draw();
    SaveScreenshot(mirrored, std::string("mirror_") + GetParam());
    EXPECT_GT(RednessBelowPost(mirrored), RednessBelowPost(plain) + 0.2f);
    // What is under the water would stand above it in the mirror.
    EXPECT_EQ(ReadTarget(water.Mirror()->Image()).At(256, 280).w, 0);

    LoseAndResetDevice();
    // A step of zero lets the scene recover after the reset without moving the waves, which is why
    // the picture must match to the pixel.
    g_SceneManager.Update(0);
    EXPECT_EQ(CountDifferentPixels(Draw(), mirrored), 0);

    // Without the sub-node the post must vanish from the mirror at once, with nothing left of the
    // earlier reflection.
    post.GFX.clear();
    EXPECT_EQ(CountDifferentPixels(Draw(), plain), 0);
}

TEST_F(Water, TheMirrorHidesTheSkyByWhatCoversItAndNotByLight)
{
    const auto& water = Add<TWaterNode>("Ocean");
    auto& post = dynamic_cast<TNode_Model&>(AddPost());
    AddGFX(post, "Reflection");
    g_SceneManager.Start();
    // The mirror's image is filled while the scene is drawn, so each reading needs a new Draw
    // first.
    const auto mirroredPost = [&] {
        g_SceneManager.Update(0);
        Draw();
        return ReadTarget(water.Mirror()->Image()).At(256, 440);
    };
    post.Alpha = 0.5f;
    post.OnPlayStart();
    const Vec4 veiled = mirroredPost();
    EXPECT_TRUE(veiled.x > 0.4f && veiled.x < 0.9f);
    // The fourth channel holds how much of the sky is covered. The post is pure red, so at half
    // alpha its red and its coverage should agree.
    EXPECT_NEAR(veiled.w, veiled.x, 0.02f);
    post.EffectName = "Beam";
    // A beam adds light but covers nothing: red shows up in the mirror while the coverage stays 0.
    EXPECT_GT(mirroredPost().x, 0.1f);
    EXPECT_EQ(mirroredPost().w, 0);
}

TEST_P(BothOceans, HoldStillAtTheHorizonWhileTheCameraCrossesToTheNextTile)
{
    Add(GetParam());
    g_SceneManager.Start();
    Advance(3, 3);
    // Away from the glitter, and into that of each ocean.
    for (const Vec3 ahead : {Vec3{-1, 0, 0}, {0.94f, 0, 0.34f}, {0.34f, 0, 0.94f}}) {
        const auto frameFrom = [&](Vec3 eye) {
            PlaceCamera(eye, eye + ahead);
            g_SceneManager.Update(1 / 60.0f);
            return Draw();
        };
        // The camera moves by only 0.06 along x and z but passes 512 on both, so any visible jump
        // comes from the tiles being laid out anew.
        const TImage before = frameFrom({511.97f, 8, 511.97f}), after = frameFrom({512.03f, 8, 512.03f});
        int flickering = 0;
        // Only the 15 rows just below the horizon are compared, and a pixel counts as flickering
        // when it differs by more than 16.
        for (int y = kHorizonRow + 1; y < kHorizonRow + 16; ++y)
            for (int x = 0; x < kWidth; ++x)
                flickering += !PixelIs(after, x, y, PixelAt(before, x, y), 16);
        EXPECT_LT(flickering, 20) << ahead.x;
    }
}

TEST_P(BothOceans, DrawWithoutShaders)
{
    // This has to exist before the water is added, so that the node is created under the limits of
    // the old card.
    const TWithoutVertexShader2 oldCard;
    auto& water = Add<TWaterNode>(GetParam());
    if (GetParam() == std::string_view("Ocean"))
        AddGFX(water, "ProjTexture");
    g_SceneManager.Start();
    Advance(0.5f, 0.5f);
    const TImage frame = Draw();
    SaveScreenshot(frame, std::string("plain_") + GetParam());
    EXPECT_FALSE(water.Mirror());
    // Without shaders the water may end up to 12 rows short of the horizon.
    EXPECT_LT(CountPixels(frame, kBackground, 0), kWidth * (kHorizonRow + 12));
    const Vec3 color = MeanColor(frame, 0, 500, kWidth, 100);
    // The background has as much red as blue, so this fails if the water is missing there.
    EXPECT_GT(color.z, color.x * 1.5f);
}

TEST_P(BothOceans, FreeTheirTargetsAndSurviveAbsurdValues)
{
    const auto targets = [] {
        return std::ranges::count(g_TextureManager.Entries(), true, &TTextureEntry::created);
    };
    const auto before = targets();
    // The largest value is close to the limit of a float, so sums and products made from it can
    // overflow. For -1 the size given to the projection below becomes 0.
    for (const double value : {0.0, -1.0, 3e38}) {
        std::string properties;
        for (const char* name :
             {"Height", "scale", "Chopy", "deltaX", "OffsetY", "bump_speed", "Falloff", "Octaves"})
            properties += Val(name, value);
        TNode& water = Load(GetParam(), "Sea", properties);
        if (GetParam() == std::string_view("Ocean"))
            AddGFX(water, "ProjTexture", Val("size", value + 1) + Val("x", value));
        // No picture is checked here; the step and the drawing only have to finish, and Clear has
        // to give back every target that was created.
        g_SceneManager.Update(1e6f);
        Draw();
        g_SceneManager.Clear();
    }
    EXPECT_EQ(targets(), before);
}

TEST_F(Water, EveryParameterChangesThePicture)
{
    // Each picture starts from an empty scene and the same seed, so a difference can only come
    // from the property. The 2 seconds give speeds and drifts time to show.
    const auto picture = [](const char* type, const std::string& properties) {
        g_SceneManager.Clear();
        std::srand(1);
        Load(type, "Sea", properties);
        g_SceneManager.Update(2);
        return Draw();
    };
    const std::string sky = Val("Cubemap_filname", "evening_cube.dds");
    const std::pair<const char*, std::vector<std::string>> cases[] = {
        {"Ocean",
         {sky, Val("foam_filname", "red.tga") + Val("foam_path", "Data/Textures/"), Val("Water_color_R", 1),
          Val("Env_color_R", 1), Val("Height", 0.5), Val("scale", 2), Val("Chopy", 1.5), Val("deltaX", 1),
          Val("deltaZ", 3), Val("OffsetY", 1), Val("refPow", 0.5), Val("penaPow", 1)}},
        {"FlatOcean",
         {sky, Val("Water_color_R", 1), Val("Transparency", 1), Val("Power", 0.5), Val("freshnelK", 2),
          Val("bump_scale", 2), Val("bump_speed", 2), Val("Falloff", 0.3), Val("Octaves", 4)}},
    };
    // Looking slightly down fills more of the picture with water than the level view does.
    PlaceCamera({0, 5, 0}, {0, 3, 10});
    for (const auto& [type, changes] : cases) {
        const TImage usual = picture(type, "");
        for (const std::string& change : changes)
            EXPECT_GT(CountDifferentPixels(picture(type, change), usual, 3), 10'000) << change;
    }
}

TEST_F(Water, OnlyTilesInViewAreDrawn)
{
    const TWaterTiling tiling = Add<TNode_Ocean>("Ocean").Tiling();
    Draw();
    // The level view from SetUp may take 18 to 34 tiles.
    EXPECT_NEAR(tiling.CountTilesInView(), 26, 8);
}

TEST_F(Water, CommandsMoveTheSeaOnlyDuringPlay)
{
    const auto& sea = Add<TNode_Ocean>("Ocean", "Sea");
    // Had this command been accepted, Height would have reached 1 after the next second.
    Send("Sea", "setWave", {"1", "1", "1", "1", ""});
    Advance(1, 1);
    EXPECT_EQ(sea.Height, 0.25f);

    g_SceneManager.Start();
    // The fourth value is the time the change takes. After 1 of 2 seconds each value is halfway:
    // Height from 0.25 to 0.75 is at 0.5, and Chopy from 0.4 to 0 is at 0.2. The capitals show
    // that case does not matter in command names.
    Send("Sea", "SETWAVE", {"0.75", "2", "0", "2", ""});
    Send("Sea", "setDir", {"5", "junk", "", "", ""});
    Send("Sea", "setRefl", {"0.55", "0", "2", "", ""});
    Advance(1, 1);
    EXPECT_TRUE(Near(Vec3{sea.Height, sea.scale, sea.Chopy}, {0.5f, 1.5f, 0.2f}));
    // deltaX has moved by 1 from -3 on its way to 5, while the two reflection values are halfway
    // to 0.55 and 0.
    EXPECT_TRUE(Near(Vec3{sea.deltaX, sea.penaPow, sea.refPow}, {-2, 0.35f, 0.5f}));

    // Drifted by -3, -2 and then 5 for 1001 seconds: 8, within a patch.
    Advance(1001, 1001);
    // A step drifts at the speed it has just reached, and the second before play counts too: -3 -
    // 2 + 5 * 1001 = 5000. Of that, 4992 is whole patches, which leaves 8.
    PlaceCamera({-100, 5, 200}, {});
    EXPECT_EQ(sea.Tiling().origin, (Vec2{-64 + 8, 64}));

    g_SceneManager.Stop();
    // Stopping brings back the values from before play, whatever the commands have changed.
    EXPECT_TRUE(Near(Vec3{sea.Height, sea.deltaX, sea.refPow}, {0.25f, -3, 1}));
}

TEST_F(Water, AProjectedTextureLiesOnTheWavesAndStaysPutAsTheyDrift)
{
    TNode& sea = Load("Ocean", "Sea", Val("Height", 0.4) + Val("Chopy", 1));
    auto& square = AddGFX<TNode_GFX_OceanProj>(sea, "ProjTexture",
                                               Val("first_layer_name", "red.tga") +
                                                   Val("first_layer_path", "Data/Textures/") + Val("x", 60) +
                                                   Val("z", -60) + Val("size", 20) + Val("angle", kPi / 4));
    // The offset of 0.01 keeps the look from being exactly vertical, where the camera's up
    // direction would be undefined.
    PlaceCamera({60, 99, -60.01f}, {60, 0, -60});
    g_SceneManager.Start();
    // From here the square is 217 by 203 pixels, less the rim that blends with the border.
    for (int step = 0; step < 3; ++step) {
        Advance(13, 13);
        const TImage frame = Draw();
        EXPECT_NEAR(CountPixels(frame, 0xFF0000, 100), 203 * 189, 1500);
        // This point is inside only because the square is turned by 45 degrees, which puts a
        // corner on this side. The next point lies diagonally from the centre and would be inside
        // an unturned square.
        EXPECT_TRUE(PixelIs(frame, 510, 300, 0xFF0000));
        EXPECT_FALSE(PixelIs(frame, 490, 390, 0xFF0000));
    }
    square.use_secondLayer = true;
    const int solid = CountPixels(Draw(), 0xFF0000);
    EXPECT_GT(solid, 1000);
    // The second layer must break up the red without removing it: some solid pixels stay, but
    // fewer than half of the square.
    EXPECT_LT(solid, 217 * 203 / 2);

    // Also from so far that the sea under it is drawn out towards the horizon.
    square.use_secondLayer = false;
    PlaceCamera({60, 300, -620}, {60, 0, -60});
    EXPECT_TRUE(PixelIs(Draw(), kWidth / 2, kHeight / 2, 0xFF0000));
}

TEST_F(Water, AProjectionKeepsItsValuesAndFollowsItsPanelAndManipulator)
{
    // use_secondLayer is given twice, and the later value must win.
    AddGFX(Load("Ocean", "Sea", Val("OffsetY", 2)), "ProjTexture",
           Val("use_secondLayer", 0) + Val("sec_layer_tile", 4) + Val("use_secondLayer", 1) +
               Val("angle", 5.5));
    Add("FlatOcean", "Pond");
    SaveAndLoadAgain();
    // The nodes were built anew by the loading, so the square has to be looked up again.
    auto& square = dynamic_cast<TNode_GFX_OceanProj&>(*FindNodeByName("Sea")->GFX.at(0));
    EXPECT_TRUE(square.use_secondLayer);

    OpenPanel(square);
    // The manipulator sits 0.5 above the water level given by OffsetY.
    EXPECT_EQ(Gizmo().Position.y, 2.5f);
    EXPECT_EQ(g_GUIManager.GetTextByName("IDD_OcPrjTile"), "4.00");
    // The new position reaches the square with the panel frames that the driver runs, not by this
    // assignment.
    Gizmo().Position.x = 7;
    TGuiDriver gui([] { PanelFrame(); });
    gui.Click("IDD_OcPrjU2");
    gui.Enter("IDD_OcPrjTile", "abc");
    EXPECT_FALSE(square.use_secondLayer);
    // Text that is not a number sets the tiling to 1 and does not keep the old 4.
    EXPECT_TRUE(Near(Vec3{square.x, square.angle, square.sec_layer_tile}, {7, 5.5f, 1}));
    EXPECT_EQ(UntidyWidgets("IDD_OceanProj"), std::vector<std::string>());
    SaveScreenshot(DrawPanel(), "panel_projection");
}

TEST_P(BothOceans, HaveATidyPanel)
{
    TNode& water = Add(GetParam());
    OpenPanel(water);
    // The dialog's name comes from the node's own description, so each ocean is checked against
    // the panel that belongs to it.
    EXPECT_TRUE(g_GUIManager.IsVisibleByName(water.GetDesc()->GetDialogName()));
    EXPECT_EQ(UntidyWidgets(water.GetDesc()->GetDialogName()), std::vector<std::string>());
    SaveScreenshot(DrawPanel(), std::string("panel_") + GetParam());
}

} // namespace
