// Load and Save As work on the file chosen in their dialog, in whatever folder it is.
#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

namespace {

constexpr char kLoadTitle[] = "Select Scene to Load", kSaveTitle[] = "Select Scene to save";

TEST(SceneEditorFiles, LoadAndSaveAsTakeTheFileChosenInAnotherFolder)
{
    // A file of the same name where the dialogs start.
    WriteModels("Data\\Scenes\\pick.xml", 1);
    WriteModels("Data\\Scenes\\sub\\pick.xml", 2);
    TEditorUser user;

    user.Click("IDCP_Load");
    user.ChooseFile(kLoadTitle, "sub\\pick.xml");
    user.Create("Model");
    user.Press('S', VK_LCONTROL);
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\sub\\pick.xml"), 3u) << "saved where it was loaded from";
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\pick.xml"), 1u);

    user.Click("IDCP_SaveAs");
    user.ChooseFile(kSaveTitle, "..\\mine");
    EXPECT_FALSE(FileExists("Data\\Scenes\\mine.xml"));
    EXPECT_EQ(CountSavedNodes("Data\\mine.xml"), 3u);
    user.Create("Model");
    user.Press('S', VK_LCONTROL);
    EXPECT_EQ(CountSavedNodes("Data\\mine.xml"), 4u) << "Save goes on with the file chosen";

    // Outside the editor's folder neither is done, and the scene stays.
    WriteModels("..\\away.xml", 1);
    user.Click("IDCP_Load");
    user.ChooseFile(kLoadTitle, "..\\..\\..\\away.xml");
    ASSERT_TRUE(user.Program.WaitForDialog("Warning!"));
    SaveScreenshot(CaptureScreen(), "refused");
    EXPECT_TRUE(ContainsText(user.Answer("Warning!"), "away.xml"));
    user.Click("IDCP_Quit");
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    EXPECT_EQ(CountSavedNodes("Data\\mine.xml"), 4u);
}

// A node keeps only a texture's name, and finds it in the folder where the dialog starts.
TEST(SceneEditorFiles, ATextureFromAnotherFolderIsRefused)
{
    WriteTextFile("Data\\Textures\\Other\\spark.jpg", ReadTextFile("Data\\Textures\\spark.jpg"));
    TEditorUser user;
    user.Create("BillBoards");
    user.Click("IDBBS_Load");
    user.ChooseFile("SelectTexture", "Other\\spark.jpg");
    ASSERT_TRUE(WaitUntil([&] { return user.Program.Window("#32770", "Error!"); }, 10))
        << "the one of that name in Data\\Textures was taken";
    EXPECT_TRUE(ContainsText(user.Answer("Error!"), "Data\\Textures\\"));
    PostMessageA(user.Window, WM_CLOSE, 0, 0);
    user.Answer("Warning!", IDNO);
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

} // namespace
