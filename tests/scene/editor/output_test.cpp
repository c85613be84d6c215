// Publishing, export and the cube map.
#include "engine/base/log.h"
#include "engine/render/texture_manager.h"
#include "engine/system/files.h"
#include "engine/system/media_pack.h"
#include "scene/editor/publish/output_folder.h"
#include "tests/e2e/support/program.h"
#include "tests/scene/editor/editor_test.h"

#include <algorithm>
#include <array>
#include <thread>

namespace {

// Runs publishing, export and cube map capture on real files under the current directory and reads
// the results back from disk. The EditorOutput fixture saves a small scene with two sounds and an
// animated texture. Publish then writes an INI and runs the job, and Member looks into the media
// resource of the program that comes out. The OutputFolder fixture leaves the editor out and
// drives TOutputFolder directly, with open file handles that make chosen moves fail. Most paths
// are relative, so the current directory has to stay the same while a test runs.
void WriteFile(const std::string& path, std::string_view contents)
{
    CreateFolders(FolderOf(path));
    // ASSERT_TRUE returns from this helper alone, so the calling test records the failure and runs
    // on. It also needs the function to return void.
    ASSERT_TRUE(WriteFileBytes(path, AsBytes(contents))) << path;
}

class EditorOutput : public TEditorTest {
protected:
    void SetUp() override
    {
        TEditorTest::SetUp();
        CreateFolders("Data\\Bin");
        // The media is added to this program as a resource and read back from it, so it has to be
        // a real one. Other tests delete or overwrite it, which touches the copy and not the built
        // program.
        ASSERT_TRUE(CopyFileA(DistPath("Data/Bin/Saver.scr").c_str(), "Data\\Bin\\Saver.scr", FALSE));
        WriteFile("Data\\Sound\\bell.wav", "bell");
        WriteFile("Data\\Sound\\tune.wav", "tune");
        WriteFile("Data\\Textures\\blink.ifl", "frame.tga 1\r\n");
        WriteSolidTga("Data\\Textures\\frame.tga", 0xFF00FF00);

        AddModel("model", {});
        Load("Sound", "bell", Val("SFX", "Data\\Sound\\bell.wav"));
        // Written with forward slashes, while the tests look for Data\Sound\tune.wav, so both
        // spellings have to lead to one file.
        Load("Music", "tune", Val("Loop", "Data/Sound/tune.wav"));
        // No node added here names this texture, so the saved scene does not lead to it. Tests
        // that find blink.ifl and its frame in the output cover files that are merely loaded.
        g_TextureManager.Load("blink.ifl", "Data/Textures/");
        Save();
    }

    static void Save()
    {
        ASSERT_TRUE(g_SceneManager.SaveScene(CurrentDirectory() + "\\Data\\Scenes\\Test.xml"));
    }

    // Takes one "Key=value" line or nothing. Publish("OutDirectory=CFG") writes "[EXPORT]", then
    // that line; an empty argument leaves the section without keys, so the defaults apply and the
    // result lands in SaverData\OUT, where Member looks.
    static TOutputResult Publish(const std::string& exportKeys)
    {
        WriteFile("SaverData\\test.ini", "[EXPORT]\r\n" + exportKeys + "\r\n");
        return g_SceneManager.PublishSaver(CurrentDirectory() + "\\SaverData\\test.ini");
    }

