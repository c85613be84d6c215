#include "tests/e2e/scene_editor/editor_user.h"

TEST(SceneEditor, ALostDeviceIsResetAndTheEditorDrawsOn)
{
    TEditorUser user("FullScreen=1\r\nWidth=800\r\nHeigth=600\r\nBitCount=32\r\n");
    user.Create("Model");
    ASSERT_TRUE(user.ShowsCreatedModel("before_loss"));

    // A full-screen device is lost while another window has the focus, and wants a reset once it is back.
    SetForegroundWindow(GetDesktopWindow());
    EXPECT_TRUE(WaitUntil([&] { return !user.ShowsCreatedModel("lost"); }));
    ShowWindow(user.Window, SW_RESTORE);
    SetForegroundWindow(user.Window);
    EXPECT_TRUE(WaitUntil([&] { return user.ShowsCreatedModel("reset"); }));

    // Frames go on: the flight turns the model out of view.
    user.FlyAwayAndCloseUnsaved();
    const std::string log = ReadTextFile("Log.txt");
    EXPECT_NE(log.find("Restoring device."), std::string::npos) << log;
}
