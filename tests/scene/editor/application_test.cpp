// The parts of the application around the editor: command line, flight and options.
#include "tests/scene/editor/editor_test.h"
#include "tools/flight_camera.h"
#include "tools/scene_editor/command_line.h"
#include "tools/scene_editor/options_panel.h"

namespace {

using EditorApplication = TEditorTest;

// Either "/" or "-" starts a switch, and extra spaces do not matter. Quotes may enclose a program
// path with spaces.
TEST(EditorCommandLine, TwoSwitchesAfterTheProgramMakeABatchJob)
{
    for (const char* line :
         {"scene-editor.exe /Castle.xml -pub.ini", "\"C:/my tools/scene-editor.exe\" -Castle.xml /pub.ini",
          "scene-editor.exe /Castle.xml   -pub.ini  "}) {
        // A line that is refused yields an empty job, so it fails the comparisons instead of
        // accessing an empty optional.
        const TBatchJob job = ParseBatchJob(line).value_or(TBatchJob());
        EXPECT_EQ(job.scene, "Castle.xml") << line;
        EXPECT_EQ(job.ini, "pub.ini") << line;
    }
    // In turn: nothing at all, a hyphen inside the program path, a quote that is never closed, and
    // one switch only.
    for (const char* line :
         {"", "a-b/scene-editor.exe", "\"scene-editor.exe /a /b", "scene-editor.exe /Castle.xml"})
        EXPECT_FALSE(ParseBatchJob(line)) << line;
}

TEST_F(EditorApplication, TheCameraFliesWhereItLooksWithinItsLimits)
{
    TFlightCamera flight;
    // Returns where the camera gets to from the origin in 100 ms, facing +z. Steer has to read the
    // keys before Advance moves the camera.
    const auto flownIn100ms = [&](std::initializer_list<int> keys) {
        TInputSnapshot input;
        for (const int key : keys)
            input.keysDown[size_t(key)] = true;
        g_Input.SetSnapshot(input);
        SetCameraPose({{}, {.yaw = 90}});
        flight.Steer();
        flight.Advance(100);
        return CameraPosition();
    };
    EXPECT_TRUE(Near(flownIn100ms({DIK_W}), {0, 0, 1.5f}, 0.01f));
    // Shift makes it five times as fast, 7.5 instead of 1.5, and each of the two directions gets
    // the full distance.
    EXPECT_TRUE(Near(flownIn100ms({DIK_A, DIK_S, DIK_LSHIFT}), {-7.5f, 0, -7.5f}, 0.01f));

    SetCameraPose({});
    g_Input.SetSnapshot({.mouseDX = 1, .mouseDY = -500, .wheel = 1e6f});
    flight.Look();
    // One count of mouse movement turns by 2 degrees, wrapping from 0 to 358; the steep look stops
    // at 88.
    EXPECT_EQ(g_CameraAlpha, 358);
    EXPECT_EQ(g_CameraBetta, 88);
    // The huge wheel value raises the speed only to a limit of 25 units in 100 ms.
    EXPECT_TRUE(Near(flownIn100ms({DIK_D}), {25, 0, 0}, 0.05f));
}

TEST_F(EditorApplication, OptionsResetTheDeviceOnlyForAnotherMode)
{
    const TVideoSettings before = g_RenderDevice.Settings;
    TOptionsPanel options;
    int resets = 0;
    TGuiDriver user([&] {
        resets += options.OnGUIEvents();
        options.Refresh();
    });
    // Each run opens the window, clicks the buttons in order and expects the last one to have
    // closed it.
    const auto use = [&](std::initializer_list<const char*> buttons) {
        user.Click("IDCP_Options");
        for (const char* button : buttons)
            user.Click(button);
        EXPECT_FALSE(g_GUIManager.IsVisibleByName("IDD_Options"));
    };

    // Back drops the changes, so the next run starts from the old resolution.
    use({"IDO_Brightness", "IDO_Resolution", "IDO_Back"});
    EXPECT_EQ(g_RenderDevice.Settings, before);
    use({"IDO_Brightness", "IDO_Sound", "IDO_Apply"});
    EXPECT_EQ(g_RenderDevice.Settings.brightness, before.brightness + 15);
    EXPECT_EQ(g_GUIManager.GetTextByName("IDO_Resolution"), "Resolution      800x600x32");
    EXPECT_EQ(resets, 0);
    use({"IDO_Fullscreen", "IDO_Apply"});
    EXPECT_TRUE(g_RenderDevice.Settings.windowed);
    EXPECT_EQ(resets, 1);
    // The device settings are global and would otherwise carry over into later tests.
    g_RenderDevice.Settings = before;
}

} // namespace