    /// Empty for a member that the pack lacks.
    static Bytes Member(const std::string& name)
    {
        // Read anew from disk at each call, so the answer comes from the published program and not
        // from the editor's memory. An unreadable program or resource counts as an empty pack.
        const Bytes pack = ReadResourceOf("SaverData\\OUT\\Saver.scr", kMediaResourceType, kMediaResourceId)
                               .value_or(Bytes());
        return ExtractMember(name, pack).value_or(Bytes());
    }
};

TEST_F(EditorOutput, AnEmptyIniPublishesTheSceneItsMediaAndTheDefaults)
{
    // The file lies in a subfolder, so the check at the end shows that whole folders of the last
    // run go, not just loose files.
    WriteFile("SaverData\\OUT\\stale\\old.txt", "from the last run");
    const TOutputResult result = Publish("");
    ASSERT_TRUE(result) << result.error;

    // Left is the name inside the pack, right the file with the same bytes; the two differ, as
    // 4loader_ru.tga goes in as loader_ru.tga. ReadFileBytes returns an optional, so a missing
    // source does not compare equal to the empty bytes that Member gives for a missing member.
    for (const auto& [member, source] : std::initializer_list<std::pair<std::string, std::string>>{
             {"Data\\scene.xml", "Data\\Scenes\\Test.xml"},
             {"Data\\Digits\\digit_ddot.jpg", "SaverData\\Digits\\digit_ddot.jpg"},
             {"Data\\Notification\\loader_ru.tga", "SaverData\\Notification\\4loader_ru.tga"},
             {"Data\\cfg\\Text.txt", "SaverData\\cfg\\Text.txt"},
             {"Data\\cfg\\settings.txt", "SaverData\\OUT\\settings.txt"}})
        EXPECT_EQ(Member(member), ReadFileBytes(source)) << member;
    // There is no sound device here, and the scene has never played.
    for (const char* path :
         {"Data\\Sound\\bell.wav", "Data\\Sound\\tune.wav", "Data\\Textures\\blink.ifl",
          "Data\\Textures\\frame.tga", "Data\\Editor\\Meshes\\Sphere.EMD", "Data\\Shaders\\EMD\\Single.fx"})
        EXPECT_EQ(Member(path), ReadFileBytes(path)) << path;
    // Empty bytes mean that the pack has no such member: the GUI's skin stays out although other
    // files below Data go in.
    EXPECT_EQ(Member("Data\\GUI\\gui_skin.tga"), Bytes());
    EXPECT_FALSE(FileExists("SaverData\\OUT\\stale\\old.txt"));
}

TEST_F(EditorOutput, FilesThatOnlyABetterDeviceLoadsArePackedToo)
{
    // A named object, so its effect lasts to the end of the test and covers loading, saving and
    // publishing alike.
    const TWithoutVertexShader2 oldCard;
    // This text is no image that a device could load, so the file has to be packed on the strength
    // of its name.
    WriteFile("Data\\Textures\\far.dds", "cube");
    Load("FlatOcean", "sea", Val("Cubemap_filname", "far.dds") + Val("Cubemap_path", "Data\\Textures\\"));
    Save();
    ASSERT_TRUE(Publish(""));
    EXPECT_EQ(AsText(Member("Data\\Textures\\far.dds")), "cube");
}

// What is published is the scene's file as saved, which may name files that the editor has never loaded or
// has let go of since. Each is packed with what it names in turn, or named in the log.
TEST_F(EditorOutput, EveryFileThatTheSavedSceneNamesIsPackedWithWhatItNames)
{
    // A mesh whose texture lies only in the folder where meshes look second, and a graph with a clip; both
    // are checked as the show reads them.
    std::string mesh(AsText(ReadFileBytes("Data\\Meshes\\gull.emd").value_or(Bytes())));
    // This check has to come before the replacement, because std::string::replace throws when find
    // returned npos. Both names are eight characters long, so everything behind the name in the
    // binary mesh keeps its offset.
    ASSERT_NE(mesh.find("gull.jps"), std::string::npos);
    mesh.replace(mesh.find("gull.jps"), 8, "prob.jps");
    WriteFile("Data\\Meshes\\probe.emd", mesh);
    WriteFile("Data\\Meshes\\probe.esa",
              AsText(ReadFileBytes("Data\\Meshes\\gull_glide.esa").value_or(Bytes())));
    // The path in the graph begins with a backslash, yet the clip is expected as
    // Data\Meshes\probe.esa, without it.
    WriteFile(
        "Data\\Meshes\\probe.eap",
        "<AnimGraph><AnimSequence><Name val=\"probe.esa\"/><Path val=\"\\Data\\Meshes\\\"/></AnimSequence>"
        "</AnimGraph>");
    // One list serves twice: files are created from it, and after the publish each entry is
    // expected as a member. Decals\frame.tga is named by probe.ifl and by no node. It is another
    // file than the Data\Textures\frame.tga of SetUp, so it shows that frames are sought beside
    // their list.
    const std::vector<std::string> packed = {
        "Data\\Meshes\\probe.emd",           "Data\\Textures\\prob.jps",
        "Data\\Meshes\\probe.eap",           "Data\\Meshes\\probe.esa",
        "Data\\Textures\\Terra\\probe.tga",  "Data\\Textures\\Decals\\probe.ifl",
        "Data\\Textures\\Decals\\frame.tga", "Data\\Textures\\SkyBox\\probe.tga",
        "Data\\Textures\\probe_sprite.tga",  "Data\\Textures\\probe_flare.tga",
        "Data\\Textures\\Water2\\probe.tga"};
    // The mesh, the graph and the clip are written already. The plain textures hold their own path
    // as text, so a mix-up between the probe.tga of Terra, SkyBox and Water2 would show in the
    // comparison.
    for (const std::string& path : packed)
        if (!path.ends_with(".emd") && !path.ends_with(".eap") && !path.ends_with(".esa"))
            WriteFile(path, path.ends_with(".ifl") ? "frame.tga 1\r\n" : "contents of " + path);
    const auto node = [](const char* type, const std::string& properties, const std::string& gfx = "") {
        return std::string("<Node><Type val=\"") + type + "\"/><Properties>" + properties + "</Properties>" +
               gfx + "</Node>";
    };
    const auto sub = [](const char* type, const std::string& properties) {
        return std::string("<GFX><Type val=\"") + type + "\"/><Properties>" + properties +
               "</Properties></GFX>";
    };
    // Most names come without a folder, which then follows from the type: probe.tga means
    // Textures\Terra for the terrain and Textures\SkyBox for the sky box, while the ocean's layer
    // brings its own path. The file missing.tga exists nowhere and must be logged, whereas "Not
    // Loaded" stands for no file and must not be.
    const std::string scene =
        node("Model", Val("FileName", "probe.emd") + Val("Path", "Data\\Meshes\\") +
                          Val("AnimGraphName", "probe.eap")) +
        node("Terrain", "<Material>" + Val("TexName", "probe.tga") + "</Material>",
             sub("Decals", "<Decal>" + Val("TexName", "probe.ifl") + "</Decal>") +
                 sub("Grass", "<Grass>" + Val("TexName", "missing.tga") + "</Grass>")) +
        node("SkyBox", Val("Side", "probe.tga") + Val("Side", "Not Loaded")) +
        node("BillBoards", Val("TexName", "probe_sprite.tga")) +
        node("PointLight", "", sub("PtL Flare", Val("TexName", "probe_flare.tga"))) +
        node("Ocean", "",
             sub("ProjTexture", Val("first_layer_name", "probe.tga") +
                                    Val("first_layer_path", "Data\\Textures\\Water2\\") +
                                    Val("second_layer_name", "none")));
    // Overwrites the saved file while the editor still holds the scene of SetUp. A publish that
    // went by the scene in memory would miss the probe files.
    WriteFile("Data\\Scenes\\Test.xml", "<Scene><SceneObjects>" + scene + "</SceneObjects></Scene>");

    const TLogWatch log;
    const TOutputResult result = Publish("");
    ASSERT_TRUE(result) << result.error;
    // Compared inside EXPECT_TRUE, so a failure prints the path and not the bytes of a mesh.
    for (const std::string& path : packed)
        EXPECT_TRUE(Member(path) == ReadFileBytes(path)) << path;
    EXPECT_TRUE(ContainsText(log.Text(), "Missing file, left out: ") &&
                ContainsText(log.Text(), "missing.tga"))
        << log.Text();
    EXPECT_FALSE(ContainsText(log.Text(), "Not Loaded")) << log.Text();
}

TEST_F(EditorOutput, ARefusedJobSaysWhyAndDeletesNothing)
{
    WriteFile("SaverData\\OUT\\Saver.scr", "earlier");
    WriteFile("SaverData\\broken.ico", "not an icon");
    // Each pair is a refused line and a part of its complaint. OUT\.. comes out at the INI's own
    // folder, and ..\SaverData\OUT is refused although it ends up inside that folder, because it
    // leaves it on the way. CFG is SaverData\cfg, as Windows ignores case: emptying it would
    // delete files that the publish reads.
    for (const auto& [keys, complaint] : std::initializer_list<std::pair<const char*, const char*>>{
             {"OutDirectory=", "OutDirectory"},
             {"OutDirectory=.", "OutDirectory"},
             {"OutDirectory=\\", "OutDirectory"},
             {"OutDirectory=...", "OutDirectory"},
             {"OutDirectory=OUT\\..", "OutDirectory"},
             {"OutDirectory=../Data", "OutDirectory"},
             {"OutDirectory=C:\\Out", "OutDirectory"},
             {"OutDirectory=..\\SaverData\\OUT", "OutDirectory"},
             {"OutDirectory=CFG", "cannot be emptied"},
             {"SaverFileName=..\\evil.scr", "SaverFileName"},
             {"SaverFileName=", "SaverFileName"},
             {"Icon=broken.ico", "not an icon"}}) {
        const TLogWatch log;
        EXPECT_TRUE(ContainsText(Publish(keys).error, complaint)) << keys;
        EXPECT_TRUE(ContainsText(log.Text(), complaint)) << keys;
    }
    // Also where the absolute path leads inside the INI's folder.
    EXPECT_TRUE(ContainsText(Publish("OutDirectory=" + CurrentDirectory() + "\\SaverData\\OUT").error,
                             "OutDirectory"));
    EXPECT_FALSE(g_SceneManager.PublishSaver(CurrentDirectory() + "\\SaverData\\missing.ini"));
    // The program is gone from here on, so the cases above have to run first. After New, the
    // complaint about the unsaved scene must appear although the program is missing too.
    DeleteFileA("Data\\Bin\\Saver.scr");
    EXPECT_TRUE(ContainsText(Publish("").error, "Saver.scr"));
    gui.Click("IDCP_New");
    EXPECT_TRUE(ContainsText(Publish("").error, "save it first"));
    EXPECT_FALSE(g_SceneManager.ExportSceneData());

    // Seven bytes are the length of "earlier", so the file written at the start has outlived all
    // the refusals.
    EXPECT_EQ(ReadFileBytes("SaverData\\OUT\\Saver.scr").value_or(Bytes()).size(), 7u);
    EXPECT_TRUE(FileExists("SaverData\\cfg\\settings.txt"));
}

TEST_F(EditorOutput, AProgramThatTakesNoResourcesIsNotLeftBehind)
{
    WriteFile("SaverData\\OUT\\Saver.scr", "earlier");
    // The file exists and can be copied, but as plain text it takes no resource, so the failure
    // comes later than one for a missing program would.
    WriteFile("Data\\Bin\\Saver.scr", "no program");
    EXPECT_FALSE(Publish(""));
    EXPECT_EQ(AsText(ReadFileBytes("SaverData\\OUT\\Saver.scr").value_or(Bytes())), "earlier");
}

TEST_F(EditorOutput, ExportCopiesTheMediaInsideOutAndNamesWhatItLeavesOut)
{
    const std::string ownFolder(FileNameOf(CurrentDirectory()));
    Load("Sound", "lost", Val("SFX", "Data\\Sound\\lost.wav"));
    // Leaves the current directory and comes back by its name: in a folder called Run this is
    // ..\Run\Data\Sound\bell.wav, which opens an existing file.
    Load("Sound", "escaping", Val("SFX", "..\\" + ownFolder + "\\Data\\Sound\\bell.wav"));
    Save();
    WriteFile("Out\\old.txt", "from the last run");

    const TLogWatch log;
    const TOutputResult result = g_SceneManager.ExportSceneData();
    ASSERT_TRUE(result) << result.error;
    // The lost sound and the path that leads outside are the two known ones; the lower bound
    // leaves room for more. Missing files are counted and logged but do not fail the export.
    EXPECT_GE(result.missingFiles, 2);
    EXPECT_TRUE(ContainsText(log.Text(), "lost.wav"));
    // Simply joined to Out, the path would be Out\..\Run\Data\Sound\bell.wav and put a copy into a
    // second Run inside the first.
    EXPECT_FALSE(FileExists(ownFolder + "\\Data\\Sound\\bell.wav"));

    for (const std::string path :
         {"Data\\Scenes\\Test.xml", "Data\\Sound\\tune.wav", "Data\\Textures\\frame.tga"})
        EXPECT_EQ(ReadFileBytes("Out\\" + path), ReadFileBytes(path)) << path;
    // The absence of old.txt shows that an export replaces what Out held and does not add to it.
    for (const std::string path : {"old.txt", "Data\\GUI\\gui_skin.tga", "Data\\Shaders\\SkyBox.fx"})
        EXPECT_FALSE(FileExists("Out\\" + path)) << path;
}

// A copy that fails half way, here of a file that another program holds shut, loses none of the last export.
TEST_F(EditorOutput, AnExportThatFailsLeavesTheLastOneAsItWas)
{
    ASSERT_TRUE(g_SceneManager.ExportSceneData());
    // A share mode of 0 makes any further attempt to open the file fail until the handle is
    // closed, so the export cannot read it.
    const HANDLE held =
        CreateFileA("Data\\Sound\\tune.wav", GENERIC_READ, 0, nullptr, OPEN_EXISTING, 0, nullptr);
    ASSERT_NE(held, INVALID_HANDLE_VALUE);
    const TOutputResult result = g_SceneManager.ExportSceneData();
    // Closed before the checks, since ReadFileBytes could not open tune.wav either while it is
    // held.
    CloseHandle(held);
    EXPECT_TRUE(ContainsText(result.error, "tune.wav")) << result.error;
    for (const std::string path :
         {"Data\\Scenes\\Test.xml", "Data\\Sound\\tune.wav", "Data\\Sound\\bell.wav"})
        EXPECT_TRUE(ReadFileBytes("Out\\" + path) == ReadFileBytes(path)) << path;
}

TEST_F(EditorOutput, ACapturedCubeMapLoadsAndShowsTheSceneOnTheRightFace)
{
    gui.Click("IDCP_New");
    PlaceCamera({0, 50, 0}, {0, 50, 1});
    // The camera looks along +z, so this is two units towards -x, the direction of face 1 in
    // Direct3D's order of +x, -x, +y, -y, +z, -z.
    AddModel("to the left", {-2, 50, 0});
    // The faces look in other directions than the camera does, so the capture has to put the view
    // back; the markers must be on show again as well.
    const Mat4 viewProjection = g_RenderDevice.GetViewProjection();
    gui.Press(DIK_J, DIK_LCONTROL);
    EXPECT_EQ(g_RenderDevice.GetViewProjection(), viewProjection);
    EXPECT_TRUE(AreMarkersShown());

    const TResourceRef cube = g_TextureManager.Load("cubemap.dds", "");
    ASSERT_TRUE(g_TextureManager.IsLoaded(cube));
    ASSERT_EQ(g_TextureManager.Entries()[size_t(cube.index)].texture->GetType(), D3DRTYPE_CUBETEXTURE);
    for (const int face : {0, 1, 2, 4, 5}) {
        const ComPtr<IDirect3DSurface9> surface = g_TextureManager.GetSurface(cube, face);
        // Right and bottom are exclusive, so this locks a single texel.
        const RECT middle{128, 128, 129, 129};
        D3DLOCKED_RECT texel;
        ASSERT_EQ(surface->LockRect(&texel, &middle, D3DLOCK_READONLY), D3D_OK);
        // The mask drops the top byte, which leaves pure blue as the background whatever the
        // alpha. Face 1 has to show something else there, namely the model.
        const bool background = (*static_cast<uint32_t*>(texel.pBits) & 0xFFFFFF) == 0x0000FF;
        surface->UnlockRect();
        EXPECT_EQ(background, face != 1) << face;
    }
}

TEST_F(EditorOutput, ACubeMapIsNotWrittenOverAReadOnlyFile)
{
    gui.Click("IDCP_New");
    ASSERT_TRUE(WriteFileBytes("cubemap.dds", AsBytes("the user's own")));
    ASSERT_TRUE(SetFileAttributesA("cubemap.dds", FILE_ATTRIBUTE_READONLY));
    const TOutputResult result = g_SceneManager.CaptureCubeMap();
    // Made writable again before the checks, because Windows does not delete a read-only file and
    // a later cleanup would stumble over it.
    SetFileAttributesA("cubemap.dds", FILE_ATTRIBUTE_NORMAL);
    EXPECT_FALSE(result);
    EXPECT_TRUE(ContainsText(result.error, "read-only")) << result.error;
    EXPECT_EQ(std::string(AsText(ReadFileBytes("cubemap.dds").value_or(Bytes()))), "the user's own");
}

// The output folder's replacement of its earlier files, each step made to fail as another program makes it
// fail: by holding a file open without letting it be moved.
class OutputFolder : public testing::Test {
protected:
    using TCommit = TOutputFolder::TCommit;
    // Keep these in alphabetical order: ExpectEarlierFiles sorts what it finds and compares it
    // with this list as it stands.
    static constexpr std::array kEarlier = {"a.txt", "b.txt", "c.txt"};

