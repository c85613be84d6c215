#include "engine/base/text.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/e2e/support/read_only.h"

namespace {

// A brightness from outside the slider's range would give a scrambled gamma ramp, and be written back.
TEST(VideoIni, TheEditorKeepsTheBrightnessToTheSlidersRange)
{
    for (const auto& [written, kept] : {std::pair{"300", "190"}, {"-50", "10"}}) {
        TEditorUser user(
            Format("FullScreen=0\r\nWidth=800\r\nHeigth=600\r\nBitCount=32\r\nZBuffer_Depth=16\r\n"
                   "MultiSampleType=0\r\nBrightness=%s\r\n",
                   written));
        PostMessageA(user.Window, WM_CLOSE, 0, 0);
        EXPECT_EQ(user.Program.WaitForExit(), 0u);
        EXPECT_TRUE(ContainsText(ReadTextFile("video.ini"), Format("\r\nBrightness=%s\r\n", kept)))
            << ReadTextFile("video.ini");
    }
}

// The editor writes its settings files when it ends, but not over one that the user has marked read-only.
TEST(VideoIni, ReadOnlySettingsFilesKeepWhatTheyHold)
{
    constexpr std::pair<const char*, std::string_view> kFiles[] = {{"video.ini", TEditorUser::kWindowed},
                                                                   {"game.ini", "[kept]\r\n"}};
    WriteTextFile("game.ini", kFiles[1].second);
    TEditorUser user;
    const TReadOnlyFiles marked({kFiles[0].first, kFiles[1].first});
    PostMessageA(user.Window, WM_CLOSE, 0, 0);
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    for (const auto& [name, text] : kFiles)
        EXPECT_EQ(ReadTextFile(name), text) << name;
    EXPECT_TRUE(marked.AllMarked());
}

} // namespace
