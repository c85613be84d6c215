// What a night of playing, or a day of editing, must not use up.
#include "engine/base/text.h"
#include "tests/support/heap/heap_counter.h"
#include "tests/support/scene/scene_test.h"

namespace {

// The initializers take the measurements, so constructing one is taking a snapshot of this moment.
struct TUsage {
    size_t heapBytes = HeapBytesInUse();
    int handles = CountHandles();
    ULONG deviceObjects = CountDeviceObjects();

    /// Wine has no GetProcessHandleCount, so the table is probed.
    static int CountHandles()
    {
        int count = 0;
        // Windows handle values are multiples of 4. Values from 8192 upwards are not looked at, so
        // the count is meant for comparison with another one made here.
        for (uintptr_t handle = 4; handle < 8192; handle += 4)
            if (DWORD flags; GetHandleInformation(HANDLE(handle), &flags))
                ++count;
        return count;
    }

    /// Each object holds a reference to its device.
    static ULONG CountDeviceObjects()
    {
        // COM tells the reference count only as the result of a change. The pair leaves the count
        // as it was, and Release returns the present value.
        g_RenderDevice.Device()->AddRef();
        return g_RenderDevice.Device()->Release();
    }
};

struct LongNight : TSceneTest {
    static void ExpectNoGrowthSince(const TUsage& before)
    {
        // Measured here, at the end. Falling below the earlier figures is allowed, as caches may
        // have been emptied in between.
        const TUsage now;
        EXPECT_LE(now.heapBytes, before.heapBytes);
        EXPECT_LE(now.handles, before.handles);
        EXPECT_LE(now.deviceObjects, before.deviceObjects);
    }

    static void ExpectASoundScene()
    {
        ASSERT_TRUE(IsFinite(CameraPosition()) && IsFinite(CameraPose().heading.Direction()));
        // A failed assertion leaves only the lambda, so the remaining nodes are still examined and
        // named.
        g_SceneManager.ForEachNode([](const TNode& node) {
            ASSERT_TRUE(IsFinite(TransformPoint(node.Position(), node.Mat_Rotate))) << node.Name;
        });
    }
};

} // namespace

TEST_F(LongNight, EightHoursWithTwentyDeviceLosses)
{
    // Wine keeps a few handles for every change of the display mode, also with nothing on the device.
    LoseAndResetDevice();
    // The first loss above pays for whatever is set up once. The second one, between the two
    // counts, shows what a further loss costs.
    const int idleHandles = TUsage::CountHandles();
    LoseAndResetDevice();
    const int handlesPerLoss = TUsage::CountHandles() - idleHandles;

    ASSERT_TRUE(g_SceneManager.LoadScene("Data/Scenes/Lighthouse.xml"));
    g_SceneManager.Start();
    const auto playOn = [] {
        // 28800 seconds divided by 20 is 1440 a round, passed in steps of 12.
        Advance(8 * 3600 / 20.0f, 12);
        LoseAndResetDevice();
        Advance(0.1f);
        // The assertions sit in a function of their own because this lambda returns an image, and
        // a fatal assertion needs a function that returns nothing.
        ExpectASoundScene();
        return DrawScene();
    };
    // One whole round goes before the snapshot, so that what is made on first use counts as the
    // starting level and not as growth.
    playOn();
    TUsage before;
    before.handles += 20 * handlesPerLoss;
    // The clear colour is compared without its alpha. Fewer than 20 such pixels means the scene
    // was really drawn again after the reset.
    for (int loss = 0; loss < 20; ++loss)
        ASSERT_LT(CountPixels(playOn(), kClearColor & 0xFFFFFF), 20);
    ExpectNoGrowthSince(before);
    // Saved after the comparison, so that the picture's own memory has no part in it.
    SaveScreenshot(DrawScene(), "after_a_night");
}

TEST_F(LongNight, FiftyRoundsOfLoadPlayStopAndClear)
{
    // Even numbers take the lighthouse and odd ones the lagoon, so each round replaces the other
    // scene's data. A round ends with an empty scene, which makes the two snapshots comparable.
    const auto round = [](int number) {
        ASSERT_TRUE(
            g_SceneManager.ReplaceScene(Format("Data/Scenes/%s.xml", number % 2 ? "Lagoon" : "Lighthouse")));
        g_SceneManager.Start();
        Advance(1, 0.5f);
        DrawScene();
        ExpectASoundScene();
        g_SceneManager.Stop();
        g_SceneManager.Clear();
    };
    // Each scene runs twice before the snapshot, which leaves time for shared caches to fill.
    for (int number = 0; number < 4; ++number)
        round(number);
    const TUsage before;
    for (int number = 0; number < 50; ++number)
        round(number);
    ExpectNoGrowthSince(before);
}

TEST_F(LongNight, ASteadyFrameAllocatesNothing)
{
    for (const char* scene : {"Data/Scenes/Lighthouse.xml", "Data/Scenes/Lagoon.xml"}) {
        ASSERT_TRUE(g_SceneManager.ReplaceScene(scene));
        g_SceneManager.Start();
        // Updates and renders directly, since DrawScene also hands back an image, which is no part
        // of a steady frame.
        const auto frame = [] {
            g_SceneManager.Update(0.25f);
            RunFrame([] {
                g_RenderDevice.SetViewMatrix(CameraViewMatrix());
                g_SceneManager.Render(true);
            });
        };
        // A minute of play and one drawn frame let buffers reach their working size before the
        // count is taken.
        Advance(60, 0.25f);
        frame();
        const size_t before = HeapAllocationCount();
        // Four minutes in all, so that slower events in the scene come round too and not just the
        // frames next to the snapshot.
        for (int count = 0; count < 8; ++count) {
            Advance(30, 0.25f);
            frame();
        }
        EXPECT_EQ(HeapAllocationCount(), before) << scene;
        g_SceneManager.Stop();
    }
}