    void SetUp() override
    {
        for (const char* name : kEarlier)
            WriteFile(Format("Output\\%s", name), name);
    }
    void TearDown() override
    {
        // The handles go first, as a file held without delete sharing cannot be deleted and would
        // keep the folder alive.
        Release();
        DeleteFolderTree(CurrentDirectory() + "\\Output");
    }

    /// The folder holds exactly the earlier files, as they were.
    static void ExpectEarlierFiles()
    {
        // Lists the whole folder, so a work folder or a new file left behind fails the comparison
        // just as a lost file does.
        std::vector<std::string> names = FolderEntries("Output");
        std::ranges::sort(names);
        EXPECT_EQ(names, std::vector<std::string>(kEarlier.begin(), kEarlier.end()));
        for (const char* name : kEarlier)
            EXPECT_EQ(AsText(ReadFileBytes(Format("Output\\%s", name)).value_or(Bytes())), name) << name;
    }
    void Hold(const std::string& path)
    {
        // FILE_SHARE_READ without FILE_SHARE_DELETE lets others read the file, but makes renaming
        // or deleting it fail.
        held_.push_back(
            CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr));
        ASSERT_NE(held_.back(), INVALID_HANDLE_VALUE) << path;
    }

    void Release()
    {
        for (const HANDLE file : held_)
            CloseHandle(file);
        // Emptied so that TearDown can call this again after a test has done so, without closing a
        // handle twice.
        held_.clear();
    }

