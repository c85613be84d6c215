/*
 * Plays scenes with cameras and camera tracks, then checks where the view ends up, which
 * projection is in force and which pixels are drawn. The tests build nodes through the scene
 * fixture, step the global scene manager by exact times and read the global camera, the render
 * device or the selected node's panel. Start and Stop bracket play, and Stop has to hand back what
 * play took over, so some tests look at the state after it. The editing test drives the panel
 * through faked input instead, one frame at a time.
 */
#include "engine/base/math.h"
#include "engine/system/files.h"
#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "gui/gui_manager.h"
#include "scene/gizmo.h"
#include "scene/nodes/cameras/saver_controller.h"
#include "scene/nodes/paths/track.h"
#include "tests/scene/core/straight_path.h"

#include <algorithm>
#include <cstdlib>
#include <set>

namespace {

struct Cameras : TSceneTest {
    static TNode_StaticCamera& AddShot(const char* name, float yawRadians)
    {
        auto& shot = Add<TNode_StaticCamera>("StaticCamera", name);
        shot.Mat_Rotate = RotationY(yawRadians);
        return shot;
    }

    // Feeds one key press through a panel frame and a scene update. The update lasts zero seconds,
    // so a test flight started by the key is still at its start when the caller looks. The empty
    // snapshot afterwards keeps the next frame from seeing the key again.
    static void Press(uint8_t key)
    {
        g_Input.SetSnapshot({.events = {{{key, true}}}, .eventCount = 1});
        PanelFrame();
        g_SceneManager.Update(0);
        g_Input.SetSnapshot({});
    }
};

} // namespace

TEST_F(Cameras, TheControllerPlaysEveryCameraOnceARound)
{
    auto& controller = Add<TNode_SaverController>("SaverController");
    AddShot("still", -kPi / 2).SetPosition({1, 2, 3});
    AddShot("other", 0);
    // The flight covers its 40 units in 2 seconds, so one second into it the camera is half way,
    // at z = 20.
    Load("CameraTrack", "flight", Val("FOV", 90) + StraightPath({0, 9, 0}, {0, 9, 40}));
    g_SceneManager.Start();

    std::set<std::string> firsts;
    for (int round = 0; round < 6; ++round) {
        firsts.insert(controller.CurrentCamera()->Name);
        std::set<std::string> played;
        for (int shot = 0; shot < 3; ++shot) {
            const std::string name = controller.CurrentCamera()->Name;
            played.insert(name);
            g_SceneManager.Update(1);
            if (name == "flight") {
                EXPECT_TRUE(Near(CameraPosition(), {0, 9, 20}, 0.01f));
                // A field of view of 90 degrees gives cot(45) = 1.
                EXPECT_NEAR(g_RenderDevice.GetProjectionMatrix().m[0][0], 1, 1e-5);
            } else if (name == "still") {
                EXPECT_EQ(CameraPosition(), (Vec3{1, 2, 3}));
                // AddShot takes radians while g_CameraAlpha holds degrees: -pi/2 comes out as 180.
                EXPECT_NEAR(g_CameraAlpha, 180, 0.01);
            }
            // The flight stands at 1.995 s here and passes its 2 s with the next 0.01 s; a still
            // shot gets 3.11 s in all. Either way the next camera must be current when the loop
            // comes round, or a name repeats and the set stays below three.
            g_SceneManager.Update(name == "flight" ? 0.995f : 2.1f);
            g_SceneManager.Update(0.01f);
        }
        EXPECT_EQ(played.size(), 3u);
    }
    EXPECT_GT(firsts.size(), 1u);
    g_SceneManager.Stop();
    EXPECT_EQ(g_RenderDevice.GetProjectionMatrix(), DefaultPerspective());
}

