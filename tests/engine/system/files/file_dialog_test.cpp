/*
 * Drives the system's open and save dialogs from outside. The call that shows a dialog blocks on a
 * second thread, while the test's own thread finds the window by its title, fills in the name and
 * presses OK with messages. The result comes back through a future, so a test has to answer the
 * dialog before it calls get().
 */
#include "engine/system/file_dialog.h"
#include "engine/system/files.h"
#include "tests/e2e/support/desktop.h"

#include <dlgs.h>
#include <future>
#include <gtest/gtest.h>

namespace {

HWND WaitForDialog(const char* title)
{
    // The condition stores each handle it finds, so the one returned is from the last look.
    HWND dialog = nullptr;
    EXPECT_TRUE(WaitUntil([&] { return IsWindowVisible(dialog = FindWindowA("#32770", title)); })) << title;
    return dialog;
}

void EnterName(const char* title, const std::string& name)
{
    const HWND dialog = WaitForDialog(title);
    // The name field is a combo box (cmb13) or a plain edit box (edt1), depending on the dialog's
    // style; a message to an id that the dialog lacks does nothing. The text is sent, not posted,
    // as it must be read while `name` still exists.
    for (const int nameBox : {cmb13, edt1})
        SendDlgItemMessageA(dialog, nameBox, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(name.c_str()));
    // Posted, so that this thread does not wait while the dialog handles OK.
    PostMessageA(dialog, WM_COMMAND, IDOK, 0);
}

std::future<std::optional<TChosenFile>> OpenInPictures()
{
    CreateFolders("Pictures/Sea");
    EXPECT_TRUE(WriteFileBytes("Pictures/Sea/wave.jpg", {}));
    return std::async(std::launch::async, OpenFileDialog, "\\Pictures\\Sea\\", "*.*");
}

} // namespace

TEST(FileDialog, GivesTheFolderRelativeToTheUnchangedCurrentDirectory)
{
    const std::string home = CurrentDirectory();
    auto result = OpenInPictures();
    EnterName("Open File", "wave.jpg");
    const std::optional<TChosenFile> file = result.get();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->name, "wave.jpg");
    EXPECT_EQ(file->folder, "Pictures\\Sea\\");
    EXPECT_EQ(CurrentDirectory(), home);
}

TEST(FileDialog, RefusesAFileOutsideTheCurrentDirectoryWithAMessage)
{
    const TTempFile outside("out", {});
    auto result = OpenInPictures();
    EnterName("Open File", outside.Path());
    PostMessageA(WaitForDialog("Warning!"), WM_CLOSE, 0, 0);
    EXPECT_FALSE(result.get());
}

TEST(FileDialog, SavingTakesANewNameAndAddsTheExtension)
{
    const TFileDialog dialog{.title = "Keep",
                             .startFolder = "\\Data\\",
                             .filters = {{"Scenes"}},
                             .defaultExtension = ".xml",
                             .save = true};
    const std::string expected = CurrentDirectory() + "\\Data\\new.xml";
    auto result = std::async(std::launch::async, ShowFileDialog, dialog);
    EnterName("Keep", "new");
    EXPECT_EQ(result.get().value_or(TChosenFile()).path, expected);
}
