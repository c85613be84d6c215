/*
 * Drives the editor's node list through its GUI on a scene file written beforehand, and judges the
 * result by the file that the editor saves. OpenHarbour loads that scene and opens the list, rows
 * or buttons are clicked, and IDNL_Sel confirms the list before the scene is saved or another load
 * begins. The file has to be written before the load, and the rows that a test clicks follow from
 * what was written.
 */
#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "tests/e2e/scene_editor/editor_user.h"

namespace {

// The tests here share this path, and each writes it anew first, so what an earlier one saved does
// not carry over.
constexpr char kScene[] = "Data\\Scenes\\Harbour.xml";

/// The rows: the open folder sea, the two buoys in it, then rock.
void WriteHarbour()
{
    // Both buoys are this same text, so neither name nor folder tells them apart: only the row
    // does.
    const std::string buoy = "<Node><Name val=\"buoy\"/><TreePath val=\"sea\"/><Type val=\"Model\"/></Node>";
    WriteTextFile(kScene,
                  "<Scene><sceneFolders><Folder><path val=\"sea\"/><state val=\"1\"/></Folder>"
                  "</sceneFolders><SceneObjects>" +
                      buoy + buoy +
                      "<Node><Name val=\"rock\"/><Type val=\"Model\"/></Node></SceneObjects></Scene>");
}

void OpenHarbour(TEditorUser& user)
{
    user.Load("Harbour.xml");
    user.Click("IDCP_NodeList");
}

// Rows count from 0 and include folders: in WriteHarbour's scene 0 is sea, 1 and 2 are the buoys
// and 3 is rock.
void ClickRow(TEditorUser& user, int row)
{
    user.Click(user.PointOfRow("IDNL_LIST", row));
}

TEST(NodeList, AFolderNameWithASeparatorIsRefused)
{
    WriteHarbour();
    TEditorUser user;
    OpenHarbour(user);
    for (const char* name : {"x/y", "x\\y"}) {
        ClickRow(user, 0);
        user.Click("IDNL_RenameFolder");
        user.Enter("IDD_EBW_EDITBOX", name);
        user.Click("IDD_EBW_OK");
        EXPECT_TRUE(ContainsText(user.Answer("Error!"), "\"/\"")) << name;
    }
    user.Click("IDNL_Sel");
    user.Press('S', VK_LCONTROL);

    const std::string saved = ReadTextFile(kScene);
    EXPECT_TRUE(ContainsText(saved, "<path val=\"sea\"")) << saved;
    EXPECT_FALSE(ContainsText(saved, "x/y") || ContainsText(saved, "x\\y")) << saved;
}

TEST(NodeList, DeletingARowTakesThatRowOfTwoOfOneName)
{
    WriteHarbour();
    TEditorUser user;
    OpenHarbour(user);
    // From the bottom up, so that the first deletion leaves the other buoy at row 1. Had it taken
    // both buoys, row 1 would now be rock, and the check for rock below would fail.
    for (const int row : {2, 1}) {
        ClickRow(user, row);
        user.Click("IDNL_DeleteFolder");
    }
    user.Look("two_buoys_deleted");
    user.Click("IDNL_Sel");
    user.Press('S', VK_LCONTROL);

    const std::string saved = ReadTextFile(kScene);
    EXPECT_FALSE(ContainsText(saved, "buoy")) << saved;
    EXPECT_TRUE(ContainsText(saved, "rock")) << saved;
}

TEST(NodeList, OkCountsOnlyWhatWasChangedAndKeepsTheFoldersOrder)
{
    // Out of the tree's order, with a folder that only a node's path names and one inside another.
    WriteTextFile(kScene, "<Scene><folder_index val=\"4\"/><sceneFolders>"
                          "<Folder><path val=\"sea\"/><state val=\"1\"/></Folder>"
                          "<Folder><path val=\"harbour/quay\"/><state val=\"0\"/></Folder>"
                          "<Folder><path val=\"harbour\"/><state val=\"0\"/></Folder>"
                          "</sceneFolders><SceneObjects>"
                          "<Node><Name val=\"buoy\"/><TreePath val=\"sea\"/><Type val=\"Model\"/></Node>"
                          "<Node><Name val=\"rock\"/><TreePath val=\"rocks\"/><Type val=\"Model\"/></Node>"
                          "</SceneObjects></Scene>");
    TEditorUser user;
    OpenHarbour(user);
    user.Click("IDNL_Sel");
    user.Click("IDCP_Load");
    // No question came up, so the file dialog is what Load opens next, and it is answered
    // directly.
    ASSERT_FALSE(user.AsksToSave(TEditorUser::kQuietSeconds)) << "OK with nothing changed";
    user.ChooseFile("Select Scene to Load", "Harbour.xml");

    user.Click("IDCP_NodeList");
    user.Click("IDNL_NewFolder");
    user.Click("IDNL_Sel");
    user.Click("IDCP_Load");
    ASSERT_TRUE(user.AsksToSave()) << "a new folder is a change";
    // Yes makes the editor save over kScene, and that save is what is read below.
    user.Answer("Warning!", IDYES);
    user.ChooseFile("Select Scene to Load", "Harbour.xml");

    const TXmlDocument saved = TXmlDocument::FromFile(kScene);
    std::vector<std::string> folders;
    for (const TXmlElement folder : saved.Root("Scene").Child("sceneFolders").Children("Folder"))
        folders.emplace_back(folder.Child("path").Value());
    // The three folders stand in the file's order, rocks is not added although a node's path names
    // it, and the new folder comes last, numbered from folder_index 4.
    EXPECT_EQ(folders, (std::vector<std::string>{"sea", "harbour/quay", "harbour", "folder4"}));
}

} // namespace