TEST_F(Cameras, EachRoundIsANewShuffleThatStartsWithAnotherCamera)
{
    auto& controller = Add<TNode_SaverController>("SaverController");
    for (const char* name : {"a", "b", "c"})
        AddShot(name, 0);
    // A fixed seed makes the run repeatable, which the count of orders at the end relies on. It
    // comes before Start, since a camera is already chosen when Start returns.
    std::srand(5);
    g_SceneManager.Start();

    std::set<std::string> orders;
    // No name begins with the null character, so the first round passes the comparison below.
    char lastFirst = 0;
    for (int round = 0; round < 40; ++round) {
        std::string order;
        for (int shot = 0; shot < 3; ++shot) {
            order += controller.CurrentCamera()->Name;
            controller.NextCamera();
        }
        EXPECT_TRUE(std::ranges::is_permutation(order, std::string("abc"))) << order;
        EXPECT_NE(order.front(), lastFirst) << "round " << round;
        lastFirst = order.front();
        orders.insert(order);
    }
    // Three cameras have 3! = 6 orders, and forty rounds must bring up all of them.
    EXPECT_EQ(orders.size(), 6u);
    g_SceneManager.Stop();
}

TEST_F(Cameras, WithoutUsableCamerasTheSceneKeepsItsOwn)
{
    Add("SaverController");
    PlaceCamera({4, 5, 6}, {});
    // First there is no camera at all, then a track with a single point, which has no segment to
    // fly along.
    for (const bool withOnePointTrack : {false, true}) {
        if (withOnePointTrack)
            Load("CameraTrack", "", "<Point>" + At({}) + "</Point>");
        g_SceneManager.Start();
        Advance(1);
        EXPECT_EQ(CameraPosition(), (Vec3{4, 5, 6}));
        g_SceneManager.Stop();
    }
}

TEST_F(Cameras, TheCrossFadeHoldsTheLastFrameOfThePreviousShot)
{
    CreateFolders("Data\\Textures\\SkyBox\\");
    WriteSolidTga("Data\\Textures\\SkyBox\\red.tga", 0xFFFF0000);
    WriteSolidTga("Data\\Textures\\SkyBox\\green.tga", 0xFF00FF00);
    Load("SkyBox", "", Val("Side", "red.tga") + Val("Side", "green.tga"));
    Add("SaverController");
    // The two shots face opposite sides of the sky, one red and one green, so a single pixel tells
    // which shot is seen.
    AddShot("front", 0);
    AddShot("back", kPi);
    const auto frame = [](float dt) {
        g_SceneManager.Update(dt);
        return DrawScene();
    };

    g_SceneManager.Start();
    const uint32_t first = PixelAt(frame(3), 400, 300);
    ASSERT_TRUE(first == 0xFF0000 || first == 0x00FF00) << "the first shot does not fade in";
    EXPECT_EQ(CountPixels(frame(0.01f), first), kWidth * kHeight);
    EXPECT_EQ(CountPixels(frame(0.01f), first), kWidth * kHeight);
    // One second into the fade red and green mix evenly, whichever came first; a second later the
    // other shot stands alone. The XOR swaps the two colours: 0xFF0000 ^ 0xFFFF00 = 0x00FF00.
    EXPECT_TRUE(PixelIs(frame(1), 400, 300, 0x7F7F00));
    EXPECT_TRUE(PixelIs(frame(1), 400, 300, first ^ 0xFFFF00));
}

