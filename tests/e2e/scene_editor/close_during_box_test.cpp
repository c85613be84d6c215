// A close of the window that arrives while a dialog or a message box of the editor is up.
#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/e2e/scene_editor/editor_user.h"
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

} // namespace
