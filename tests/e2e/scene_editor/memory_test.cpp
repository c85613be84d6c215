// Files and scenes that would take more memory than the editor has: it says so and goes on with what it had,
// and a batch run ends with 1 and says why in its log.
#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/e2e/support/sparse_file.h"

namespace {

constexpr uint64_t kMiB = 1024 * 1024;

uint64_t SizeOf(const std::string& path)
{
    WIN32_FILE_ATTRIBUTE_DATA data{};
    return GetFileAttributesExA(path.c_str(), GetFileExInfoStandard, &data)
               ? uint64_t{data.nFileSizeHigh} << 32 | data.nFileSizeLow
               : 0;
}

size_t CountText(std::string_view text, std::string_view part)
{
    size_t count = 0;
    for (size_t at = text.find(part); at != text.npos; at = text.find(part, at + 1))
        ++count;
    return count;
}

std::optional<DWORD> RunBatch(const std::string& arguments)
{
    return TProgram(DistPath("scene-editor.exe"), arguments).WaitForExit();
}

const std::string kLight = "<Node><Name val=\"far\"/><Type val=\"PointLight\"/></Node>";

/// A terrain of the largest grid, flat and of one material, as a file of a few hundred bytes has it.
std::string LargestTerrain(const std::string& name, const std::string& subNodes = "")
{
    return "<Node><Name val=\"" + name +
           "\"/><Type val=\"Terrain\"/><Properties><NumX val=\"513\"/><NumZ val=\"513\"/><sizeX "
           "val=\"200\"/><sizeZ val=\"200\"/></Properties>" +
           subNodes + "</Node>";
}

std::string Scene(const std::string& nodes)
{
    return "<Scene><SceneObjects>" + nodes + "</SceneObjects></Scene>";
}

} // namespace

// 1.5 GB is more than a 32-bit editor can hold in one piece; 300 MB once ended it too, as it read the file
// into a growing buffer and then copied it.
TEST(SceneEditorMemory, AFileBeyondMemoryIsRefusedWithItsCauseAndTheSceneStays)
{
    if constexpr (sizeof(void*) == 8)
        GTEST_SKIP() << "A 64-bit editor has the memory.";
    ASSERT_TRUE(WriteSparseFile("Data\\Scenes\\Huge.xml", 1536 * kMiB, Scene(kLight)));
    ASSERT_TRUE(WriteSparseFile("Data\\Scenes\\Big.xml", 300 * kMiB, Scene(kLight)));
    {
        TEditorUser user;
        user.Create("Model");
        user.Click("IDCP_Load");
        user.Answer("Warning!", IDNO);
        user.ChooseFile("Select Scene to Load", "Huge.xml");
        const std::string said = user.Answer("Error!");
        EXPECT_TRUE(ContainsText(said, "not enough memory for its 1536 MB")) << said;
        EXPECT_TRUE(user.ShowsCreatedModel("huge_refused")) << "the scene in the editor was lost";

        user.Click("IDCP_Load");
        EXPECT_TRUE(user.AsksToSave()) << "the unsaved model was counted as saved";
        user.Answer("Warning!", IDNO);
        user.ChooseFile("Select Scene to Load", "Big.xml");
        user.Click("IDCP_Save");
        EXPECT_TRUE(WaitUntil([] { return SizeOf("Data\\Scenes\\Big.xml") < 10000; }));
        EXPECT_EQ(CountSavedNodes("Data\\Scenes\\Big.xml"), 1u);
        user.Close();
        EXPECT_EQ(user.Program.WaitForExit(), 0u);
    }

    DeleteFileA("Log.txt");
    EXPECT_EQ(RunBatch("/Huge.xml -Lagoon.ini"), 1u);
    const std::string log = ReadTextFile("Log.txt");
    EXPECT_TRUE(ContainsText(log, "Nothing published")) << log;
    EXPECT_TRUE(ContainsText(log, "not enough memory for its 1536 MB")) << log;
    for (const char* path : {"Data\\Scenes\\Huge.xml", "Data\\Scenes\\Big.xml"})
        DeleteFileA(path);
}

