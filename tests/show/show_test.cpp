// The two shipped scenes. Each camera leaves a picture in the test's folder.

#include "engine/base/text.h"
#include "scene/nodes/cameras/saver_controller.h"
#include "scene/nodes/terrain/terrain.h"
#include "scene/nodes/water/ocean.h"
#include "tests/support/scene/scene_test.h"

#include <algorithm>
#include <iterator>
#include <set>

namespace {

// Plays the scenes on the test clock, with no waiting in real time. Failed lookups throw, which
// ends the running test with the name in the message.
class Show : public TSceneTest {
protected:
    static bool Open(const char* scene)
    {
        return g_SceneManager.ReplaceScene(Format("Data/Scenes/%s.xml", scene));
    }

    // Returns a reference that needs no null check: a missing name throws runtime_error, and a
    // node of another type throws std::bad_cast from the cast.
    template <class Node = TNode>
    static Node& Find(std::string_view name)
    {
        TNode* node = FindNodeByName(name);
        if (!node)
            throw std::runtime_error("no node " + std::string(name));
        return dynamic_cast<Node&>(*node);
    }

    static void ExpectClearOfEverything(Vec3 eye)
    {
        // The eye must be above 1.2, more than 1 above the ground under it, and at least 9 from
        // the boat's sampled course.
        constexpr float kHighestCrest = 1.2f, kHeadroom = 1, kBoatReach = 9;
        EXPECT_GT(eye.y, kHighestCrest);
        // A scene without a node called "Petrel course" skips the boat check.
        EXPECT_GT(eye.y, Find<TNode_Terra>("Ground").Grid().GetHeightAt(eye.x, eye.z) + kHeadroom);
        // A boat may be anywhere on its course by the time that a camera's turn comes.
        if (const auto* course = dynamic_cast<TPathNode*>(FindNodeByName("Petrel course"))) {
            TFlight boat;
            // Seeded with the limit, so it ends as the smaller of 9 and the closest sample; a boat
            // at distance 7 leaves 7 and fails the check below.
            float nearest = kBoatReach;
            // Flies the whole course in steps of 1 until Advance reports its end, independently of
            // where the scene's own boat is now.
            for (boat.StartSegment(course->Path(), 0); !boat.Advance(course->Path(), 1);)
                nearest = std::min(nearest, Length(boat.Pose().position - eye));
            EXPECT_GE(nearest, kBoatReach);
        }
    }

    static void ExpectWholePicture(const std::string& name)
    {
        // A clear colour that the scenes should not contain, so a pixel left in it is a hole in
        // the picture.
        constexpr D3DCOLOR kMagenta = 0xFFFF00FF;
        DrawScene(); // flares learn from the frame before how much of them is hidden
        const TImage picture = DrawScene(kMagenta);
        SaveScreenshot(picture, name);
        EXPECT_EQ(CountPixels(picture, kMagenta, 40), 0) << "the background shows";
        // Some black and white is normal; the limits are 1 pixel in 100 for black and 1 in 50 for
        // white.
        EXPECT_LT(CountPixels(picture, 0x000000, 3), kWidth * kHeight / 100)
            << "something is unlit or untextured";
        EXPECT_LT(CountPixels(picture, 0xFFFFFF, 3), kWidth * kHeight / 50)
            << "something is burnt out or untextured";
    }

