// What counts as a change that has not been saved.
#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/scene/editor/editor_test.h"

namespace {

using EditorUnsavedChanges = TEditorTest;

// Checks HasUnsavedChanges and the control panel's title after various actions in the editor.
// Loading, passing time, camera moves and play must not count as changes, while creating, renaming
// or deleting a node must, until the scene is saved or matches its saved state again.
TEST_F(EditorUnsavedChanges, TimePlayAndTheCameraChangeNothingAndEditsDo)
{
    for (const char* file : {"Lagoon.xml", "Lighthouse.xml"}) {
        SCOPED_TRACE(file);
        ASSERT_TRUE(g_SceneManager.ReplaceScene(CurrentDirectory() + "\\Data\\Scenes\\" + file));
        Advance(1);
        PlaceCamera({5, 5, 5}, {});
        gui.Click("IDCP_Start");
        ASSERT_TRUE(IsScenePlaying());
        Advance(2);
        gui.Press(DIK_ESCAPE);
        EXPECT_FALSE(g_SceneManager.HasUnsavedChanges());
    }

    TNode& model = Create("Model");
    EXPECT_TRUE(g_SceneManager.HasUnsavedChanges());
    ASSERT_TRUE(g_SceneManager.SaveScene("kept.xml"));
    EXPECT_FALSE(g_SceneManager.HasUnsavedChanges());
    // Copied before the rename, as it is typed back in later.
    const std::string name(model.GetName());
    gui.Enter("IDNE_NAME", "Buoy");
    EXPECT_EQ(model.GetName(), "Buoy");
    EXPECT_TRUE(g_SceneManager.HasUnsavedChanges());
    gui.Enter("IDNE_NAME", name);
    EXPECT_FALSE(g_SceneManager.HasUnsavedChanges()) << "back to the scene as saved";
    gui.Click("IDCP_DelNode");
    EXPECT_TRUE(g_SceneManager.HasUnsavedChanges());
}

TEST_F(EditorUnsavedChanges, TheTitleTellsOfUnsavedChangesBesideWhatLastHappened)
{
    ASSERT_TRUE(g_SceneManager.SaveScene(CurrentDirectory() + "\\Data\\Scenes\\kept.xml"));
    // Made after the save, so the export has a saved file to work from while a change is still
    // pending, and the title has to report both.
    Create("Model");
    gui.Click("IDCP_ExportData"); // exports the scene as saved
    const std::string title = g_GUIManager.GetTextByName("IDD_ControlPanel");
    EXPECT_TRUE(ContainsText(title, "exported") && ContainsText(title, ", unsaved changes)")) << title;
}

} // namespace
