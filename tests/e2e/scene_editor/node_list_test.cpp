#include "engine/base/text.h"
#include "tests/e2e/scene_editor/editor_user.h"

namespace {

constexpr char kScene[] = "Data\\Scenes\\Harbour.xml";

/// The rows: the open folder sea, the two buoys in it, then rock.
void WriteHarbour()
{
    const std::string buoy = "<Node><Name val=\"buoy\"/><TreePath val=\"sea\"/><Type val=\"Model\"/></Node>";
    WriteTextFile(kScene,
                  "<Scene><sceneFolders><Folder><path val=\"sea\"/><state val=\"1\"/></Folder>"
                  "</sceneFolders><SceneObjects>" +
                      buoy + buoy +
                      "<Node><Name val=\"rock\"/><Type val=\"Model\"/></Node></SceneObjects></Scene>");
}

void OpenHarbour(TEditorUser& user)
{
    user.Click("IDCP_Load");
    user.ChooseFile("Select Scene to Load", "Harbour.xml");
    user.Click("IDCP_NodeList");
}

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

} // namespace
