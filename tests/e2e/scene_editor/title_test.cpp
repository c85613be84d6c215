// The control panel's title tells whether the scene has changes that have not been saved.
#include "engine/system/files.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

namespace {

// Written anew at the start of each test, as the tests save over it, and one also deletes it.
constexpr char kScene[] = "Data\\Scenes\\kept.xml";

// Exact to the pixel, which works because Title gives only the title's band: the rest of the
// picture may differ, as it does once a model is drawn.
bool Same(const TImage& a, const TImage& b)
{
    return CountDifferentPixels(a, b) == 0;
}

// The title's text is not read. Pictures of the loaded, changed and saved states are taken once,
// and later titles are compared with them.
TEST(SceneEditorTitle, ShowsUnsavedChangesUntilASaveSucceeds)
{
    WriteTextFile(kScene, "<Scene><SceneObjects></SceneObjects></Scene>");
    TEditorUser user;
    user.Load("kept.xml");
    const TImage loaded = user.Title("loaded");

    user.Create("Model");
    const TImage changed = user.Title("changed");
    EXPECT_FALSE(Same(changed, loaded)) << "an edit shows";

    user.Press('S', VK_LCONTROL);
    const TImage saved = user.Title("saved");
    EXPECT_FALSE(Same(saved, changed)) << "a save shows";

    user.Create("Model");
    EXPECT_TRUE(Same(user.Title("changed_again"), changed)) << "a later edit shows as the first did";
    {
        // While the file is held open the editor cannot save over it. The holder closes it at the
        // end of this block, which lets the next save succeed.
        const TFilePtr holder(std::fopen(kScene, "r"));
        user.Press('S', VK_LCONTROL);
        user.Answer("Error!");
        EXPECT_TRUE(Same(user.Title("not_saved"), changed)) << "a save that failed leaves the changes shown";
    }
    user.Press('S', VK_LCONTROL);
    EXPECT_TRUE(Same(user.Title("saved_again"), saved));
}

TEST(SceneEditorTitle, AFailedSaveOrExportDoesNotSayTheLastOneSucceeded)
{
    WriteTextFile(kScene, "<Scene><SceneObjects></SceneObjects></Scene>");
    TEditorUser user;
    user.Load("kept.xml");
    const TImage loaded = user.Title("loaded");
    user.Create("Model");
    const TImage changed = user.Title("changed");
    user.Press('S', VK_LCONTROL);
    user.Click("IDCP_ExportData");
    EXPECT_FALSE(Same(user.Title("exported"), loaded));
    // With the scene's file gone the export fails, and the title must go back to that of a scene
    // just loaded, with no word of the earlier success.
    DeleteFileA(kScene);
    user.Click("IDCP_ExportData");
    user.Answer("Error!");
    EXPECT_TRUE(Same(user.Title("export_failed"), loaded));
    {
        // Nothing changed since the last save, but the file of it may be gone: the scene is nowhere now.
        const TFilePtr holder(std::fopen(kScene, "w"));
        user.Press('S', VK_LCONTROL);
        user.Answer("Error!");
        EXPECT_TRUE(Same(user.Title("save_failed"), changed)) << "the scene is not saved";
    }
    user.Close();
    // There was no edit after the save that succeeded, so the question comes from the failed save
    // alone.
    ASSERT_TRUE(user.AsksToSave());
    user.Answer("Warning!", IDNO);
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

// A name typed and not entered is a change that the last save does not hold.
TEST(SceneEditorTitle, NeverSaysSavedWhileThereAreUnsavedChanges)
{
    WriteTextFile(kScene, "<Scene><SceneObjects></SceneObjects></Scene>");
    TEditorUser user;
    user.Load("kept.xml");
    user.Create("Model");
    const TImage changed = user.Title("changed");
    user.Press('S', VK_LCONTROL);
    const TImage saved = user.Title("saved");
    // Type leaves out the Enter, and so keeps the name in the edit box, which is the state under
    // test.
    user.Type("IDNE_NAME", "Buoy");
    EXPECT_TRUE(Same(user.Title("typed"), changed)) << "the title of a scene with unsaved changes";
    user.Press('S', VK_LCONTROL);
    EXPECT_TRUE(Same(user.Title("typed_saved"), saved));
}

TEST(SceneEditorTitle, ATransformDialogOnlyLookedAtChangesNothing)
{
    WriteTextFile(kScene, "<Scene><SceneObjects></SceneObjects></Scene>");
    TEditorUser user;
    user.Load("kept.xml");
    user.Create("Model"); // at a place that the dialogs show rounded
    user.Press('S', VK_LCONTROL);
    const TImage saved = user.Title("saved");
    // Ctrl with Q or E picks the mode, and F11 then opens the dialog whose OK button is named
    // beside the key. OK is clicked on the rounded values as shown: were they written back, the
    // model would move or change size slightly and the title would show a change.
    for (const auto& [modeKey, ok] : {std::pair('Q', "IDNDM_Ok"), std::pair('E', "IDNDS_Ok")}) {
        user.Press(modeKey, VK_LCONTROL);
        user.Press(VK_F11);
        user.Click(ok);
        EXPECT_TRUE(Same(user.Title(ok), saved)) << ok;
    }
}

} // namespace