    static std::string Root() { return CurrentDirectory() + "\\"; }

    std::vector<HANDLE> held_;
};

TEST_F(OutputFolder, AnEarlierFileThatDoesNotMoveOutBringsBackThoseMovedBeforeIt)
{
    // The last that the folder lists is the last to be moved.
    Hold("Output\\" + FolderEntries("Output").back());
    {
        // The inner block ends the object's life before the folder is checked, so its destructor's
        // cleanup is part of what is tested.
        TOutputFolder output(Root(), "Output");
        ASSERT_TRUE(output);
        ASSERT_TRUE(WriteFileBytes(output.NewFile("new.txt"), AsBytes("new")));
        // If the folder lists a, b, c, then a.txt and b.txt have moved out by the time c.txt
        // refuses, and both must return.
        EXPECT_EQ(output.Commit(), TCommit::Refused);
    }
    ExpectEarlierFiles();
}

TEST_F(OutputFolder, ANewFileThatDoesNotMoveInBringsBackTheEarlierFiles)
{
    {
        TOutputFolder output(Root(), "Output");
        ASSERT_TRUE(output);
        for (const char* name : {"x.txt", "y.txt"})
            ASSERT_TRUE(WriteFileBytes(output.NewFile(name), AsBytes("new")));
        std::string incoming(FolderOf(output.NewFile("x.txt")));
        incoming.pop_back();
        // Holds the new file listed last. If that is y.txt, x.txt may already be in place when the
        // move fails and has to be taken out again before the earlier files return.
        Hold(output.NewFile(FolderEntries(incoming).back()));
        EXPECT_EQ(output.Commit(), TCommit::Refused);
        Release(); // so that what was not committed can go
    }
    ExpectEarlierFiles();
}

