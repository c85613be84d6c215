// Publishes that the editor refuses before it writes anything: the batch run ends with 1 and logs why, the
// menu says it in a box, and every folder is left as it was.
#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/e2e/publishing/batch.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/e2e/support/sparse_file.h"
#include "tests/support/windows/pixels.h"

#include <algorithm>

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