TEST_F(Cameras, PathsSurviveACopyAndASave)
{
    const std::string anchor =
        Val("Speed", 3) + Val("FreezeTime", 4) + Val("RotSpeed", 5) + Val("UseTPoint", 1) + Val("ty", 6);
    for (const char* type : {"Track", "CameraTrack"}) {
        TNode& source =
            Load(type, type, Val("Loped", 1) + Val("FOV", 70) + StraightPath({}, {9, 0, 0}, anchor));
        // With the source deleted, the lookups by name further down can find nothing but the copy.
        g_SceneManager.AddNode(CloneNode(source));
        g_SceneManager.DeleteNode(source);
    }
    TNode& rider = Add("Model", "rider");
    AddGFX(rider, "Track", Val("TrackName", "Track") + Val("TrigerName", "bell") + Val("Rotate", 90));
    g_SceneManager.AddNode(CloneNode(rider));
    g_SceneManager.DeleteNode(rider);
    SaveAndLoadAgain();

    const auto& flight = *static_cast<TNode_CameraTrack*>(FindNodeByName("CameraTrack"));
    const TPathPoint& point = flight.Path().Anchor(0);
    EXPECT_TRUE(flight.FOV == 70 && flight.Path().IsLooped());
    EXPECT_TRUE(point.Speed == 3 && point.FreezeTime == 4 && point.RotSpeed == 5 && point.target.y == 6);
    const TBezierPath& rail = static_cast<TNode_Track*>(FindNodeByName("Track"))->Path();
    // Both types were given the same anchor text, but a Track comes back with FreezeTime 0 instead
    // of 4, while the CameraTrack keeps it.
    EXPECT_TRUE(rail.Anchor(0).Speed == 3 && rail.Anchor(0).FreezeTime == 0 &&
                rail.Anchor(1).position.x == 9);
    const auto& ride = static_cast<TNode_GFX_Track&>(*FindNodeByName("rider")->GFX.at(0));
    EXPECT_EQ(ride.TrackName + " " + ride.TrigerName, "Track bell");
    EXPECT_EQ(ride.Rotate, 90);
}

TEST_F(Cameras, AFlightIsLaidOutPickedDraggedAndTried)
{
    PlaceCamera({-6, 0, 0}, {});
    auto& track = Add<TNode_CameraTrack>("CameraTrack");
    OpenPanel(track);
    g_GUIManager.SetTextByName("IDCT_ESP", "9");
    PanelFrame();
    // The track already has an anchor where the camera stood when it was added, so two presses of
    // P make three anchors and two segments.
    for (const Vec3 anchor : {Vec3{0, 0, 0}, Vec3{3, 3, 6}}) {
        PlaceCamera(anchor, {9, 9, 9});
        Press(DIK_P);
    }
    ASSERT_EQ(track.Path().SegmentCount(), 2);

    // Looks straight at the first anchor, so that a click in the middle of the view picks it and
    // the box shows the 9 typed for it.
    PlaceCamera({-6, 10, -30}, {-6, 0, 0});
    g_Input.SetSnapshot({.buttons = {true}});
    PanelFrame({0.5f, 0.5f});
    g_Input.SetSnapshot({});
    EXPECT_EQ(g_GUIManager.GetTextByName("IDCT_ESP"), "9.000");
    Gizmo().Position.y += 2;
    PanelFrame();
    EXPECT_EQ(track.Path().Anchor(0).position, (Vec3{-6, 2, 0}));
    EXPECT_EQ(track.Path().Anchor(1).Speed, 2);
    Advance(0.05f);
    SaveScreenshot(DrawPanel(), "camera_track");

    Press(DIK_F12);
    EXPECT_TRUE(Near(CameraPosition(), {-6, 2, 0}, 0.1f));
    EXPECT_EQ(g_RenderDevice.GetProjectionMatrix(), CameraProjection(45));

    g_SceneManager.Start();
    EXPECT_EQ(g_RenderDevice.GetProjectionMatrix(), DefaultPerspective()) << "play ends the flight";
    g_SceneManager.Stop();
    Press(DIK_F12);
    EXPECT_TRUE(track.IsOnTestFlight());

    TNode& shot = AddShot("", 0);
    shot.SetPosition({1, 1, 1});
    OpenPanel(shot);
    EXPECT_EQ(g_RenderDevice.GetProjectionMatrix(), DefaultPerspective()) << "deselecting ends the flight";
    // With a static camera selected, the same key moves the view to the shot.
    Press(DIK_F12);
    EXPECT_EQ(CameraPosition(), (Vec3{1, 1, 1}));
}
