/*
 * Drives the node list window, in which nodes are sorted into folders, renamed and deleted. The
 * fixture builds a small tree, and the tests act on it by row number. Rows shift as folders are
 * added or nodes removed, so each number holds only for the list as it is at that moment. Changes
 * are compared with the scene after the window is closed.
 */
#include "tests/scene/editor/editor_test.h"

namespace {

using Names = std::vector<std::string>;

/// The rows start as: sea (open), boat in it, lamp, rock.
class EditorNodeList : public TEditorTest {
protected:
    void SetUp() override
    {
        TEditorTest::SetUp();
        AddModel("rock", {});
        AddModel("boat", {}).SetTreePath("sea");
        AddModel("lamp", {});
        // State 1 means open, which is what makes the boat's row visible.
        g_SceneManager.Folders = {{"sea", 1}};
        // The number for the next new folder, hence "folder4" below and 5 afterwards.
        g_SceneManager.folder_index = 4;
    }

    static Vec2 Row(int row) { return TGuiDriver::PointOfRow("IDNL_LIST", row); }

    static Names Folders()
    {
        Names folders;
        for (const TSceneFolder& folder : g_SceneManager.Folders)
            folders.push_back(folder.path + (folder.state ? " open" : ""));
        return folders;
    }
};

TEST_F(EditorNodeList, CtrlAThenOkKeepsTheFoldersAndSelectsTheRow)
{
    gui.Press(DIK_A, DIK_LCONTROL);
    gui.Click(Row(1));
    SaveScreenshot(DrawPanel(), "node_list");
    gui.Click("IDNL_Sel");
    EXPECT_EQ(Folders(), Names{"sea open"});
    EXPECT_EQ(FindNodeByName("boat")->GetTreePath(), "sea");
    EXPECT_EQ(g_SceneManager.SelectedNode(), FindNodeByName("boat"));
}

TEST_F(EditorNodeList, NodesAreSortedIntoNewAndRenamedFolders)
{
    gui.Click("IDCP_NodeList");
    gui.Click(Row(0));
    // With "sea" highlighted, the new folder goes inside it. The rows become sea, folder4, boat,
    // lamp, rock.
    gui.Click("IDNL_NewFolder");
    gui.SetKey(DIK_LSHIFT, true);
    // Drags the rock into the new folder.
    gui.Drag(Row(4), Row(1));
    gui.SetKey(DIK_LSHIFT, false);

    // A double click on a folder opens the rename box with its present name.
    gui.Click(Row(0), 2);
    EXPECT_EQ(g_GUIManager.GetTextByName("IDD_EBW_EDITBOX"), "sea");
    gui.Fill("IDD_EBW_EDITBOX", "bay");
    gui.Click("IDD_EBW_OK");
    gui.Click("IDCP_New"); // the list is still modal
    gui.Click("IDNL_Sel");

    ASSERT_EQ(g_SceneManager.CountNodes(), 3);
    // Renaming the parent also changes the paths of its subfolder and of the nodes in both.
    EXPECT_EQ(Folders(), (Names{"bay open", "bay/folder4"}));
    EXPECT_EQ(FindNodeByName("rock")->GetTreePath(), "bay/folder4");
    EXPECT_EQ(FindNodeByName("boat")->GetTreePath(), "bay");
    EXPECT_EQ(g_SceneManager.folder_index, 5);
}

TEST_F(EditorNodeList, DeletionsWaitForOk)
{
    g_SceneManager.SelectNode(FindNodeByName("boat"));
    // Cancel comes first: the second round starts by checking that everything is still there.
    for (const std::string_view button : {"IDNL_Cancel", "IDNL_Sel"}) {
        EXPECT_EQ(NodeNames(), (Names{"rock", "boat", "lamp"}));
        EXPECT_EQ(Folders(), Names{"sea open"});
        gui.Click("IDCP_NodeList");
        gui.Click("IDNL_DeleteFolder"); // with nothing highlighted
        // From the bottom up, so that deleting the rock does not shift the folder's row. The
        // folder takes the boat with it.
        for (const int row : {3, 0}) {
            gui.Click(Row(row));
            gui.Click("IDNL_DeleteFolder");
        }
        gui.Click(button);
    }
    EXPECT_EQ(NodeNames(), Names{"lamp"});
    EXPECT_EQ(Folders(), Names{});
}

} // namespace
