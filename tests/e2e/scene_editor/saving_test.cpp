// What a save of the scene writes over and beside: only the scene's own file, and not one that the user has
// marked read-only.
#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/e2e/support/read_only.h"
#include "tests/support/windows/pixels.h"

namespace {

constexpr char kEmptyScene[] = "<Scene><SceneObjects></SceneObjects></Scene>";

TEST(SceneSave, KeepsTheUsersFilesBesideTheScene)
{
    WriteTextFile("Data\\Scenes\\beside.xml", kEmptyScene);
    WriteTextFile("Data\\Scenes\\beside.xml.part", "the user's own");
    const size_t entries = FolderEntries("Data\\Scenes").size();
    TEditorUser user;
    user.Load("beside.xml");
    user.Create("Model");
    user.Press('S', VK_LCONTROL);
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\beside.xml"), 1u);
    EXPECT_EQ(ReadTextFile("Data\\Scenes\\beside.xml.part"), "the user's own");
    EXPECT_EQ(FolderEntries("Data\\Scenes").size(), entries) << "the folder holds what it held";
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u) << "saved, so nothing to ask about";
}

// Windows refuses to replace a read-only file, Wine does not: the editor holds the mark itself.
TEST(SceneSave, AReadOnlySceneFileStaysAsItIsAndTheSceneUnsaved)
{
    constexpr char kScene[] = "Data\\Scenes\\marked.xml";
    WriteTextFile(kScene, kEmptyScene);
    const TReadOnlyFiles marked({kScene});
    TEditorUser user;
    user.Load("marked.xml");
    user.Create("Model");
    const TImage changed = user.Title("changed");
    user.Press('S', VK_LCONTROL);
    const std::string said = user.Answer("Error!");
    EXPECT_TRUE(ContainsText(said, "read-only")) << said;
    EXPECT_EQ(CountDifferentPixels(user.Title("not_saved"), changed), 0) << "the scene is not saved";
    EXPECT_EQ(ReadTextFile(kScene), kEmptyScene);
    EXPECT_TRUE(marked.AllMarked());
    user.Close();
    ASSERT_TRUE(user.AsksToSave());
    user.Answer("Warning!", IDNO);
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

// The log is started anew at each start, but not over a file that the user has marked read-only: the editor
// says that it cannot make its log, and goes on without one, as on Windows.
TEST(SceneSave, AReadOnlyLogStaysAsItIs)
{
    WriteTextFile("video.ini", TEditorUser::kWindowed);
    WriteTextFile("Log.txt", "the user's own");
    const TReadOnlyFiles marked({"Log.txt"});
    const TProgram editor(DistPath("scene-editor.exe"));
    const HWND box = editor.WaitForDialog("Cant create log  file");
    ASSERT_TRUE(box);
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    const HWND window = editor.WaitForWindow("Brimwork", "Kavro");
    ASSERT_TRUE(window);
    PostMessageA(window, WM_CLOSE, 0, 0);
    EXPECT_EQ(editor.WaitForExit(), 0u);
    EXPECT_EQ(ReadTextFile("Log.txt"), "the user's own");
    EXPECT_TRUE(marked.AllMarked());
}

} // namespace