    /// Plays until each camera has had its turn.
    static void WatchEveryShot(const char* scene, size_t leastTracks, size_t leastStills)
    {
        // Created before the scene is opened, so that messages from loading count as well as those
        // from playing.
        const TLogWatch log;
        ASSERT_TRUE(Open(scene));
        const size_t tracks = FindNodeGroup("CameraTrack").size(),
                     stills = FindNodeGroup("StaticCamera").size();
        EXPECT_GE(tracks, leastTracks);
        EXPECT_GE(stills, leastStills);

        constexpr int kPictureSecond = 10, kLongestShot = 60;
        const auto& director = Find<TNode_SaverController>("Director");
        g_SceneManager.Start();
        // One pass for each camera, whichever order the director picks. The inner loop advances a
        // second before each test, so `second` counts the full seconds after which the same camera
        // was still on.
        for (size_t shot = 0; shot < tracks + stills; ++shot) {
            const TNode* camera = director.CurrentCamera();
            SCOPED_TRACE(camera->GetName());
            int second = 0;
            for (Advance(1, 1); director.CurrentCamera() == camera; Advance(1, 1)) {
                // Stops a director that never changes camera from looping for ever.
                ASSERT_LT(++second, kLongestShot);
                ExpectClearOfEverything(CameraPosition());
                if (second == kPictureSecond)
                    ExpectWholePicture(scene + (" - " + camera->GetName()));
                // The next order of play may begin with the same camera.
                if (second == kPictureSecond && shot + 1 == tracks + stills)
                    break;
            }
            // A shorter shot would have ended before its picture was taken, and so gone unchecked.
            EXPECT_GE(second, kPictureSecond);
        }
        EXPECT_EQ(log.Text(), "");
    }
};

TEST_F(Show, EveryShotOfTheLighthouseIsWhole)
{
    WatchEveryShot("Lighthouse", 3, 2);
}

TEST_F(Show, EveryShotOfTheLagoonIsWhole)
{
    WatchEveryShot("Lagoon", 1, 1);
}

TEST_F(Show, TheScenesUseEveryTypeAndHaveTheirSounds)
{
    // Holds the addresses of type descriptors of nodes and their sub nodes together. A type added
    // to either table below must appear in at least one of the two scenes.
    std::set<const void*> used;
    std::vector<std::string> sounds;
    for (const char* scene : {"Lighthouse", "Lagoon"}) {
        ASSERT_TRUE(Open(scene));
        g_SceneManager.ForEachNode([&](const TNode& node) {
            used.insert(node.GetDesc());
            for (const TGFXPtr& gfx : node.GFX)
                used.insert(gfx->GetDesc());
        });
        std::ranges::copy(TSceneManager::FilesNamedBy(Format("Data/Scenes/%s.xml", scene)).sounds,
                          std::back_inserter(sounds));
    }
    for (const TNode_Desc* type : g_NodeDescs)
        EXPECT_TRUE(used.contains(type)) << type->GetTypeName();
    for (const TNode_GFX_Desc* type : g_GFXDescs)
        EXPECT_TRUE(used.contains(type)) << type->GetName();

    // Without this, an empty list would pass the loop below unnoticed.
    EXPECT_FALSE(sounds.empty());
    for (const std::string& file : sounds)
        EXPECT_TRUE(ReadFileBytes(file)) << file;
}

// Nodes find each other by name, and say nothing when a name is wrong.
TEST_F(Show, TheLighthousesNodesWorkTogether)
{
    ASSERT_TRUE(Open("Lighthouse"));
    g_SceneManager.Start();
    Advance(1);
    // These are copies, taken after one second of play, to compare with the positions 6 seconds
    // later.
    const Vec3 boat = Find("Petrel").Position(), gull = Find("Gull 1").Position();
    const Vec3 beam = Find("Beam").Mat_Rotate.Row(0);
    Advance(6, 0.5f);
    EXPECT_GT(Length(Find("Petrel").Position() - boat), 10);
    EXPECT_LT(Length(Find("Petrel sails").Position() - Find("Petrel").Position()), 3);
    EXPECT_LT(Length(Find("Petrel lantern").Position() - Find("Petrel").Position()), 9);
    EXPECT_GT(Length(Find("Gull 1").Position() - gull), 10);
    // Below 0.5 means that the beam has turned by more than 60 degrees, as cos 60° is 0.5.
    EXPECT_LT(Dot(Find("Beam").Mat_Rotate.Row(0), beam), 0.5f);
    EXPECT_TRUE(Find("Gull call 1").IsActive());

    // A reference, so it shows the current height after each Advance; atFirst and freshened are
    // copies that keep theirs.
    const float& waves = Find<TNode_Ocean>("Sea").Height;
    const float atFirst = waves;
    Advance(90, 2);
    const float freshened = waves;
    EXPECT_GT(freshened, atFirst);
    Advance(90, 2);
    EXPECT_LT(waves, atFirst);
    // The heights must repeat: higher after 90 seconds, lower than at first after 180, and at 230
    // equal to the value seen at 90.
    Advance(50, 2);
    EXPECT_FLOAT_EQ(waves, freshened);
}

} // namespace
