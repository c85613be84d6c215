/*
 * Exercises nodes that ride along a path, in play and as a test ride in the editor, and the panel
 * that edits the path. Scenes are built from property text, time is stepped with Advance, and
 * positions are read afterwards. Riders start at a spot off the track, so both following it and
 * returning from it show up in the position.
 */
#include "scene/nodes/paths/track.h"
#include "tests/scene/core/straight_path.h"
#include "tests/support/gui/gui_driver.h"

namespace {

constexpr Vec3 kHome{7, 7, 7};

// The rail is 40 units long and takes two seconds, so a rider should be at z = 20 after one
// second.
struct Tracks : TSceneTest {
    /// Takes two seconds.
    static TNode& AddRail() { return Load("Track", "rail", StraightPath({0, 0, 0}, {0, 0, 40})); }
};

} // namespace

TEST_F(Tracks, EveryKindOfRiderFollowsFiresItsTriggerAndReturns)
{
    AddRail();
    // The bell starts inactive, so finding it active means a rider fired it. Its long TimeToSend
    // keeps it from running out before the check.
    const TNode& trigger = Load("Triger", "bell", Val("ActiveOnStartUp", 0) + Val("TimeToSend", 99));
    for (const char* type : {"Model", "PointLight", "ParticaleEmmiter", "ParticaleBoxEmmiter",
                             "ParticaleModelEmmiter", "ParticaleModelBoxEmmiter", "BillBoards"}) {
        SCOPED_TRACE(type);
        TNode& rider = Load(type, "rider", At(kHome));
        // "BELL" against the node name "bell" also checks that the trigger is found regardless of
        // case.
        AddGFX(rider, "Track", Val("TrackName", "rail") + Val("TrigerName", "BELL"));

        g_SceneManager.Start();
        Advance(1);
        EXPECT_TRUE(Near(rider.Position(), {0, 0, 20}, 0.05f));
        EXPECT_TRUE(Near(rider.Mat_Rotate.Row(0), {0, 0, 1}));
        Send("rider", "Deactivate");
        // A rider that ignored Deactivate would pass the end at two seconds and fire here.
        Advance(2);
        EXPECT_FALSE(trigger.Active);
        Send("rider", "Activate");
        // One second ridden plus 1.1 is just past the end. A rider that started over instead of
        // resuming would not be there yet.
        Advance(1.1f);
        EXPECT_TRUE(trigger.Active);
        g_SceneManager.Stop();
        EXPECT_EQ(rider.Position(), kHome);
        // Frees the name "rider" for the next type.
        g_SceneManager.DeleteNode(rider);
    }
}

TEST_F(Tracks, ARiderClimbsTurnedByItsAngleAndOutlivesItsTrack)
{
    // The ramp is 40 long, so its direction is (32, 24, 0) / 40 = (0.8, 0.6, 0).
    const TNode& ramp = Load("Track", "ramp", StraightPath({0, 0, 0}, {32, 24, 0}));
    TNode& straight = Load("Model", "", At(kHome));
    TNode& turned = Add("Model");
    AddGFX(straight, "Track", Val("TrackName", "ramp"));
    AddGFX(turned, "Track", Val("TrackName", "ramp") + Val("Rotate", 90));

    g_SceneManager.Start();
    Advance(1);
    EXPECT_TRUE(Near(straight.Mat_Rotate.Row(0), {0.8f, 0.6f, 0}, 0.001f));
    // A quarter turn moves the horizontal part 0.8 from x to z, while the climb of 0.6 stays.
    EXPECT_TRUE(Near(turned.Mat_Rotate.Row(0), {0, 0.6f, 0.8f}, 0.001f));
    g_SceneManager.DeleteNode(ramp);
    Advance(1);
    EXPECT_EQ(straight.Position(), kHome);
}

TEST_F(Tracks, ATestRideLeavesItsOwnerAsItWasAlsoWhenItsSubNodeIsDeleted)
{
    TGuiDriver gui([] { PanelFrame(); });
    AddRail();
    TNode& boat = Load("Model", "boat", At(kHome));
    auto& ride = AddGFX<TNode_GFX_Track>(boat, "Track");
    OpenPanel(ride);
    gui.Choose("IDGFTRName", 0);
    gui.Fill("IDGFTRTrg", "bell");
    EXPECT_EQ(ride.TrackName + " " + ride.TrigerName, "rail bell");

    // The second ending destroys `ride`, so it has to stay last: every round begins by clicking
    // that sub-node's button.
    const std::function<void()> endings[] = {
        [&] { gui.Click("IDGFTR_Tst"); },
        [&] {
            OpenPanel(boat);
            boat.GFX.clear();
        },
    };
    for (const auto& end : endings) {
        gui.Click("IDGFTR_Tst");
        Advance(1);
        EXPECT_TRUE(Near(boat.Position(), {0, 0, 20}, 0.05f));
        end();
        Advance(1);
        EXPECT_EQ(boat.Position(), kHome);
        EXPECT_EQ(boat.Mat_Rotate, Mat4{});
    }
}

TEST_F(Tracks, ThePanelLaysOutLoopsAndShortensAPath)
{
    TGuiDriver gui([] { PanelFrame(); });
    auto& track = Add<TNode_Track>("Track");
    const TBezierPath& path = track.Path();
    OpenPanel(track);
    gui.Fill("IDTRK_ESP", "0");
    // Each click puts an anchor where the camera stands. Together with the one at the origin,
    // three clicks give three segments.
    for (const Vec3 anchor : {Vec3{20, 0, 0}, {20, 0, 20}, {0, 0, 20}}) {
        PlaceCamera(anchor, {});
        gui.Click("IDTRK_Add");
    }
    ASSERT_EQ(path.SegmentCount(), 3);
    EXPECT_EQ(path.Anchor(0).Speed, 0.01f);
    EXPECT_EQ(path.Anchor(3).Speed, 2);

    gui.Click("IDTRK_Loop");
    // Closing the loop moves the last anchor from (0, 0, 20) onto the first.
    EXPECT_TRUE(path.IsLooped() && path.Anchor(3).position == Vec3{});
    EXPECT_EQ(g_GUIManager.GetTextByName("IDTRK_ESP"), "0.010") << "the selection moves to the first anchor";
    PlaceCamera({10, 40, -50}, {16, 0, 8});
    SaveScreenshot(DrawPanel(), "track");

    gui.Click("IDTRK_Del");
    gui.Press(DIK_Y);
    ASSERT_EQ(path.SegmentCount(), 2) << "a loop keeps two segments";
    // With the origin gone, the next anchor becomes both start and end of the loop.
    EXPECT_EQ(path.Anchor(0).position, (Vec3{20, 0, 0}));
    EXPECT_EQ(path.Anchor(2).position, (Vec3{20, 0, 0}));
}
