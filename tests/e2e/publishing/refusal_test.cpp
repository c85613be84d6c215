// Publishes that the editor refuses before it writes anything: the batch run ends with 1 and logs why, the
// menu says it in a box, and every folder is left as it was.
#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/e2e/publishing/batch.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/e2e/support/sparse_file.h"
#include "tests/support/sound/capture.h"
#include "tests/support/sound/wav.h"
#include "tests/support/windows/pixels.h"

#include <algorithm>
#include <optional>

namespace {

constexpr char kOutput[] = "SaverData\\MyOut\\My.scr";
constexpr uint64_t kMiB = 1024 * 1024;

std::string Ini(std::string_view outDirectory, std::string_view loader = "Notification/Loader.jpg")
{
    return Format("[EXPORT]\r\nOutDirectory=%.*s\r\nSaverFileName=My.scr\r\n[LOADER]\r\nLoader=%.*s\r\n",
                  int(outDirectory.size()), outDirectory.data(), int(loader.size()), loader.data());
}

/// A scene of one sky box, the program to publish it with, and an earlier screensaver in SaverData\MyOut.
void WriteProject()
{
    std::string sides;
    for (int side = 0; side < 6; ++side)
        sides += "<Side val=\"green.tga\"/>";
    WriteTextFile("Data\\Scenes\\Green.xml", "<Scene><SceneObjects><Node><Type val=\"SkyBox\"/><Properties>" +
                                                 sides + "</Properties></Node></SceneObjects></Scene>");
    WriteSolidTga("Data\\Textures\\SkyBox\\green.tga", 0xFF20C040);
    WriteTextFile("Data\\Bin\\Saver.scr", ReadTextFile(DistPath("Data/Bin/Saver.scr")));
    WriteTextFile(kOutput, "earlier");
}

/// A link in Wine's prefix, at `place` below it, to a folder of the test's, for as long as the object lives.
/// Wine's drives and its network shares are such links.
class TPrefixLink {
public:
    TPrefixLink(const std::string& place, const std::string& folder)
    {
        std::string prefix(MAX_PATH, '\0');
        prefix.resize(GetEnvironmentVariableA("WINEPREFIX", prefix.data(), DWORD(prefix.size())));
        // Wine's drive Z: is the machine's root.
        const std::string full = CurrentDirectory() + (folder.empty() ? "" : "\\" + folder);
        if (prefix.empty() || !full.starts_with("Z:"))
            return;
        std::string target = full.substr(2);
        std::ranges::replace(target, '\\', '/');
        link_ = prefix + "/" + place;
        // Wine gives no handle of such a program, so what it does is seen only by its effect; one shell makes
        // the folder before the link, which two programs started one after the other need not.
        TProgram("/bin/sh", "-c \"mkdir -p '" + std::string(FolderOf(link_)) + "' && ln -sfn '" + target +
                                "' '" + link_ + "'\"");
    }
    TPrefixLink(const TPrefixLink&) = delete;
    ~TPrefixLink()
    {
        if (!link_.empty())
            TProgram("/bin/rm", "-f " + link_);
    }

private:
    std::string link_;
};

/// The test's folder as the root of a drive of its own, and the current directory while the object lives, as
/// for programs copied to the top of a memory stick.
class TFolderAsDrive {
public:
    TFolderAsDrive() : folder_(CurrentDirectory()), root_(Format("%c:\\", FreeLetter()))
    {
        link_.emplace(Format("dosdevices/%c:", root_[0] + 'a' - 'A'), "");
        ready_ = WaitUntil([&] { return FileExists(root_ + "Data\\Bin\\Saver.scr"); }) &&
                 SetCurrentDirectoryA(root_.c_str());
    }
    TFolderAsDrive(const TFolderAsDrive&) = delete;
    ~TFolderAsDrive() { SetCurrentDirectoryA(folder_.c_str()); }

    explicit operator bool() const { return ready_; }

private:
    static char FreeLetter()
    {
        char letter = 'Y';
        while (letter > 'D' && (GetLogicalDrives() >> (letter - 'A') & 1))
            --letter;
        return letter;
    }