// Folders of the user's with the work folders' names are earlier files like any others: the work folders
// take numbered names beside them, and a publish that succeeds replaces them.
TEST_F(OutputFolder, WorkFoldersTakeNumberedNamesBesideTheUsersFoldersOfTheirNames)
{
    for (const char* folder : {"~publishing", "~replaced"})
        WriteFile(Format("Output\\%s\\mine.txt", folder), folder);
    {
        TOutputFolder output(Root(), "Output");
        ASSERT_TRUE(output);
        // The name is settled on construction, before Commit moves anything, and the numbering
        // starts at 2.
        EXPECT_EQ(FileNameOf(output.ReplacedFolder()), "~replaced 2");
        ASSERT_TRUE(WriteFileBytes(output.NewFile("new.txt"), AsBytes("new")));
        EXPECT_EQ(output.Commit(), TCommit::Done);
    }
    EXPECT_EQ(FolderEntries("Output"), std::vector<std::string>{"new.txt"});
}

// A replaced folder that holds a file still in use stays where it is, marked as such, through any number of
// publishes, and goes with the first one after that file's release.
TEST_F(OutputFolder, AFolderOfFilesStillInUseStaysMarkedAndInPlaceUntilItCanGo)
{
    // The note tells this folder from a user's folder of the same name, which is moved out like
    // any earlier file. With the note, ~replaced keeps its place and its name.
    const std::string note = "Output\\~replaced\\~still in use.txt";
    WriteFile("Output\\~replaced\\old.scr", "running");
    WriteFile(note, "marked");
    Hold("Output\\~replaced\\old.scr");
    const auto publish = [](const char* contents) {
        TOutputFolder output(Root(), "Output");
        ASSERT_TRUE(output);
        ASSERT_TRUE(WriteFileBytes(output.NewFile("new.txt"), AsBytes(contents)));
        EXPECT_EQ(output.Commit(), TCommit::Done);
    };
    // The first run meets the folder as the test made it, the second as a publish left it. Neither
    // may add a numbered folder beside it or further files inside it.
    for (const char* run : {"first", "second"}) {
        publish(run);
        std::vector<std::string> names = FolderEntries("Output");
        std::ranges::sort(names);
        EXPECT_EQ(names, (std::vector<std::string>{"new.txt", "~replaced"})) << run;
        names = FolderEntries("Output\\~replaced");
        std::ranges::sort(names);
        EXPECT_EQ(names, (std::vector<std::string>{"old.scr", "~still in use.txt"})) << run;
        EXPECT_EQ(AsText(ReadFileBytes("Output\\new.txt").value_or(Bytes())), run);
    }
    Release();
    publish("third");
    EXPECT_EQ(FolderEntries("Output"), std::vector<std::string>{"new.txt"});
}

