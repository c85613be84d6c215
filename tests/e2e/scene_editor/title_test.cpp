// The control panel's title tells whether the scene has changes that have not been saved.
#include "engine/system/files.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

namespace {

constexpr char kScene[] = "Data\\Scenes\\kept.xml";

bool Same(const TImage& a, const TImage& b)
{
    return CountDifferentPixels(a, b) == 0;
}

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
    user.Press('S', VK_LCONTROL);
    {
        const TFilePtr holder(std::fopen(kScene, "r"));
        user.Press('S', VK_LCONTROL);
        user.Answer("Error!");
        EXPECT_TRUE(Same(user.Title("save_failed"), loaded)) << "nothing changed, and nothing was saved";
    }
    user.Click("IDCP_ExportData");
    EXPECT_FALSE(Same(user.Title("exported"), loaded));
    DeleteFileA(kScene);
    user.Click("IDCP_ExportData");
    user.Answer("Error!");
    EXPECT_TRUE(Same(user.Title("export_failed"), loaded));
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

TEST(SceneEditorTitle, ATransformDialogOnlyLookedAtChangesNothing)
{
    WriteTextFile(kScene, "<Scene><SceneObjects></SceneObjects></Scene>");
    TEditorUser user;
    user.Load("kept.xml");
    user.Create("Model"); // at a place that the dialogs show rounded
    user.Press('S', VK_LCONTROL);
    const TImage saved = user.Title("saved");
    for (const auto& [modeKey, ok] : {std::pair('Q', "IDNDM_Ok"), std::pair('E', "IDNDS_Ok")}) {
        user.Press(modeKey, VK_LCONTROL);
        user.Press(VK_F11);
        user.Click(ok);
        EXPECT_TRUE(Same(user.Title(ok), saved)) << ok;
    }
}

} // namespace