    std::string folder_, root_;
    std::optional<TPrefixLink> link_;
    bool ready_ = false;
};

// Settings from outside SaverData could name any folder as the one to empty, the editor's own among them; and
// a network path is outside too. Both roads refuse them, and the editor's files and the earlier screensaver
// stay.
TEST(Publishing, SettingsAreTakenOnlyFromSaverDataAndPublishOnlyInsideIt)
{
    WriteProject();
    WriteTextFile("Root.ini", Ini("Data\\GUI"));
    WriteTextFile("SaverData\\Network.ini", Ini("\\\\localhost\\share"));
    WriteTextFile("SaverData\\Slashes.ini", Ini("//localhost/share"));
    const std::vector<std::string> gui = NamesIn("Data\\GUI");
    ASSERT_TRUE(std::ranges::binary_search(gui, "gui_skin.tga"));
    const std::vector<std::string> saverData = NamesIn("SaverData");

    for (const auto& [arguments, complaint] : {std::pair{"/Green.xml -..\\Root.ini", "outside"},
                                               std::pair{"/Green.xml -Network.ini", "OutDirectory"},
                                               std::pair{"/Green.xml -Slashes.ini", "OutDirectory"}}) {
        EXPECT_EQ(RunBatch(arguments), 1u) << arguments;
        const std::string log = ReadTextFile("Log.txt");
        EXPECT_TRUE(ContainsText(log, complaint)) << arguments << "\n" << log;
        EXPECT_EQ(NamesIn("Data\\GUI"), gui) << arguments;
        EXPECT_EQ(NamesIn("SaverData"), saverData) << arguments;
        EXPECT_EQ(ReadTextFile(kOutput), "earlier") << arguments;
    }

    TEditorUser user;
    user.Load("Green.xml");
    user.Click("IDCP_Export");
    user.ChooseFile("Select Saver INI", "..\\Root.ini");
    const std::string said = user.Answer("Error!");
    EXPECT_TRUE(ContainsText(said, "outside") && ContainsText(said, "SaverData")) << said;
    EXPECT_EQ(NamesIn("Data\\GUI"), gui);
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

// A name that starts with two separators is a network path, outside the editor's folder however the editor
// takes its loose files, which it finds under its own folder: one at the root of a drive read
// "\\server\share\boat.emd" from its folder "server\share", and publishing packed that. The editor reads
// nothing for such a name and says why; publishing leaves it out and names it, as other files outside.
TEST(Publishing, AMediaNameThatIsANetworkPathIsNeitherReadNorPacked)
{
    WriteProject();
    CreateFolders("server\\share");
    for (const std::string file : {"boat.emd", "boat.jps"})
        ASSERT_TRUE(CopyFileA(("Data\\Meshes\\" + file).c_str(), ("server\\share\\" + file).c_str(), FALSE));
    WriteTextFile("server\\share\\tone.wav", "tone");
    WriteTextFile(
        "Data\\Scenes\\Net.xml",
        "<Scene><SceneObjects><Node><Type val=\"Model\"/><Properties><FileName val=\"boat.emd\"/>"
        "<Path val=\"\\\\server\\share\\\"/></Properties></Node><Node><Type val=\"Sound\"/><Properties>"
        "<SFX val=\"//server/share/tone.wav\"/></Properties></Node></SceneObjects></Scene>");
    WriteTextFile("SaverData\\Net.ini", Ini("MyOut"));
    const TFolderAsDrive drive;
    ASSERT_TRUE(drive);

    EXPECT_EQ(RunBatch("/Net.xml -Net.ini"), 2u);
    const std::string log = ReadTextFile("Log.txt");
    for (const char* name : {"\\\\server\\share\\boat.emd", "//server/share/tone.wav"})
        EXPECT_TRUE(ContainsText(log, std::string("File outside the editor's folder, left out: ") + name))
            << name << "\n"
            << log;
    const TPackMembers pack = ReadPackOf(kOutput);
    EXPECT_TRUE(pack.contains("Data\\scene.xml"));
    for (const auto& [member, contents] : pack)
        EXPECT_FALSE(ContainsText(member, "server")) << member;

    TEditorUser user;
    user.Load("Net.xml");
    const std::string said = user.Answer("Warning!");
    EXPECT_TRUE(ContainsText(said, "boat.emd")) << said;
    EXPECT_TRUE(ContainsText(ReadTextFile("Log.txt"), "not read: \\\\server\\share\\boat.emd"));
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

// A loose sound is opened by the audio library, which took a network path as it stood: a real share, as Wine
// gives one, was played in the editor's Play. It plays nothing, and the log says why.
TEST(Publishing, TheEditorPlaysNoSoundFromANetworkShare)
{
    WriteProject();
    CreateFolders("Share");
    ASSERT_TRUE(WriteFileBytes("Share\\tone.wav", MakeSteadyWav(8000)));
    const TPrefixLink share("dosdevices/unc/server/share", "Share");
    ASSERT_TRUE(WaitUntil([] { return FileExists("\\\\server\\share\\tone.wav"); }));
    WriteTextFile(
        "Data\\Scenes\\Net.xml",
        "<Scene><SceneObjects><Node><Type val=\"Sound\"/><Properties><SFX val=\"//server/share/tone.wav\"/>"
        "<SND3D val=\"0\"/><Looped val=\"1\"/><Volume "
        "val=\"1\"/></Properties></Node></SceneObjects></Scene>");

    TEditorUser user;
    user.Load("Net.xml");
    user.Press(VK_F1);
    const TRecording recording;
    for (const TRecording::TRun& run : recording.Runs())
        EXPECT_NE(run.level, 8000) << run.frames << " frames";
    user.Press(VK_ESCAPE);
    EXPECT_TRUE(ContainsText(ReadTextFile("Log.txt"), "not read: //server/share/tone.wav"));
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

// A publish leaves the screensaver's settings beside it as settings.txt, and writes into work folders of its
// own inside the output folder: a screensaver of one of those names would overwrite the settings, or meet a
// work folder. Such a name is refused before anything is written, in any case and with the dots that Windows
// drops from a name's end; a name that only begins like one is taken. So are the names that Windows keeps
// for its devices, which failed with a message that named no cause.
TEST(Publishing, ASaverNamedAsAFileOrFolderOfThePublishIsRefused)
{
    WriteProject();
    const auto ini = [](const char* saver) {
        WriteTextFile("SaverData\\Named.ini",
                      Format("[EXPORT]\r\nOutDirectory=MyOut\r\nSaverFileName=%s\r\n", saver));
    };
    for (const char* saver :
         {"settings.txt", "SETTINGS.TXT", "Settings.txt.", "~publishing", "~Replaced", "~publishing 2",
          "~replaced 17..", "NUL", "com1.scr", "Aux", "NUL .scr", "conin$", "CONOUT$.scr"}) {
        DeleteFolderTree("SaverData\\MyOut");
        WriteTextFile(kOutput, "earlier");
        const std::vector<std::string> names = NamesIn("SaverData\\MyOut");
        ini(saver);
        EXPECT_EQ(RunBatch("/Green.xml -Named.ini"), 1u) << saver;
        const std::string log = ReadTextFile("Log.txt");
        EXPECT_TRUE(ContainsText(log, Format("SaverFileName cannot be \"%s\"", saver))) << saver << "\n"
                                                                                        << log;
        EXPECT_EQ(NamesIn("SaverData\\MyOut"), names) << saver;
        EXPECT_EQ(ReadTextFile(kOutput), "earlier") << saver;
    }

    ini("~publishing.scr");
    EXPECT_NE(RunBatch("/Green.xml -Named.ini"), 1u);
    EXPECT_TRUE(ReadPackOf("SaverData\\MyOut\\~publishing.scr").contains("Data\\scene.xml"));

    ini("Settings.txt");
    TEditorUser user;
    user.Load("Green.xml");
    user.Click("IDCP_Export");
    user.ChooseFile("Select Saver INI", "Named.ini");
    const std::string said = user.Answer("Error!");
    EXPECT_TRUE(ContainsText(said, "SaverFileName cannot be")) << said;
    EXPECT_TRUE(ReadPackOf("SaverData\\MyOut\\~publishing.scr").contains("Data\\scene.xml"));
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

// The resource update cannot write a program of 2 GB or more (under Wine it ends the editor), so such a
// pack is refused by its size before a byte of it is read: the earlier screensaver stays, and so does the
// scene in the editor. One picture that the format takes, and two that make a pack of more than 2 GB.
TEST(Publishing, APackTooLargeForTheProgramIsRefusedWithTheLimit)
{
    WriteProject();
    ASSERT_TRUE(WriteSparseFile("SaverData\\huge.jpg", 2047 * kMiB));
    ASSERT_TRUE(WriteSparseFile("SaverData\\half.jpg", 1100 * kMiB));
    WriteTextFile("SaverData\\Huge.ini", Ini("MyOut", "huge.jpg"));
    WriteTextFile("SaverData\\Halves.ini", Ini("MyOut", "half.jpg") + "Corner_ld=half.jpg\r\n");
    const std::vector<std::string> names = NamesIn("SaverData\\MyOut");
    constexpr char kLimit[] = "smaller than 2048.0 MB";

    for (const char* ini : {"Huge.ini", "Halves.ini"}) {
        EXPECT_EQ(RunBatch(Format("/Green.xml -%s", ini)), 1u) << ini;
        const std::string log = ReadTextFile("Log.txt");
        EXPECT_TRUE(ContainsText(log, kLimit)) << ini << "\n" << log;
        EXPECT_EQ(NamesIn("SaverData\\MyOut"), names) << ini;
        EXPECT_EQ(ReadTextFile(kOutput), "earlier") << ini;
    }

    TEditorUser user;
    user.Load("Green.xml");
    user.Create("Model");
    user.Click("IDCP_Export");
    user.ChooseFile("Select Saver INI", "Huge.ini");
    const std::string said = user.Answer("Error!");
    EXPECT_TRUE(ContainsText(said, kLimit)) << said;
    EXPECT_EQ(NamesIn("SaverData\\MyOut"), names);
    EXPECT_EQ(ReadTextFile(kOutput), "earlier");
    user.CloseUnsaved();

    for (const char* picture : {"SaverData\\huge.jpg", "SaverData\\half.jpg"})
        DeleteFileA(picture);
}

} // namespace
