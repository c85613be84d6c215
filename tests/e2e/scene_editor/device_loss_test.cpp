#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

namespace {

constexpr uint32_t kBackground = 0x2B4442;

} // namespace

TEST(SceneEditor, ALostDeviceIsResetAndTheEditorDrawsOn)
{
    TEditorUser user("FullScreen=1\r\nWidth=800\r\nHeigth=600\r\nBitCount=32\r\n");
    user.Create("Model");
    const auto modelIsDrawn = [&](const std::string& name) {
        const TImage picture = user.Look(name);
        return PixelIs(picture, picture.Width() / 50, picture.Height() / 2, kBackground, 12) &&
               !PixelIs(picture, picture.Width() * 52 / 100, picture.Height() * 54 / 100, kBackground, 12);
    };
    ASSERT_TRUE(modelIsDrawn("before_loss"));

    // A full-screen device is lost while another window has the focus, and wants a reset once it is back.
    SetForegroundWindow(GetDesktopWindow());
    EXPECT_TRUE(WaitUntil([&] { return !modelIsDrawn("lost"); }));
    ShowWindow(user.Window, SW_RESTORE);
    SetForegroundWindow(user.Window);
    EXPECT_TRUE(WaitUntil([&] { return modelIsDrawn("reset"); }));

    // Frames go on: the flight turns the model out of view.
    user.Press(VK_LMENU);
    user.SetKey('D', true);
    EXPECT_TRUE(WaitUntil([&] { return !modelIsDrawn("flying"); }));
    user.SetKey('D', false);

    PostMessageA(user.Window, WM_CLOSE, 0, 0);
    user.Answer("Warning!", IDNO); // the model goes unsaved
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    const std::string log = ReadTextFile("Log.txt");
    EXPECT_NE(log.find("Restoring device."), std::string::npos) << log;
}
