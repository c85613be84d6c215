#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/e2e/support/desktop.h"
#include "tests/e2e/support/program.h"
#include "tests/e2e/support/registry.h"

#include <algorithm>
#include <gtest/gtest.h>

namespace {

constexpr char kKey[] = "Software\\Quillmoor Software\\Saverdock 2";
constexpr char kReady[] = "<Settings><Update><ready>1</ready></Update></Settings>";

bool Exists(const std::string& path)
{
    return GetFileAttributesA(path.c_str()) != INVALID_FILE_ATTRIBUTES;
}

void Write(const std::string& path, std::string_view text)
{
    // The assertion leaves only this helper, so after a failure the calling test still runs on.
    ASSERT_TRUE(WriteFileBytes(path, AsBytes(text))) << path;
}

/// A program built beside this test, in the same build.
std::string BuiltBeside(std::string_view name)
{
    char path[MAX_PATH] = "";
    GetModuleFileNameA(nullptr, path, MAX_PATH);
    const std::string self = path;
    return self.substr(0, self.find_last_of('\\') + 1) + std::string(name);
}

/// Waits for the starter's message box, closes it and gives its text.
std::string DismissMessage(const TProgram& starter)
{
    const HWND box = starter.WaitForDialog("Quillmoor Saverdock");
    if (!box)
        return "no message";
    // 0xFFFF is the identifier of the text control in a standard message box. The text is read
    // before the box is told to close.
    std::string text = WindowText(GetDlgItem(box, 0xFFFF));
    PostMessageA(box, WM_COMMAND, IDOK, 0);
    return text;
}

class Starter : public testing::Test {
protected:
    void SetUp() override { Install(); }
    void TearDown() override { DeleteFileA("hold.txt"); }

    /// A new folder each time: the last stand-in may not have ended yet.
    void Install(std::string_view settings = kReady)
    {
        // The count is shared by all tests of the process, so folder names do not repeat within a
        // run. The blanks in the name make the path one that needs its quotes on a command line.
        static int count = 0;
        const std::string name = Format("Saver dock %d", ++count);
        CreateFolders(name + "\\Data\\settings");
        CreateFolders(name + "\\Update");
        folder = CurrentDirectory() + "\\" + name;
        program = folder + "\\Data\\Manager.exe";
        update = folder + "\\Update\\Manager.exe";
        Write(program, AsText(standIn));
        // Bytes after the end of an executable do not keep it from running, so the update behaves
        // like the program and is recognised by its last three letters.
        Write(update, std::string(AsText(standIn)) + "new");
        Write(folder + "\\Data\\settings\\local.xml", settings);
        WriteRegistryText(HKEY_CURRENT_USER, kKey, "InstallPath", folder);
        DeleteFileA("started.txt");
    }

    /// What follows the quoted path on the stand-in's command line.
    std::string StartedWith() const
    {
        std::optional<Bytes> line;
        if (!WaitUntil([&] { return (line = ReadFileBytes("started.txt")).has_value(); }))
            return "not started";
        // For a line that ends in Manager.exe" /s the result is " /s", with the leading blank,
        // which the tests compare too.
        const std::string quoted = '"' + program + '"';
        EXPECT_TRUE(AsText(*line).starts_with(quoted)) << AsText(*line);
        return std::string(PathTail(quoted, AsText(*line)));
    }

    // Throws if the program file cannot be read, so it must exist when this is asked.
    bool Updated() const { return AsText(ReadFileBytes(program).value()).ends_with("new"); }

    /// A file of the user's beside the program, under a name that a copy made there might take.
    void WriteOwnFileBeside() const { Write(program + ".new", "the user's own"); }
    /// The user's file is there as it was, and the copy is gone.
    void ExpectOwnFileBesideAlone() const
    {
        EXPECT_EQ(std::string(AsText(ReadFileBytes(program + ".new").value_or(Bytes()))), "the user's own");
        std::vector<std::string> entries = FolderEntries(folder + "\\Data");
        // The order in which a folder is listed is not relied on.
        std::ranges::sort(entries);
        EXPECT_EQ(entries, (std::vector<std::string>{"Manager.exe", "Manager.exe.new", "settings"}));
    }

