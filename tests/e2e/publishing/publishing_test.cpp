#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/formats/byte_writer.h"
#include "engine/system/files.h"
#include "engine/system/media_pack.h"
#include "shell/resources/ids.h"
#include "tests/e2e/publishing/batch.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/e2e/support/held_program.h"
#include "tests/e2e/support/read_only.h"
#include "tests/e2e/support/registry.h"
#include "tests/e2e/support/sparse_file.h"
#include "tests/support/sound/capture.h"
#include "tests/support/sound/wav.h"
#include "tests/support/windows/pixels.h"

#include <algorithm>
#include <cstdio>
#include <random>
#include <shellapi.h>
#include <tuple>

namespace {

constexpr uint32_t kSkyColor = 0x20C040, kIconColor = 0xC02080;
constexpr char kOutput[] = "SaverData\\MyOut\\My.scr";

/// One square image, of up to 255 pixels a side.
Bytes SolidIcon(uint32_t rgb, uint16_t side = 32)
{
    const uint32_t maskBytes = side * side / 8;
    TByteWriter icon;
    icon.Write(std::array<uint16_t, 7>{0, 1, 1, uint16_t(side | side << 8), 0, 1, 32});
    icon.Write(std::array<uint32_t, 2>{uint32_t(sizeof(BITMAPINFOHEADER) + side * side * 4 + maskBytes), 22});
    icon.Write(BITMAPINFOHEADER{sizeof(BITMAPINFOHEADER), side, 2 * side, 1, 32});
    for (int i = 0; i < side * side; ++i)
        icon.Write(0xFF000000 | rgb);
    icon.Append(Bytes(maskBytes));
    return icon.Data();
}

/// The middle pixel of the icon that the shell shows for the program.
uint32_t IconColorOf(const char* program)
{
    HICON icon = nullptr;
    ICONINFO parts{};
    if (ExtractIconExA(program, 0, &icon, nullptr, 1) == 0 || !GetIconInfo(icon, &parts))
        return 0;
    const HDC dc = CreateCompatibleDC(nullptr);
    SelectObject(dc, parts.hbmColor);
    const COLORREF color = GetPixel(dc, 16, 16);
    DeleteDC(dc);
    return uint32_t(GetRValue(color) << 16 | GetGValue(color) << 8 | GetBValue(color));
}

/// Publishing settings that name no missing file.
std::string ProjectIni(const char* outDirectory)
{
    return Format("[EXPORT]\r\nOutDirectory=%s\r\nSaverFileName=My.scr\r\nIcon=my.ico\r\nSettings=my.txt\r\n"
                  "[DIALOG]\r\nscreen_settings=Bitmap/screen_settings.bmp\r\nLogo=Bitmap/Logo.bmp\r\n"
                  "Preview=Bitmap/Preview.bmp\r\n",
                  outDirectory);
}

/// A green sky and a steady tone.
void WriteProject()
{
    std::string sides;
    for (int side = 0; side < 6; ++side)
        sides += "<Side val=\"green.tga\"/>";
    WriteTextFile(
        "Data\\Scenes\\Green.xml",
        "<Scene><SceneObjects><Node><Type val=\"SkyBox\"/><Properties>" + sides +
            "</Properties></Node>"
            "<Node><Type val=\"Sound\"/><Properties><SFX val=\"Data\\Sound\\tone.wav\"/><SND3D val=\"0\"/>"
            "<Looped val=\"1\"/><Volume val=\"1\"/></Properties></Node></SceneObjects></Scene>");
    WriteSolidTga("Data\\Textures\\SkyBox\\green.tga", 0xFF000000 | kSkyColor);
    WriteTextFile("Data\\Sound\\tone.wav", AsText(MakeSteadyWav(8000)));
    WriteTextFile("SaverData\\my.ico", AsText(SolidIcon(kIconColor)));
    WriteTextFile("SaverData\\my.txt", "[settings]\r\nSFX=true\r\n");
    WriteTextFile("SaverData\\My.ini", ProjectIni("MyOut"));
    WriteTextFile("Data\\Bin\\Saver.scr", ReadTextFile(DistPath("Data/Bin/Saver.scr")));
    WriteTextFile(kOutput, "earlier");
}

/// The size of the disk that holds `folder`; 0 when it is not known.
uint64_t DiskSizeOf(const std::string& folder)
{
    ULARGE_INTEGER size{};
    return GetDiskFreeSpaceExA((folder + "\\").c_str(), nullptr, &size, nullptr) ? size.QuadPart : 0;
}

/// A file system of its own on `folder`, below the test's folder, of about that size. Wine starts the
/// machine's own programs too, and its drive Z: is the machine's root, so the Windows path leads into the
/// mount. Mounting needs the rights of the machine's administrator.
class TSmallDisk {
public:
    TSmallDisk(const std::string& folder, uint64_t bytes)
        : folder_(folder), size_((bytes + kPage - 1) / kPage * kPage)
    {
        CreateFolders(folder);
        // Wine gives no handle of such a program, so what it does is seen only by its effect.
        TProgram("/bin/mount", Format("-t tmpfs -o size=%llu tmpfs %s",
                                      static_cast<unsigned long long>(size_), MachinePath().c_str()));
        mounted_ = WaitUntil([&] { return DiskSizeOf(folder_) == size_; }, kMountSeconds);
    }
    TSmallDisk(const TSmallDisk&) = delete;
    ~TSmallDisk()
    {
        if (!mounted_)
            return;
        TProgram("/bin/umount", "--lazy " + MachinePath());
        EXPECT_TRUE(WaitUntil([&] { return DiskSizeOf(folder_) != size_; }, kMountSeconds)) << folder_;
    }

