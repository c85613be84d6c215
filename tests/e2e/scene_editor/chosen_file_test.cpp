// Load and Save As work on the file chosen in their dialog, in whatever folder it is.
#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/e2e/support/file_list.h"
#include "tests/support/windows/pixels.h"

namespace {

constexpr char kSaveTitle[] = "Select Scene to save";

// The node counts tell the files apart. The file in sub starts with 2 models and the one beside it
// with 1, so after one Create a save of 3 nodes can only come from the chosen file; the other
// would give 2.
TEST(SceneEditorFiles, LoadAndSaveAsTakeTheFileChosenInAnotherFolder)
{
    // A file of the same name where the dialogs start.
    WriteModels("Data\\Scenes\\pick.xml", 1);
    WriteModels("Data\\Scenes\\sub\\pick.xml", 2);
    TEditorUser user;

    user.Load("sub\\pick.xml");
    user.Create("Model");
    user.Press('S', VK_LCONTROL);
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\sub\\pick.xml"), 3u) << "saved where it was loaded from";
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\pick.xml"), 1u);

    user.Click("IDCP_SaveAs");
    // The dialog has to start in Data\Scenes again, though the scene came from sub. From sub, this
    // name would lead to Data\Scenes\mine.xml, which the next check rules out. The name is typed
    // without an extension, and .xml is expected to be added.
    user.ChooseFile(kSaveTitle, "..\\mine");
    EXPECT_FALSE(FileExists("Data\\Scenes\\mine.xml"));
    EXPECT_EQ(CountSavedNodes("Data\\mine.xml"), 3u);
    user.Create("Model");
    user.Press('S', VK_LCONTROL);
    EXPECT_EQ(CountSavedNodes("Data\\mine.xml"), 4u) << "Save goes on with the file chosen";

    // Outside the editor's folder neither is done, and the scene stays.
    WriteModels("..\\away.xml", 1);
    // Three steps up from Data\Scenes lead to the parent of the editor's folder, where the line
    // above wrote the file.
    user.Load("..\\..\\..\\away.xml");
    ASSERT_TRUE(user.Program.WaitForDialog("Warning!"));
    SaveScreenshot(CaptureScreen(), "refused");
    EXPECT_TRUE(ContainsText(user.Answer("Warning!"), "away.xml"));
    // No question is answered here: the scene was saved just before, and the refused load must not
    // count as a change to it.
    user.Click("IDCP_Quit");
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    EXPECT_EQ(CountSavedNodes("Data\\mine.xml"), 4u);
}

// A node keeps only a texture's name, and finds it in the folder where the dialog starts.
TEST(SceneEditorFiles, ATextureFromAnotherFolderIsRefused)
{
    // The copy has the same name and bytes as the texture in the starting folder. An editor that
    // dropped the folder would find a texture and go on without complaint, so only the error box
    // shows the difference.
    WriteTextFile("Data\\Textures\\Other\\spark.jpg", ReadTextFile("Data\\Textures\\spark.jpg"));
    TEditorUser user;
    user.Create("BillBoards");
    user.Click("IDBBS_Load");
    user.ChooseFile("SelectTexture", "Other\\spark.jpg");
    ASSERT_TRUE(WaitUntil([&] { return user.Program.Window("#32770", "Error!"); }, 10))
        << "the one of that name in Data\\Textures was taken";
    EXPECT_TRUE(ContainsText(user.Answer("Error!"), "Data\\Textures\\"));
    user.CloseUnsaved();
}

// The sound and graph choosers of the node panels also keep only a name, found in the folder where they
// start.
TEST(SceneEditorFiles, ASoundOrGraphFromAnotherFolderIsRefused)
{
    struct TRow {
        const char* type;
        const char* button;
        const char* title;
        const char* folder;
        const char* name;
    };
    const TRow rows[] = {
        {"Sound", "IDDSND_SFX", "Select Texture", "Data\\Sound\\", "gull_3.ogg"},
        {"Music", "IDDMSC_Start", "Select Texture", "Data\\Sound\\", "opening.ogg"},
        {"Music", "IDDMSC_Loop", "Select Texture", "Data\\Sound\\", "evening.ogg"},
        {"Model", "ID_EMD_ESALoad", "Select Model", "Data\\Meshes\\", "gull.eap"},
    };
    // Each file exists in both places before the editor starts, so a refusal can't be due to a
    // missing file.
    for (const TRow& row : rows)
        WriteTextFile(std::string(row.folder) + "Other\\" + row.name,
                      ReadTextFile(std::string(row.folder) + row.name));
    TEditorUser user;
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.button);
        // The Loop row goes on with the Music node that the row before it created, so these two
        // rows must stay together and in this order. The string_view makes this a comparison of
        // text, not of pointers.
        if (row.button != std::string_view("IDDMSC_Loop"))
            user.Create(row.type);
        user.Click(row.button);
        user.ChooseFile(row.title, std::string("Other\\") + row.name);
        // Kept in a variable, so that a row without an error box fails once and doesn't wait in
        // Answer for a box that never came.
        const bool refused = WaitUntil([&] { return user.Program.Window("#32770", "Error!"); }, 10);
        EXPECT_TRUE(refused) << "the one of that name in " << row.folder << " was taken";
        if (refused) {
            EXPECT_TRUE(ContainsText(user.Answer("Error!"), row.folder));
        }
        // The same button must still work after a refusal, now with a plain name from the starting
        // folder. These accepted choices are what the saved scene is checked for.
        user.Click(row.button);
        user.ChooseFile(row.title, row.name);
    }
    user.Click("IDCP_SaveAs");
    user.ChooseFile(kSaveTitle, "chosen");
    const std::string saved = ReadTextFile("Data\\Scenes\\chosen.xml");
    EXPECT_FALSE(ContainsText(saved, "Other")) << saved;
    EXPECT_TRUE(ContainsText(saved, "Data\\Sound\\gull_3.ogg") &&
                ContainsText(saved, "Data\\Sound\\opening.ogg") &&
                ContainsText(saved, "Data\\Sound\\evening.ogg") && ContainsText(saved, "gull.eap"))
        << saved;
    user.Click("IDCP_Quit");
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

// A dialog whose filter names a pattern lists the files of that pattern, and the folders to browse.
TEST(SceneEditorFiles, EachDialogListsTheFilesThatItsFilterNames)
{
    struct TRow {
        const char* button;
        const char* title;
        const char* folder;
        const char* extension;
    };
    const TRow rows[] = {
        {"IDCP_Load", "Select Scene to Load", "Data\\Scenes", ".xml"},
        {"IDCP_SaveAs", kSaveTitle, "Data\\Scenes", ".xml"},
        {"IDCP_Export", "Select Saver INI", "SaverData", ".ini"},
    };
    for (const TRow& row : rows) {
        WriteTextFile(std::string(row.folder) + "\\notes.txt", "not for this dialog");
        // This makes a folder that the list must show, while the file within it must not appear.
        // For the scene rows that file even has the right extension.
        WriteTextFile(std::string(row.folder) + "\\Old\\kept.xml", "");
    }
    TEditorUser user;
    for (const TRow& row : rows) {
        SCOPED_TRACE(row.title);
        user.Click(row.button);
        const HWND dialog = user.Program.WaitForDialog(row.title);
        ASSERT_TRUE(dialog);
        EXPECT_EQ(ListedNames(dialog), FoldersAndFilesOf(row.folder, row.extension));
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        // The dialog must be gone before AwaitFrames, which returns at once while a dialog is up.
        // Otherwise the next row's click could come too early.
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
        user.AwaitFrames();
    }
    user.Click("IDCP_Quit");
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

} // namespace
