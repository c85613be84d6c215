// What the editor does with changes that have not been saved when the scene is about to go.
#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

namespace {

constexpr uint32_t kBackground = 0x2B4442;
constexpr char kLoadTitle[] = "Select Scene to Load", kQuestion[] = "Warning!";

/// A model that Create has just put in the middle of the screen.
bool IsModelDrawn(TEditorUser& user, const std::string& picture)
{
    const TImage screen = user.Look(picture);
    return !PixelIs(screen, screen.Width() * 52 / 100, screen.Height() * 54 / 100, kBackground, 12);
}

TEST(SceneEditorUnsaved, NewLoadQuitAndCloseAskToSaveDiscardOrGoBack)
{
    WriteModels("Data\\Scenes\\kept.xml", 1);
    WriteModels("Data\\Scenes\\other.xml", 3);
    TEditorUser user;

    // The empty scene at the start has nothing to lose.
    user.Load("kept.xml");

    user.Create("Model");
    user.Click("IDCP_New");
    ASSERT_TRUE(user.AsksToSave());
    SaveScreenshot(CaptureScreen(), "question");
    EXPECT_TRUE(ContainsText(user.Answer(kQuestion, IDCANCEL), "kept.xml"));
    EXPECT_TRUE(IsModelDrawn(user, "kept_after_cancel")) << "going back keeps the scene";

    user.Click("IDCP_New");
    user.Answer(kQuestion, IDYES);
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\kept.xml"), 2u) << "saved first";
    EXPECT_FALSE(IsModelDrawn(user, "new_after_save")) << "then the scene was cleared";

    // Unchanged: Load goes straight to its dialog.
    user.Click("IDCP_Load");
    EXPECT_FALSE(user.AsksToSave(TEditorUser::kQuietSeconds));
    user.ChooseFile(kLoadTitle, "kept.xml");

    user.Create("Model");
    user.Press('L', VK_LCONTROL);
    user.Answer(kQuestion, IDNO);
    user.ChooseFile(kLoadTitle, "other.xml");
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\kept.xml"), 2u) << "the change was let go";

    user.Create("Model");
    user.Click("IDCP_Quit");
    user.Answer(kQuestion, IDCANCEL);
    EXPECT_TRUE(user.Program.Running());
    user.Close();
    user.Answer(kQuestion, IDCANCEL);
    EXPECT_TRUE(user.Program.Running());

    user.Close();
    user.Answer(kQuestion, IDNO);
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\other.xml"), 3u);
}

// As in the other editor: Cancel goes back to the typed text, Yes saves it as Enter would have taken it.
TEST(SceneEditorUnsaved, ANameTypedAndNotEnteredIsAChangeToAskAbout)
{
    WriteModels("Data\\Scenes\\kept.xml", 0);
    TEditorUser user;
    user.Load("kept.xml");
    user.Create("Model");
    user.Press('S', VK_LCONTROL);
    user.Type("IDNE_NAME", "Buoy");

    user.Close();
    ASSERT_TRUE(user.AsksToSave());
    user.Answer(kQuestion, IDCANCEL);
    EXPECT_TRUE(user.Program.Running());
    user.Close();
    user.Answer(kQuestion, IDYES);
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    const TXmlDocument saved = TXmlDocument::FromFile("Data\\Scenes\\kept.xml");
    const std::vector<TXmlElement> nodes = saved.Root("Scene").Child("SceneObjects").Children("Node");
    ASSERT_EQ(nodes.size(), 1u);
    EXPECT_STREQ(nodes[0].Child("Name").Value(), "Buoy");
}

// The saved file went with its folder: no save since has put the scene anywhere.
TEST(SceneEditorUnsaved, AfterAFailedSaveTheSceneIsUnsavedUntilASaveSucceeds)
{
    constexpr char kFolder[] = "Data\\Scenes\\gone", kFile[] = "Data\\Scenes\\gone\\lost.xml";
    ASSERT_TRUE(CreateDirectoryA(kFolder, nullptr) || GetLastError() == ERROR_ALREADY_EXISTS);
    TEditorUser user;
    user.Create("Model");
    user.Click("IDCP_SaveAs");
    user.ChooseFile("Select Scene to save", "gone\\lost");
    ASSERT_EQ(CountSavedNodes(kFile), 1u);
    ASSERT_TRUE(DeleteFileA(kFile) && RemoveDirectoryA(kFolder));

    user.Press('S', VK_LCONTROL);
    user.Answer("Error!");
    user.Close();
    ASSERT_TRUE(user.AsksToSave());
    // Saving fails again, so the editor stays with the scene.
    user.Answer(kQuestion, IDYES);
    user.Answer("Error!");
    EXPECT_FALSE(user.AsksToSave(TEditorUser::kQuietSeconds));
    ASSERT_TRUE(user.Program.Running());

    ASSERT_TRUE(CreateDirectoryA(kFolder, nullptr));
    user.Close();
    ASSERT_TRUE(user.AsksToSave());
    user.Answer(kQuestion, IDYES);
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    EXPECT_EQ(CountSavedNodes(kFile), 1u);
    DeleteFileA(kFile);
    RemoveDirectoryA(kFolder);
}

TEST(SceneEditorUnsaved, GoingBackFromACloseDuringPlayLeavesItPlaying)
{
    WriteModels("Data\\Scenes\\kept.xml", 1);
    TEditorUser user;
    user.Load("kept.xml");
    user.Create("Model");
    user.Click("IDCP_Start");
    ASSERT_FALSE(user.ShowsPanels("playing"));

    user.Close();
    user.Answer(kQuestion, IDCANCEL);
    EXPECT_FALSE(user.ShowsPanels("still_playing"));
    EXPECT_TRUE(IsModelDrawn(user, "still_playing"));

    // Play does not hide the edits made before it; saving them ends it.
    user.Close();
    user.Answer(kQuestion, IDYES);
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\kept.xml"), 2u);
}

TEST(SceneEditorUnsaved, ANewSceneIsSavedUnderAChosenNameBeforeItGoes)
{
    TEditorUser user;
    user.Create("Model");
    user.Click("IDCP_Quit");
    ASSERT_TRUE(user.AsksToSave());
    user.Answer(kQuestion, IDYES);
    user.ChooseFile("Select Scene to save", "fresh");
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\fresh.xml"), 1u);
}

TEST(SceneEditorUnsaved, LookingAroundIsNoChangeAndQuitWaitsForTheOptionsToClose)
{
    WriteModels("Data\\Scenes\\kept.xml", 1);
    TEditorUser user;
    user.Load("kept.xml");
    user.Press(VK_LMENU);
    user.SetKey('D', true);
    user.AwaitFrames();
    user.SetKey('D', false);
    user.Press(VK_LMENU);

    user.Click("IDCP_Options");
    user.Look("options_open");
    user.Click("IDCP_Quit");
    user.AwaitFrames();
    ASSERT_TRUE(user.Program.Running()) << "Quit while the options were open";
    user.Press(VK_ESCAPE);
    user.Click("IDCP_Quit");
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

} // namespace
