// A close of the window that arrives while a dialog or a message box of the editor is up.
#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/e2e/support/registry.h"
#include "tests/support/windows/pixels.h"

#include <functional>

namespace {

constexpr char kLoadTitle[] = "Select Scene to Load";
/// Closes the dialog or box that has this title with that button.
void Dismiss(const TEditorUser& user, const char* title, int button)
{
    const HWND box = user.Program.WaitForDialog(title);
    ASSERT_TRUE(box) << title;
    PostMessageA(box, WM_COMMAND, WPARAM(button), 0);
    ASSERT_TRUE(WaitUntil([&] { return !IsWindow(box); })) << title;
}

TEST(SceneEditorClose, WaitsForTheBoxThatIsUpThenAsksAndSavesWhereTheSceneCameFrom)
{
    WriteModels("Data\\Scenes\\kept.xml", 1);
    WriteTextFile("Data\\Scenes\\broken.xml", "<Scene><SceneObjects>");
    TEditorUser user;
    user.Press('L', VK_LCONTROL);
    user.ChooseFile(kLoadTitle, "kept.xml");
    user.Create("Model");

    const struct {
        const char* box;
        std::function<void()> open;
        int button;
    } boxes[] = {
        {"Error!",
         [&] {
             user.Press('L', VK_LCONTROL);
             user.Answer("Warning!", IDNO);
             user.ChooseFile(kLoadTitle, "broken.xml");
         },
         IDOK},
        {"Select Saver INI", [&] { user.Click("IDCP_Export"); }, IDCANCEL},
        // It makes the scenes' folder current while it is up.
        {"Select Scene to save", [&] { user.Click("IDCP_SaveAs"); }, IDCANCEL},
    };
    for (size_t i = 0; i < std::size(boxes); ++i) {
        const auto& [box, open, button] = boxes[i];
        open();
        ASSERT_TRUE(user.Program.WaitForDialog(box)) << box;
        user.Close();
        ASSERT_FALSE(user.AsksToSave(TEditorUser::kQuietSeconds)) << "asked inside " << box;
        Dismiss(user, box, button);
        ASSERT_TRUE(user.AsksToSave()) << "the close after " << box << " was lost";
        if (i + 1 < std::size(boxes))
            user.Answer("Warning!", IDCANCEL);
    }
    SaveScreenshot(CaptureScreen(), "asked_after_the_dialog");
    user.Answer("Warning!", IDYES);
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\kept.xml"), 2u);
    EXPECT_FALSE(FileExists("Data\\Scenes\\Data\\Scenes\\kept.xml"));
}

TEST(SceneEditorClose, DuringALoadWaitsForItAndThenHasNothingToAsk)
{
    // The second model's mesh is missing: its warning comes up with one model read, and three not yet.
    WriteModels("Data\\Scenes\\five.xml", 5, [](int model) {
        return model == 1 ? "<Properties><FileName val=\"gone.emd\"/></Properties>" : "";
    });
    const std::string five = ReadTextFile("Data\\Scenes\\five.xml");
    TEditorUser user;
    user.Load("five.xml");
    ASSERT_TRUE(user.Program.WaitForDialog("Warning!"));
    user.Close();
    ASSERT_FALSE(user.AsksToSave(TEditorUser::kQuietSeconds)) << "asked during the load";
    EXPECT_TRUE(ContainsText(user.Answer("Warning!"), "gone.emd"));
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    EXPECT_EQ(ReadTextFile("Data\\Scenes\\five.xml"), five);
}

/// The first box of the program whose text holds `words`; the boxes that come before it are closed.
HWND WaitForBoxSaying(const TProgram& program, std::string_view words)
{
    HWND found = nullptr;
    EXPECT_TRUE(WaitUntil([&] {
        const HWND box = program.Window("#32770");
        if (box && ContainsText(WindowText(GetDlgItem(box, 0xFFFF)), words))
            found = box;
        else if (box)
            PostMessageA(box, WM_COMMAND, IDOK, 0);
        return found || !program.Running();
    })) << words;
    return found;
}

// The boxes that can come before the first frame: without a log file, and without a device.
TEST(SceneEditorClose, WaitsForTheBoxesOfTheStartToo)
{
    const std::string direct3d = "Software\\Wine\\AppDefaults\\scene-editor.exe\\Direct3D";
    const struct {
        const char* says;
        std::function<void()> arrange, tidy;
        DWORD exitCode;
    } starts[] = {
        {"Warning", [] { DeleteFileA("Log.txt"), CreateDirectoryA("Log.txt", nullptr); },
         [] { RemoveDirectoryA("Log.txt"); }, 0},
        {"no Direct3D device", [&] { WriteRegistryText(HKEY_CURRENT_USER, direct3d, "renderer", "no3d"); },
         [&] { ResetRegistryKey(direct3d); }, 1},
    };
    for (const auto& [says, arrange, tidy, exitCode] : starts) {
        arrange();
        WriteTextFile("video.ini", TEditorUser::kWindowed);
        const TProgram editor(DistPath("scene-editor.exe"));
        const HWND box = WaitForBoxSaying(editor, says);
        ASSERT_TRUE(box) << says;
        PostMessageA(editor.WaitForWindow("Brimwork", "Kavro"), WM_CLOSE, 0, 0);
        Pause(TEditorUser::kQuietSeconds * 1000);
        EXPECT_TRUE(IsWindow(box)) << "the close took down the box saying " << says;
        PostMessageA(box, WM_COMMAND, IDOK, 0);
        EXPECT_EQ(editor.WaitForExit(), exitCode) << says;
        tidy();
    }
}

} // namespace