    const std::string saverboot = DistPath("saverboot.exe");
    // Read while the fixture is constructed, hence before SetUp, whose Install writes these bytes
    // out.
    const Bytes standIn = ReadFileBytes(BuiltBeside("stand_in_manager.exe")).value();
    std::string folder, program, update;
};

TEST_F(Starter, AppliesAReadyUpdatePassesTheArgumentsOnAndDoesNotWait)
{
    Write("hold.txt", "");
    // The doubled blank and the quotes in the second entry must arrive unchanged, not split up and
    // joined again.
    for (const std::string arguments : {"/p 5678", "-C:12  \"two words\" /s", "/T", "/a 9", "/r", "plain"}) {
        Install();
        WriteOwnFileBeside();
        EXPECT_EQ(TProgram(saverboot, arguments).WaitForExit(), 0u) << arguments;
        EXPECT_EQ(StartedWith(), " " + arguments);
        EXPECT_TRUE(Updated()) << arguments;
        EXPECT_FALSE(Exists(update));
        ExpectOwnFileBesideAlone();
    }
}

TEST_F(Starter, FullScreenWaitsAndSkipsTheUpdate)
{
    Write("hold.txt", "");
    const TProgram starter(saverboot, "/s");
    EXPECT_EQ(StartedWith(), " /s");
    EXPECT_FALSE(starter.WaitForExit(1));
    DeleteFileA("hold.txt");
    EXPECT_EQ(starter.WaitForExit(), 0u);
    EXPECT_FALSE(Updated());
    EXPECT_TRUE(Exists(update));
}

TEST_F(Starter, RestartEndsTheProcessUpdatesAndOpensTheSettings)
{
    Write("hold.txt", "");
    const TProgram old(program, "/s");
    EXPECT_EQ(StartedWith(), " /s");
    // The old program has left its own record here, which would otherwise pass for that of the new
    // start.
    DeleteFileA("started.txt");

    EXPECT_EQ(TProgram(saverboot, Format("/R:%lu", old.Id())).WaitForExit(), 0u);
    EXPECT_EQ(old.WaitForExit(), 1u);
    EXPECT_EQ(StartedWith(), " /c");
    EXPECT_TRUE(Updated());
}

TEST_F(Starter, LeavesAloneAnUpdateThatIsNotReady)
{
    // In turn: a plain no, a blank before the 1, an empty element, the element outside Update, and
    // XML that is cut short.
    for (const char* settings :
         {"<Settings><Update><ready>0</ready></Update></Settings>",
          "<Settings><Update><ready> 1</ready></Update></Settings>",
          "<Settings><Update><ready/></Update></Settings>", "<Settings><ready>1</ready></Settings>",
          "<Settings><Update><ready>1</ready>"}) {
        Install(settings);
        EXPECT_EQ(TProgram(saverboot, "/c").WaitForExit(), 0u);
        EXPECT_EQ(StartedWith(), " /c");
        EXPECT_TRUE(!Updated() && Exists(update)) << settings;
    }
}

TEST_F(Starter, LeavesAloneAnUpdateThatIsAFolder)
{
    // Exists is true for folders as well, so the check at the end finds the folder still in place.
    ASSERT_TRUE(DeleteFileA(update.c_str()) && CreateDirectoryA(update.c_str(), nullptr));
    EXPECT_EQ(TProgram(saverboot, "/c").WaitForExit(), 0u);
    EXPECT_EQ(StartedWith(), " /c");
    EXPECT_TRUE(Exists(update));
}

TEST_F(Starter, KeepsAnUpdateThatCannotBeCopiedAndStartsTheOldProgram)
{
    WriteOwnFileBeside();
    // While this handle is open the file can be read and started but not renamed or deleted, so
    // the update cannot take its place.
    const TFilePtr inUse(std::fopen(program.c_str(), "rb"));
    const TProgram starter(saverboot, "/c");
    // The starter stays behind its box until it is dismissed, so the exit can only be awaited
    // afterwards.
    EXPECT_EQ(DismissMessage(starter), "Unable to copy Manager.exe");
    EXPECT_EQ(starter.WaitForExit(), 0u);
    EXPECT_EQ(StartedWith(), " /c");
    EXPECT_EQ(ReadFileBytes(program), standIn);
    EXPECT_TRUE(Exists(update));
    ExpectOwnFileBesideAlone();
}

TEST_F(Starter, MissingProgramGivesTheMessageAndOne)
{
    DeleteFileA(program.c_str());
    const TProgram starter(saverboot, "/s");
    EXPECT_TRUE(DismissMessage(starter).starts_with("Quillmoor Saverdock was installed by the other user."));
    EXPECT_EQ(starter.WaitForExit(), 1u);
}

TEST_F(Starter, WithoutAnInstallPathNothingIsStartedFromTheRootOfTheDrive)
{
    ResetRegistryKey(kKey);
    // Drive C is this test run's own.
    CreateDirectoryA("C:\\Data", nullptr);
    Write("C:\\Data\\Manager.exe", AsText(standIn));
    const std::string home = CurrentDirectory();
    // The starter takes over the directory that is current when it is launched. The test goes back
    // at once so that its own relative names keep their meaning.
    SetCurrentDirectoryA("C:\\");
    const TProgram starter(saverboot, "/s");
    SetCurrentDirectoryA(home.c_str());

    EXPECT_TRUE(DismissMessage(starter).starts_with("Quillmoor Saverdock was installed by the other user."));
    EXPECT_EQ(starter.WaitForExit(), 1u);
    EXPECT_FALSE(Exists("C:\\started.txt"));
}

} // namespace