// A file of a few KB whose decals would each copy all of the largest grid: the editor draws as many as the
// limits allow, says so, and saves them all; a batch run publishes it.
TEST(SceneEditorMemory, HugeDecalsAndManyTerrainsLoadWithinTheLimitsAndPublish)
{
    std::string decals;
    for (int i = 0; i < 24; ++i)
        decals += Format("<Decal><x val=\"%d\"/><dx val=\"1000000\"/><dz val=\"1000000\"/></Decal>", i);
    const std::string decalsNode = "<GFX><Type val=\"Decals\"/><Properties>" + decals + "</Properties></GFX>";
    std::string terrains = LargestTerrain("decalled", decalsNode);
    for (int i = 1; i < 12; ++i)
        terrains += LargestTerrain(Format("t%d", i));
    WriteTextFile("Data\\Scenes\\Heavy.xml", Scene(terrains));
    WriteTextFile("Data\\Bin\\Saver.scr", ReadTextFile(DistPath("Data/Bin/Saver.scr")));

    {
        TEditorUser user;
        user.Load("Heavy.xml");
        const std::string said = user.Answer("Warning!");
        EXPECT_TRUE(ContainsText(said, "10 terrains more than the 2")) << said;
        EXPECT_TRUE(ContainsText(said, "has 23 decals that are not drawn")) << said;
        user.Click("IDCP_SaveAs");
        user.ChooseFile("Select Scene to save", "HeavySaved.xml");
        EXPECT_TRUE(WaitUntil([] { return FileExists("Data\\Scenes\\HeavySaved.xml"); }));
        EXPECT_EQ(CountSavedNodes("Data\\Scenes\\HeavySaved.xml"), 12u);
        EXPECT_EQ(CountText(ReadTextFile("Data\\Scenes\\HeavySaved.xml"), "<Decal>"), 24u);
        user.Close();
        EXPECT_EQ(user.Program.WaitForExit(), 0u);
    }

    DeleteFileA("Log.txt");
    EXPECT_EQ(RunBatch("/Heavy.xml -Lagoon.ini"), 0u) << ReadTextFile("Log.txt");
    EXPECT_TRUE(ContainsText(ReadTextFile("Log.txt"), "10 terrains more than the 2"))
        << ReadTextFile("Log.txt");
}

// Each decal had a buffer of its own, and so many of them left a 32-bit editor no room to save.
TEST(SceneEditorMemory, ManySmallDecalsLoadAndSaveWhole)
{
    constexpr int kDecals = 100000;
    std::string decals;
    for (int i = 0; i < kDecals; ++i)
        decals += Format("<Decal><x val=\"%d\"/><dx val=\"1\"/><dz val=\"1\"/></Decal>", i % 100 - 50);
    WriteTextFile(
        "Data\\Scenes\\Blots.xml",
        Scene("<Node><Name val=\"ground\"/><Type val=\"Terrain\"/><GFX><Type val=\"Decals\"/><Properties>" +
              decals + "</Properties></GFX></Node>"));
    TEditorUser user;
    user.Load("Blots.xml");
    const std::string said = user.Answer("Warning!");
    EXPECT_TRUE(ContainsText(said, Format("has %d decals that are not drawn", kDecals - 256))) << said;
    user.Click("IDCP_SaveAs");
    user.ChooseFile("Select Scene to save", "BlotsSaved.xml");
    EXPECT_TRUE(WaitUntil([] { return FileExists("Data\\Scenes\\BlotsSaved.xml"); }));
    EXPECT_EQ(CountText(ReadTextFile("Data\\Scenes\\BlotsSaved.xml"), "<Decal>"), size_t(kDecals));
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

// The type buttons make no node past what a scene takes.
TEST(SceneEditorMemory, NoTerrainIsMadePastTheLimit)
{
    TEditorUser user;
    for (int i = 0; i < 3; ++i)
        user.Create("Terrain");
    user.Click("IDCP_SaveAs");
    user.ChooseFile("Select Scene to save", "Grounds.xml");
    EXPECT_TRUE(WaitUntil([] { return FileExists("Data\\Scenes\\Grounds.xml"); }));
    EXPECT_EQ(CountSavedNodes("Data\\Scenes\\Grounds.xml"), 2u);
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}