    explicit operator bool() const { return mounted_; }

private:
    static constexpr uint64_t kPage = 4096;
    static constexpr int kMountSeconds = 10;

    std::string MachinePath() const
    {
        std::string path = folder_;
        std::ranges::replace(path, '\\', '/');
        return path;
    }

    std::string folder_;
    uint64_t size_;
    bool mounted_ = false;
};

uint64_t SizeOf(const std::string& path);

std::string Noise(size_t size)
{
    std::mt19937 random(7);
    std::string noise(size, '\0');
    std::ranges::generate(noise, [&] { return char(random()); });
    return noise;
}

TEST(Publishing, ABatchRunMakesASaverThatPlaysAloneWithItsSoundAndIcon)
{
    WriteProject();
    ASSERT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << ReadTextFile("Log.txt");
    EXPECT_EQ(IconColorOf(kOutput), kIconColor);

    const std::string home = CurrentDirectory();
    ASSERT_TRUE(CopyFileToFolder(kOutput, "", "My.scr", "Elsewhere\\"));
    SetCurrentDirectoryA("Elsewhere");
    const TProgram saver(home + "\\Elsewhere\\My.scr", "/s");
    SetCurrentDirectoryA(home.c_str());

    EXPECT_TRUE(WaitUntil([] { return CountPixels(CaptureScreen(), kSkyColor) > 250'000; }));
    SaveScreenshot(CaptureScreen(), "published");
    EXPECT_TRUE(OutputSettlesAt(8000));
    PressKey(VK_ESCAPE);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

// A pack made before network paths were left out may hold a sound under such a name. The screensaver does
// not look for a network path in its pack either: it plays the scene, silent.
TEST(Publishing, ASaverFindsNoSoundUnderANetworkPathInItsPack)
{
    WriteProject();
    ASSERT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << ReadTextFile("Log.txt");
    TPackMembers pack = ReadPackOf(kOutput);
    const auto tone = pack.extract("Data\\Sound\\tone.wav");
    ASSERT_FALSE(tone.empty());
    for (const char* name : {"\\server\\share\\tone.wav", "server\\share\\tone.wav"})
        pack[name] = tone.mapped();
    constexpr std::string_view kNamed = "Data\\Sound\\tone.wav";
    std::string scene(AsText(pack["Data\\scene.xml"]));
    const size_t sound = scene.find(kNamed);
    ASSERT_NE(sound, std::string::npos);
    scene.replace(sound, kNamed.size(), "//server/share/tone.wav");
    pack["Data\\scene.xml"] = Bytes(AsBytes(scene).begin(), AsBytes(scene).end());

    const TProgram saver(CopyWithPack(kOutput, "Net.scr", MakePack(pack)), "/s");
    EXPECT_TRUE(WaitUntil([] { return CountPixels(CaptureScreen(), kSkyColor) > 250'000; }));
    const TRecording recording;
    for (const TRecording::TRun& run : recording.Runs())
        EXPECT_NE(run.level, 8000) << run.frames << " frames";
    PressKey(VK_ESCAPE);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

TEST(Publishing, AFailedBatchRunLogsWhyAndLeavesTheEarlierOutput)
{
    WriteProject();
    WriteTextFile("SaverData\\Bad.ini", "[EXPORT]\r\nOutDirectory=\r\n");
    for (const auto& [arguments, complaint] :
         {std::pair{"/Absent.xml -My.ini", "\\Absent.xml could not be loaded"},
          std::pair{"/Green.xml -Bad.ini", "OutDirectory"}}) {
        EXPECT_EQ(RunBatch(arguments), 1u) << arguments;
        EXPECT_TRUE(ContainsText(ReadTextFile("Log.txt"), complaint)) << arguments;
        EXPECT_EQ(ReadTextFile(kOutput), "earlier");
    }
}

// The new screensaver does not fit on the disk of the output folder: the user is told so, and the earlier one
// is still there as it was, with nothing beside it.
TEST(Publishing, APublishThatFindsTheDiskFullSaysSoAndKeepsTheEarlierScreensaver)
{
    WriteProject();
    const uint64_t saverSize = ReadFileBytes(DistPath("Data/Bin/Saver.scr")).value_or(Bytes()).size();
    const TSmallDisk disk("SaverData\\Small", 3 * saverSize);
    if (!disk)
        GTEST_SKIP() << "No file system of a fixed size could be mounted here: that needs root.";
    const std::string keys = ProjectIni("Small");
    WriteTextFile("SaverData\\Fits.ini", keys);
    WriteTextFile("SaverData\\Overflows.ini", keys + "[LOADER]\r\nLoader=big.jpg\r\n");
    WriteTextFile("SaverData\\big.jpg", Noise(4 * saverSize));

    TEditorUser user;
    user.Load("Green.xml");
    user.Click("IDCP_Export");
    user.ChooseFile("Select Saver INI", "Fits.ini");
    const std::optional<Bytes> earlier = ReadFileBytes("SaverData\\Small\\My.scr");
    ASSERT_TRUE(ReadPackOf("SaverData\\Small\\My.scr").contains("Data\\scene.xml"));
    const std::vector<std::string> names = NamesIn("SaverData\\Small");

    user.Click("IDCP_Export");
    user.ChooseFile("Select Saver INI", "Overflows.ini");
    const std::string said = user.Answer("Error!");
    EXPECT_TRUE(ContainsText(said, "disk is full")) << said;
    // The room that the new files need beside the earlier ones, which the disk had.
    double megabytes = 0;
    const size_t need = said.find("need ");
    ASSERT_TRUE(need != said.npos && std::sscanf(said.c_str() + need, "need %lf MB", &megabytes) == 1)
        << said;
    const double newFiles = double(saverSize + 4 * saverSize) / (1024 * 1024);
    EXPECT_TRUE(megabytes >= newFiles && megabytes < newFiles + 1) << said;
    EXPECT_TRUE(ReadFileBytes("SaverData\\Small\\My.scr") == earlier);
    EXPECT_EQ(NamesIn("SaverData\\Small"), names);
}

// The disk has room for the program and its pack, but not for the icon and the program's layout besides: that
// disk is full too. The folders that the publish made on the way to its output folder go with it.
TEST(Publishing, ADiskFullByLessThanTheIconIsNamedAsFullAndKeepsNoFolderOfThePublish)
{
    WriteProject();
    // A large icon, so that the program and its pack alone fit with room to spare.
    WriteTextFile("SaverData\\my.ico", AsText(SolidIcon(kIconColor, 64)));
    ASSERT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << ReadTextFile("Log.txt");
    const uint64_t stored = SizeOf(kOutput), settings = SizeOf("SaverData\\my.txt");
    const uint64_t programAndPack =
        SizeOf("Data\\Bin\\Saver.scr") +
        ReadResourceOf(kOutput, kMediaResourceType, kMediaResourceId).value_or(Bytes()).size();
    constexpr uint64_t kPage = 4096;
    const auto pages = [](uint64_t bytes) { return (bytes + kPage - 1) / kPage * kPage; };
    // One page short of the settings and the complete screensaver.
    const uint64_t room = pages(settings) + pages(stored) - kPage;
    ASSERT_GT(room, pages(settings) + pages(programAndPack) + kPage) << stored << " " << programAndPack;

    const TSmallDisk disk("SaverData\\Small", room);
    if (!disk)
        GTEST_SKIP() << "No file system of a fixed size could be mounted here: that needs root.";
    WriteTextFile("SaverData\\Nested.ini", ProjectIni("Small\\A\\B"));
    EXPECT_EQ(RunBatch("/Green.xml -Nested.ini"), 1u);
    const std::string log = ReadTextFile("Log.txt");
    EXPECT_TRUE(ContainsText(log, "disk is full")) << log;
    EXPECT_EQ(NamesIn("SaverData\\Small"), std::vector<std::string>{});
}

// A script must be able to tell a screensaver that lacks a file from a complete one.
TEST(Publishing, ABatchRunThatLeavesFilesOutEndsWithACodeOfItsOwn)
{
    WriteProject();
    DeleteFileA("Data\\Textures\\SkyBox\\green.tga");
    DeleteFileA("Log.txt");
    EXPECT_EQ(RunBatch("/Green.xml -My.ini"), 2u);
    const std::string log = ReadTextFile("Log.txt");
    EXPECT_TRUE(ContainsText(log, "Missing file, left out: ") && ContainsText(log, "green.tga")) << log;
    EXPECT_TRUE(ReadPackOf(kOutput).contains("Data\\Sound\\tone.wav"));
}

// What the screensaver could not play would be left out of it in silence: a terrain whose grid is refused,
// and a mesh and a clip whose bytes are none. The batch run names them and ends as it does for missing files,
// and the screensaver plays without them and asks nothing.
TEST(Publishing, ABatchRunNamesTheDamagedFilesAndRefusedNodesThatItLeavesOut)
{
    WriteProject();
    WriteTextFile("Data\\Meshes\\junk.emd", "no mesh");
    WriteTextFile("Data\\Meshes\\junk.esa", "no clip");
    WriteTextFile(
        "Data\\Meshes\\junk.eap",
        "<AnimGraph><StartNode val=\"Idle\"/><AnimNode><Name val=\"Idle\"/><AnimSequence val=\"0\"/>"
        "</AnimNode><AnimSequence><Name val=\"junk.esa\"/><Path val=\"\\Data\\Meshes\\\"/>"
        "</AnimSequence></AnimGraph>");
    WriteTextFile("Data\\Meshes\\broken.eap", "\x89PNG\r\n no graph");
    const std::string green = ReadTextFile("Data\\Scenes\\Green.xml");
    const struct {
        const char* nodes;
        std::vector<const char*> logged;
    } cases[] = {
        {"<Node><Name val=\"hill\"/><Type val=\"Terrain\"/><Properties><NumX "
         "val=\"100000\"/></Properties></Node>",
         {"Left out of the screensaver: The Terrain node \"hill\": its grid of 100000 x 18"}},
        {"<Node><Name val=\"junk\"/><Type val=\"Model\"/><Properties><FileName val=\"junk.emd\"/>"
         "<Path val=\"Data/Meshes/\"/><AnimGraphName val=\"junk.eap\"/></Properties></Node>"
         "<Node><Name val=\"odd\"/><Type val=\"Model\"/><Properties><FileName val=\"junk.emd\"/>"
         "<Path val=\"Data/Meshes/\"/><AnimGraphName val=\"broken.eap\"/></Properties></Node>",
         {"Damaged file, left out: ", "junk.emd\r\n", "junk.esa\r\n", "broken.eap\r\n"}},
    };
    for (const auto& [nodes, logged] : cases) {
        SCOPED_TRACE(nodes);
        std::string scene = green;
        WriteTextFile("Data\\Scenes\\Green.xml", scene.insert(scene.find("</SceneObjects>"), nodes));
        DeleteFileA("Log.txt");
        EXPECT_EQ(RunBatch("/Green.xml -My.ini"), 2u);
        const std::string log = ReadTextFile("Log.txt");
        for (const char* said : logged)
            EXPECT_TRUE(ContainsText(log, said)) << said << " in\n" << log;
    }
    const TPackMembers pack = ReadPackOf(kOutput);
    EXPECT_FALSE(pack.contains("Data\\Meshes\\junk.emd") || pack.contains("Data\\Meshes\\junk.esa") ||
                 pack.contains("Data\\Meshes\\broken.eap"));
    EXPECT_TRUE(pack.contains("Data\\Meshes\\junk.eap") && pack.contains("Data\\Sound\\tone.wav"));

    const TProgram saver(CurrentDirectory() + "\\" + kOutput, "/s");
    EXPECT_TRUE(WaitUntil([] { return CountPixels(CaptureScreen(), kSkyColor) > 250'000; }));
    SaveScreenshot(CaptureScreen(), "without-damaged-files");
    EXPECT_FALSE(saver.Window("#32770")) << "a box that nobody answers";
    PressKey(VK_ESCAPE);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

// Each shipped scene and its settings file, as they are: the editor loads and publishes it without a word of
// complaint, and the pack takes the shell's pictures and texts from where the settings file names them.
TEST(Publishing, TheShippedScenesPublishAsTheyAre)
{
    WriteTextFile("Data\\Bin\\Saver.scr", ReadTextFile(DistPath("Data/Bin/Saver.scr")));
    std::vector<std::pair<std::string, std::string>> shellFiles = {
        {"Data\\Notification\\Loader.jpg", "Notification\\Loader.jpg"},
        {"Data\\Bitmap\\Preview.bmp", "Bitmap\\Preview.bmp"},
        {"Data\\Bitmap\\Logo.bmp", "Bitmap\\Logo.bmp"},
        {"Data\\Bitmap\\screen_settings.bmp", "Bitmap\\screen_settings.bmp"},
        {"Data\\cfg\\Text.txt", "cfg\\Text.txt"},
        {"Data\\cfg\\settings.txt", "cfg\\settings.txt"}};
    for (const char* corner : {"ld", "lu", "rd", "ru"})
        shellFiles.emplace_back(Format("Data\\Notification\\loader_%s.tga", corner),
                                Format("Notification\\4loader_%s.tga", corner));
    for (const char* glyph : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "A", "M", "P", "dot", "ddot"})
        shellFiles.emplace_back(Format("Data\\Digits\\digit_%s.jpg", glyph),
                                Format("Digits\\digit_%s.jpg", glyph));

    for (const char* scene : {"Lighthouse", "Lagoon"}) {
        SCOPED_TRACE(scene);
        ASSERT_EQ(RunBatch(Format("/%s.xml -%s.ini", scene, scene).c_str()), 0u);
        // Whatever is said between the device's creation and the result is a complaint.
        const std::string log = ReadTextFile("Log.txt");
        const size_t device = log.find("Creating D3DDevice successfull"), published = log.find("Published ");
        ASSERT_LT(device, published) << log;
        const size_t next = log.find('\n', device) + 1;
        EXPECT_EQ(log.substr(next, published - next).find_first_not_of(" \r\n"), std::string::npos) << log;

        const TPackMembers pack = ReadPackOf(Format("SaverData\\%sOut\\%s.scr", scene, scene));
        const auto played = pack.find("Data\\scene.xml");
        EXPECT_TRUE(played != pack.end() &&
                    played->second == ReadFileBytes(Format("Data\\Scenes\\%s.xml", scene)));
        for (const auto& [member, source] : shellFiles) {
            const auto found = pack.find(member);
            EXPECT_TRUE(found != pack.end() && found->second == ReadFileBytes("SaverData\\" + source))
                << member;
        }
    }
}

TEST(Publishing, TheButtonPublishesTheOpenScene)
{
    WriteProject();
    TEditorUser user;
    user.Load("Green.xml");
    user.Click("IDCP_Export");
    user.ChooseFile("Select Saver INI", "My.ini");
    EXPECT_TRUE(ReadPackOf(kOutput).contains("Data\\Sound\\tone.wav"));
}

// Folders of the user's that have the names of a publish's work folders are the user's: a publish that fails
// leaves them as they were.
TEST(Publishing, AFailedPublishKeepsTheUsersFoldersOfItsWorkFoldersNames)
{
    WriteProject();
    for (const char* folder : {"~publishing", "~replaced"})
        WriteTextFile(Format("SaverData\\MyOut\\%s\\mine.txt", folder), folder);
    WriteTextFile("Data\\Bin\\Saver.scr", "no program, so that the resources cannot be stored");
    const std::vector<std::string> names = NamesIn("SaverData\\MyOut");
    ASSERT_TRUE(std::ranges::includes(names, std::vector<std::string>{"My.scr", "~publishing", "~replaced"}));
    EXPECT_EQ(RunBatch("/Green.xml -My.ini"), 1u);
    EXPECT_EQ(NamesIn("SaverData\\MyOut"), names);
    for (const char* folder : {"~publishing", "~replaced"})
        EXPECT_EQ(ReadTextFile(Format("SaverData\\MyOut\\%s\\mine.txt", folder)), folder);
    EXPECT_EQ(ReadTextFile(kOutput), "earlier");
}

// The screensaver of the last publish still runs, so its file cannot be deleted yet. Publishing goes on all
// the same, leaves one folder of what it could not delete, and once the screensaver has ended leaves nothing.
TEST(Publishing, AScreensaverOfTheLastPublishThatStillRunsStopsNoPublish)
{
    WriteProject();
    ASSERT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << ReadTextFile("Log.txt");
    const TProgram saver(CurrentDirectory() + "\\" + kOutput, "/c");
    const HWND settings = saver.WaitForDialog("Veilsaver Settings");
    ASSERT_TRUE(settings);
    // The folder that holds it stays marked, and is never taken for an earlier file of the next publish.
    for (int run = 1; run <= 3; ++run) {
        EXPECT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << run << ReadTextFile("Log.txt");
        EXPECT_EQ(NamesIn("SaverData\\MyOut"),
                  (std::vector<std::string>{"My.scr", "settings.txt", "~replaced"}))
            << run;
        EXPECT_EQ(NamesIn("SaverData\\MyOut\\~replaced"),
                  (std::vector<std::string>{"My.scr", "~still in use.txt"}))
            << run;
        EXPECT_TRUE(ReadPackOf(kOutput).contains("Data\\scene.xml")) << run;
    }
    ASSERT_TRUE(saver.Running()) << "the file was in use throughout";
    ClickControl(settings, IDC_CANCEL);
    ASSERT_TRUE(saver.WaitForExit());
    EXPECT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << ReadTextFile("Log.txt");
    EXPECT_EQ(NamesIn("SaverData\\MyOut"), (std::vector<std::string>{"My.scr", "settings.txt"}));
}

uint64_t SizeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)
               ? uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow
               : 0;
}

// Read-only sources, and a read-only earlier screensaver: what a publish makes can be written, and the next
// one replaces it as any other file, leaving nothing beside it.
TEST(Publishing, ReadOnlyFilesAreReplacedAndNoneIsMade)
{
    WriteProject();
    const TReadOnlyFiles sources({"Data\\Bin\\Saver.scr", "SaverData\\my.txt", kOutput});
    for (int run = 1; run <= 2; ++run) {
        EXPECT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << run << ReadTextFile("Log.txt");
        EXPECT_EQ(NamesIn("SaverData\\MyOut"), (std::vector<std::string>{"My.scr", "settings.txt"})) << run;
        for (const char* made : {kOutput, "SaverData\\MyOut\\settings.txt"})
            EXPECT_FALSE(IsReadOnlyFile(made)) << run << " " << made;
    }
    EXPECT_TRUE(ReadPackOf(kOutput).contains("Data\\scene.xml"));
}

TEST(Publishing, AnExportOfReadOnlyFilesIsWritableAndTheNextReplacesIt)
{
    WriteProject();
    const TReadOnlyFiles sources({"Data\\Sound\\tone.wav", "Data\\Scenes\\Green.xml"});
    TEditorUser user;
    user.Load("Green.xml");
    for (int run = 1; run <= 2; ++run) {
        user.Click("IDCP_ExportData");
        EXPECT_EQ(NamesIn("Out"), std::vector<std::string>{"Data"}) << run;
        for (const char* made : {"Out\\Data\\Sound\\tone.wav", "Out\\Data\\Scenes\\Green.xml"}) {
            EXPECT_TRUE(FileExists(made)) << run << " " << made;
            EXPECT_FALSE(IsReadOnlyFile(made)) << run << " " << made;
        }
    }
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

bool IsFolder(const std::string& path)
{
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

/// A batch publish of Green.xml with `ini`, held still at the first file that it copies, which it does only
/// once it has the output folder and its work folder in it.
class THeldPublish : public THeldProgram {
public:
    explicit THeldPublish(const char* ini)
        : THeldProgram(DistPath("scene-editor.exe"), Format("/Green.xml -%s", ini), "CopyFileA")
    {
    }
};

/// Settings whose loading picture, and so the pack, tells the screensaver that they made.
void WriteMarkedIni(const char* ini, const char* mark)
{
    WriteTextFile(Format("SaverData\\%s.jpg", mark), mark);
    WriteTextFile(Format("SaverData\\%s", ini),
                  ProjectIni("MyOut") + Format("[LOADER]\r\nLoader=%s.jpg\r\n", mark));
}

std::string LoaderOf(const std::string& saver)
{
    const TPackMembers pack = ReadPackOf(saver);
    const auto loader = pack.find("Data\\Notification\\Loader.jpg");
    return loader == pack.end() ? "" : std::string(AsText(loader->second));
}

// A publish into a folder that another is writing into at that moment, in batch mode or from the editor, is
// refused and says why; the other goes on as though it were alone. Each keeps a log of its own.
TEST(Publishing, APublishIntoAFolderThatAnotherIsWritingIsRefusedWithTheCause)
{
    DeleteFolderTree(CurrentDirectory() + "\\SaverData\\MyOut"); // which may hold a work folder's name
    WriteProject();
    WriteMarkedIni("First.ini", "first");
    for (const char* log : {"Log.txt", "Log 2.txt"})
        DeleteFileA(log);
    THeldPublish first("First.ini");
    ASSERT_TRUE(first.WaitUntilHeld()) << ReadTextFile("Log.txt");
    ASSERT_TRUE(IsFolder("SaverData\\MyOut\\~publishing")) << "held before it had the folder";

    const TProgram second(DistPath("scene-editor.exe"), "/Green.xml -My.ini");
    const std::optional<DWORD> code = second.WaitForExit();
    const std::string logged = ReadTextFile("Log 2.txt");
    std::string said;
    {
        TEditorUser user;
        user.Load("Green.xml");
        user.Click("IDCP_Export");
        user.ChooseFile("Select Saver INI", "My.ini");
        EXPECT_TRUE(user.Program.WaitForDialog("Error!"));
        SaveScreenshot(CaptureScreen(), "busy_folder");
        said = user.Answer("Error!");
        user.Close();
        EXPECT_EQ(user.Program.WaitForExit(), 0u);
    }
    EXPECT_EQ(code, 1u) << logged;
    EXPECT_TRUE(ContainsText(logged, "Another publish")) << logged;
    EXPECT_TRUE(ContainsText(said, "Another publish")) << said;

    first.Release();
    EXPECT_EQ(first.Program().WaitForExit(), 0u) << ReadTextFile("Log.txt");
    EXPECT_TRUE(ContainsText(ReadTextFile("Log.txt"), "Published ")) << ReadTextFile("Log.txt");
    EXPECT_EQ(NamesIn("SaverData\\MyOut"), (std::vector<std::string>{"My.scr", "settings.txt"}));
    EXPECT_TRUE(LoaderOf(kOutput) == "first") << "the screensaver is not the first publish's";
}

// The hold on the folder ends with its program, however that ends: the next publish takes the folder, and
// replaces what the ended one left behind.
TEST(Publishing, APublishWhoseProgramEndsHalfWayLeavesTheFolderToTheNext)
{
    DeleteFolderTree(CurrentDirectory() + "\\SaverData\\MyOut");
    WriteProject();
    WriteMarkedIni("First.ini", "first");
    {
        THeldPublish ended("First.ini");
        ASSERT_TRUE(ended.WaitUntilHeld()) << ReadTextFile("Log.txt");
        ended.End();
    }
    ASSERT_TRUE(IsFolder("SaverData\\MyOut\\~publishing"));
    EXPECT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << ReadTextFile("Log.txt");
    EXPECT_EQ(NamesIn("SaverData\\MyOut"), (std::vector<std::string>{"My.scr", "settings.txt"}));
    EXPECT_TRUE(LoaderOf(kOutput) != "first") << "the screensaver is the ended publish's";
}

// A batch run beside an editor that is open in the same folder writes a log of its own, and the editor's
// stays whole.
TEST(Publishing, ABatchRunBesideTheOpenEditorWritesALogOfItsOwn)
{
    WriteProject();
    DeleteFileA("Log 2.txt");
    TEditorUser user;
    user.Load("Green.xml");
    EXPECT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << ReadTextFile("Log 2.txt");
    EXPECT_TRUE(ContainsText(ReadTextFile("Log 2.txt"), "Published ")) << ReadTextFile("Log 2.txt");
    user.Load("Green.xml");
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    const std::string log = ReadTextFile("Log.txt");
    EXPECT_TRUE(log.starts_with("Log started") && log.ends_with("Log finished\r\n")) << log;
    EXPECT_EQ(log.find('\0'), log.npos) << log;
    EXPECT_FALSE(ContainsText(log, "Published ")) << log;
}

// A 32-bit editor has no room for a pack of 512 MB, which it holds whole while the resource update copies it:
// the publish says so, and nothing is lost, neither the earlier screensaver nor the scene in the editor.
// Files of a few hundred MB it publishes.
TEST(Publishing, APublishWithoutTheMemoryForItsFilesSaysSoAndLosesNothing)
{
    if constexpr (sizeof(void*) == 8)
        GTEST_SKIP() << "A 64-bit editor has the memory.";
    WriteProject();
    constexpr uint64_t kMiB = 1024 * 1024;
    // One picture that does not fit into memory whole, and one that does but leaves no room to store it.
    ASSERT_TRUE(WriteSparseFile("SaverData\\huge.jpg", 1536 * kMiB));
    ASSERT_TRUE(WriteSparseFile("SaverData\\large.jpg", 512 * kMiB));
    for (const char* picture : {"huge", "large"})
        WriteTextFile(Format("SaverData\\%s.ini", picture),
                      ProjectIni("MyOut") + Format("[LOADER]\r\nLoader=%s.jpg\r\n", picture));
    // Both, which together pass what a 32-bit program can hold in one block at all, and what any program can
    // carry: that is said first.
    WriteTextFile("SaverData\\both.ini",
                  ProjectIni("MyOut") + "[LOADER]\r\nLoader=huge.jpg\r\nCorner_ld=large.jpg\r\n");
    const std::vector<std::string> names = NamesIn("SaverData\\MyOut");
    for (const auto& [ini, complaint] :
         {std::pair{"huge.ini", "not enough memory"}, std::pair{"large.ini", "not enough memory"},
          std::pair{"both.ini", "smaller than 2048.0 MB"}}) {
        EXPECT_EQ(RunBatch(Format("/Green.xml -%s", ini).c_str()), 1u) << ini;
        EXPECT_TRUE(ContainsText(ReadTextFile("Log.txt"), complaint)) << ReadTextFile("Log.txt");
        EXPECT_EQ(NamesIn("SaverData\\MyOut"), names);
        EXPECT_EQ(ReadTextFile(kOutput), "earlier");
    }
    {
        TEditorUser user;
        user.Load("Green.xml");
        user.Create("Model");
        user.Click("IDCP_Export");
        user.ChooseFile("Select Saver INI", "large.ini");
        const std::string said = user.Answer("Error!");
        EXPECT_TRUE(ContainsText(said, "not enough memory")) << said;
        EXPECT_EQ(NamesIn("SaverData\\MyOut"), names);
        EXPECT_EQ(ReadTextFile(kOutput), "earlier");
        user.CloseUnsaved();
    }
    DeleteFileA("SaverData\\huge.jpg");
    DeleteFileA("SaverData\\large.jpg");

    // The sizes that once ended the program, each on its own.
    ASSERT_TRUE(WriteSparseFile("SaverData\\big.txt", 150 * kMiB));
    ASSERT_TRUE(WriteSparseFile("SaverData\\big.jpg", 300 * kMiB));
    const std::string keys = ProjectIni("MyOut");
    std::string bigSettings = keys;
    bigSettings.replace(bigSettings.find("my.txt"), 6, "big.txt");
    WriteTextFile("SaverData\\BigSettings.ini", bigSettings);
    WriteTextFile("SaverData\\BigPicture.ini", keys + "[LOADER]\r\nLoader=big.jpg\r\n");
    for (const auto& [ini, settingsSize, packSize] :
         {std::tuple{"BigSettings.ini", 150 * kMiB, 150 * kMiB},
          std::tuple{"BigPicture.ini", SizeOf("SaverData\\my.txt"), 300 * kMiB}}) {
        EXPECT_EQ(RunBatch(Format("/Green.xml -%s", ini).c_str()), 0u) << ReadTextFile("Log.txt");
        EXPECT_EQ(SizeOf("SaverData\\MyOut\\settings.txt"), settingsSize) << ini;
        EXPECT_GT(SizeOf(kOutput), packSize) << ini;
    }
    for (const char* path : {"SaverData\\big.txt", "SaverData\\big.jpg", kOutput})
        DeleteFileA(path);
}

// A batch job has nobody at it: the user's windows keep the activation and the keys while it runs and after.
TEST(Publishing, ABatchRunBesideTheOpenEditorLeavesItsKeysToIt)
{
    WriteProject();
    TEditorUser user;
    user.Create("Model");
    ASSERT_TRUE(user.ShowsCreatedModel("beside_created"));
    const TImage solid = user.Look("beside_solid");

    ASSERT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << ReadTextFile("Log.txt");
    EXPECT_EQ(GetForegroundWindow(), user.Window);
    user.Press(VK_F9);
    EXPECT_GT(CountDifferentPixels(user.Look("beside_wireframe"), solid), 1000) << "F9 drew no wireframe";
    user.Press(VK_F9);
    user.Press(VK_DELETE);
    EXPECT_FALSE(user.ShowsCreatedModel("beside_deleted")) << "Delete left the model";
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

// Nor does it take the activation, or the display, from a screensaver that is running; and the full-screen
// mode in "video.ini" is the user's, which it does not turn into its own windowed one.
TEST(Publishing, ABatchRunLeavesARunningScreensaverAndTheDisplayModeAlone)
{
    WriteProject();
    ASSERT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << ReadTextFile("Log.txt");
    const std::string home = CurrentDirectory();
    ASSERT_TRUE(CopyFileToFolder(kOutput, "", "My.scr", "Elsewhere\\"));
    SetCurrentDirectoryA("Elsewhere");
    const TProgram saver(home + "\\Elsewhere\\My.scr", "/s");
    SetCurrentDirectoryA(home.c_str());
    ASSERT_TRUE(WaitUntil([] { return CountPixels(CaptureScreen(), kSkyColor) > 250'000; }));

    constexpr char kFullScreen[] = "FullScreen=1\r\nWidth=800\r\nHeigth=600\r\nBitCount=32\r\n";
    WriteTextFile("video.ini", kFullScreen);
    EXPECT_EQ(RunBatch("/Green.xml -My.ini"), 0u) << ReadTextFile("Log.txt");
    EXPECT_TRUE(saver.Running()) << "the batch run ended the screensaver";
    EXPECT_GT(CountPixels(CaptureScreen(), kSkyColor), 250'000);
    SaveScreenshot(CaptureScreen(), "saver_after_batch");
    EXPECT_TRUE(ReadTextFile("video.ini").starts_with("FullScreen=1\r\n")) << ReadTextFile("video.ini");
    PressKey(VK_ESCAPE);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

/// Waits until the program ends, closing each box that it shows meanwhile; their titles and texts, one a
/// line.
std::string BoxesUntilItEnds(const TProgram& program)
{
    std::string boxes;
    EXPECT_TRUE(WaitUntil([&] {
        if (const HWND box = program.Window("#32770")) {
            boxes += WindowText(box) + ": " + WindowText(GetDlgItem(box, 0xFFFF)) + "\n";
            PostMessageA(box, WM_CLOSE, 0, 0);
        }
        return !program.Running();
    }));
    return boxes;
}

/// Files held open for writing, as a program writing its log holds it, for as long as it lives.
class TFilesInUse {
public:
    explicit TFilesInUse(const std::vector<std::string>& paths)
    {
        for (const std::string& path : paths)
            handles_.push_back(CreateFileA(path.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr,
                                           CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr));
    }
    TFilesInUse(const TFilesInUse&) = delete;
    ~TFilesInUse()
    {
        for (const HANDLE handle : handles_)
            CloseHandle(handle);
    }

private:
    std::vector<HANDLE> handles_;
};

std::vector<std::string> LogNames()
{
    std::vector<std::string> names{"Log.txt"};
    for (int number = 2; number <= 9; ++number)
        names.push_back(Format("Log %i.txt", number));
    return names;
}

/// "Log.txt" made a folder, which no log can be written to, for as long as it lives.
class TLogFolder {
public:
    TLogFolder() { EXPECT_TRUE(DeleteFileA("Log.txt") && CreateDirectoryA("Log.txt", nullptr)); }
    TLogFolder(const TLogFolder&) = delete;
    ~TLogFolder() { RemoveDirectoryA("Log.txt"); }
};

// Nobody is there to close a box for a batch run: one whose log cannot be made publishes without it, and ends
// by itself with its code. The editor, which has a user, says so in a box and goes on.
TEST(Publishing, ABatchRunWhoseLogCannotBeMadeShowsNoBoxAndPublishes)
{
    WriteProject();
    for (const std::string& name : LogNames())
        DeleteFileA(name.c_str());
    for (const bool folder : {true, false}) {
        const char* taken = folder ? "Log.txt a folder" : "every log's name in use";
        WriteTextFile(kOutput, "earlier");
        WriteTextFile("Log.txt", "");
        const std::optional<TLogFolder> logFolder =
            folder ? std::optional<TLogFolder>(std::in_place) : std::nullopt;
        const TFilesInUse inUse(folder ? std::vector<std::string>{} : LogNames());
        const TProgram batch(DistPath("scene-editor.exe"), "/Green.xml -My.ini");
        EXPECT_EQ(BoxesUntilItEnds(batch), "") << taken;
        EXPECT_EQ(batch.WaitForExit(0), 0u) << taken;
        EXPECT_TRUE(ReadPackOf(kOutput).contains("Data\\scene.xml")) << taken;
    }
    for (const std::string& name : LogNames())
        DeleteFileA(name.c_str());

    WriteTextFile("Log.txt", "");
    const TLogFolder logFolder;
    const TProgram editor(DistPath("scene-editor.exe"));
    const HWND box = editor.WaitForDialog("Cant create log  file");
    ASSERT_TRUE(box) << "the editor told its user nothing";
    PostMessageA(box, WM_CLOSE, 0, 0);
    // Closed only once its loop runs, after the box.
    ASSERT_TRUE(editor.WaitForWindow("Brimwork"));
    PostMessageA(editor.Window("Brimwork"), WM_CLOSE, 0, 0);
    EXPECT_EQ(editor.WaitForExit(), 0u);
}

// Without a device the editor tells its user and ends; a batch run, which has none, only logs it.
TEST(SceneEditor, WithoutADeviceItSaysSoAndEnds)
{
    WriteProject();
    const std::string key = "Software\\Wine\\AppDefaults\\scene-editor.exe\\Direct3D";
    WriteRegistryText(HKEY_CURRENT_USER, key, "renderer", "no3d");
    constexpr char kNoDevice[] = "no Direct3D device";
    for (const char* arguments : {"", "/Green.xml -My.ini"}) {
        const TProgram editor(DistPath("scene-editor.exe"), arguments);
        const std::string boxes = BoxesUntilItEnds(editor);
        EXPECT_EQ(editor.WaitForExit(0), 1u) << arguments;
        if (*arguments == '\0')
            EXPECT_TRUE(ContainsText(boxes, kNoDevice)) << boxes;
        else
            EXPECT_EQ(boxes, "") << arguments;
        EXPECT_TRUE(ContainsText(ReadTextFile("Log.txt"), kNoDevice)) << arguments << ReadTextFile("Log.txt");
    }
    ResetRegistryKey(key);
}

} // namespace