// A failed publish into a folder that did not exist leaves none of the folders that it made on the way.
TEST_F(OutputFolder, AFolderMadeForNothingGoesWithTheFoldersMadeOnTheWay)
{
    {
        // Neither A nor B exists yet. Commit is not called, so the end of the block stands for the
        // failed publish and has to remove both.
        TOutputFolder output(Root(), "Output\\A\\B");
        ASSERT_TRUE(output);
        ASSERT_TRUE(WriteFileBytes(output.NewFile("Data\\new.txt"), AsBytes("new")));
    }
    ExpectEarlierFiles();
}

// Two at once in one folder would move each other's work away: the second is refused until the first is done,
// however it spells the folder.
TEST_F(OutputFolder, OnlyOneAtATimeWritesIntoAFolder)
{
    // The thread is joined before the results are returned, so its TOutputFolder is destroyed by
    // then and no longer occupies the folder. Busy tells a folder in use from other reasons for
    // not being ready.
    const auto elsewhere = [](const std::string& relative) {
        bool ready = false, busy = false;
        std::thread([&] {
            const TOutputFolder output(Root(), relative);
            ready = bool(output);
            busy = output.Busy();
        }).join();
        return std::pair(ready, busy);
    };
    {
        TOutputFolder output(Root(), "Output");
        ASSERT_TRUE(output);
        // Windows ignores case, so "output" is the same folder and must be refused, while "Other"
        // shows that one folder in use does not block another.
        EXPECT_EQ(elsewhere("output"), std::pair(false, true));
        EXPECT_EQ(elsewhere("Other"), std::pair(true, false));
        ASSERT_TRUE(WriteFileBytes(output.NewFile("new.txt"), AsBytes("new")));
        EXPECT_EQ(output.Commit(), TCommit::Done);
    }
    EXPECT_EQ(elsewhere("Output"), std::pair(true, false));
    EXPECT_EQ(FolderEntries("Output"), std::vector<std::string>{"new.txt"});
}

} // namespace
