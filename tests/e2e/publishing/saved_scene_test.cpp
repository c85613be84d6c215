// Publishing and export take the scene as it was last saved, whatever has changed in the editor since.
#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "engine/system/files.h"
#include "gui/gui_manager.h"
#include "gui/skin.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

#include <algorithm>
#include <regex>

namespace {

constexpr char kPublished[] = "SaverData\\LagoonOut\\Lagoon.scr";

/// The files that a scene's nodes name for their sounds and file parameters.
std::vector<std::string> NamedFiles(std::string_view scene)
{
    static const std::regex sound(R"re(<(SFX|Start|Loop) val="([^"]+)")re"),
        parameter(R"re(<(\w+)_filname val="([^"]*)"/>\s*<\1_path val="([^"]*)")re");
    std::vector<std::string> files;
    const std::string text(scene);
    for (std::sregex_iterator i(text.begin(), text.end(), sound), end; i != end; ++i)
        files.push_back((*i)[2]);
    for (std::sregex_iterator i(text.begin(), text.end(), parameter), end; i != end; ++i)
        if ((*i)[2] != "none")
            files.push_back(std::string((*i)[3]) + std::string((*i)[2]));
    return files;
}

std::string WithBackslashes(std::string path)
{
    std::ranges::replace(path, '/', '\\');
    return path;
}

/// Opens the folder of that row by the box in front of it; the rows of the tree lie at the top level.
void OpenFolder(TEditorUser& user, int row)
{
    const float left = g_GUIManager.FindByName("IDNL_LIST")->GetScreenRect().x;
    user.Click(Vec2{left + 0.375f * kTextSize, user.PointOfRow("IDNL_LIST", row).y});
}

/// Loads a scene of the Lagoon's nodes and deletes its node "Music" in the node list, without saving.
void LoadAndDeleteTheMusic(TEditorUser& user, const char* scene)
{
    user.Load(scene);
    // The rows: the folders Cameras, Lights, Sandbank, Screen, Sky and water and Sound, then, in Sound,
    // Music and Shore.
    user.Click("IDCP_NodeList");
    OpenFolder(user, 5);
    user.Click(user.PointOfRow("IDNL_LIST", 6));
    user.Click("IDNL_DeleteFolder");
    user.Click("IDNL_Sel");
}

TEST(SavedScene, WhatIsPackedAndExportedIsWhatTheSavedSceneNames)
{
    WriteTextFile("Data\\Bin\\Saver.scr", ReadTextFile(DistPath("Data/Bin/Saver.scr")));
    DeleteFileA("Log.txt");
    TEditorUser user;
    LoadAndDeleteTheMusic(user, "Lagoon.xml");

    user.Click("IDCP_Export");
    user.ChooseFile("Select Saver INI", "Lagoon.ini");
    user.Click("IDCP_ExportData");

    const TPackMembers pack = ReadPackOf(kPublished);
    const auto scene = pack.find("Data\\scene.xml");
    ASSERT_NE(scene, pack.end());
    EXPECT_EQ(scene->second, ReadFileBytes("Data\\Scenes\\Lagoon.xml"));
    const std::vector<std::string> named = NamedFiles(AsText(scene->second));
    EXPECT_TRUE(std::ranges::count(named, "Data\\Sound\\lagoon_music.ogg"));
    for (const std::string& file : named) {
        const auto member = pack.find(WithBackslashes(file));
        EXPECT_TRUE(member != pack.end() && member->second == ReadFileBytes(file)) << file;
        EXPECT_EQ(ReadFileBytes("Out\\" + file), ReadFileBytes(file)) << file;
    }
    const std::string log = ReadTextFile("Log.txt");
    EXPECT_TRUE(ContainsText(log, "Published")) << log;
    EXPECT_FALSE(ContainsText(log, "Missing file")) << log;

    // The music was gone from the scene in the editor.
    user.Click("IDCP_SaveAs");
    user.ChooseFile("Select Scene to save", "without_music");
    EXPECT_FALSE(ContainsText(ReadTextFile("Data\\Scenes\\without_music.xml"), "lagoon_music"));
}

TEST(SavedScene, ASoundThatTheSavedSceneNamesAndThatIsGoneIsReported)
{
    WriteTextFile("Data\\Bin\\Saver.scr", ReadTextFile(DistPath("Data/Bin/Saver.scr")));
    WriteTextFile("Data\\Sound\\short.wav", ReadTextFile("Data\\Sound\\lagoon_music.ogg"));
    std::string scene = ReadTextFile("Data\\Scenes\\Lagoon.xml");
    scene.replace(scene.find("lagoon_music.ogg"), 16, "short.wav");
    WriteTextFile("Data\\Scenes\\Short.xml", scene);
    DeleteFileA("Log.txt");

    TEditorUser user;
    LoadAndDeleteTheMusic(user, "Short.xml");
    DeleteFileA("Data\\Sound\\short.wav");
    user.Click("IDCP_Export");
    user.ChooseFile("Select Saver INI", "Lagoon.ini");

    EXPECT_TRUE(ContainsText(ReadTextFile("Log.txt"), "Missing file, left out: ") &&
                ContainsText(ReadTextFile("Log.txt"), "short.wav"))
        << ReadTextFile("Log.txt");
    EXPECT_FALSE(ReadPackOf(kPublished).contains("Data\\Sound\\short.wav"));
}

// A decal's texture is loaded for its terrain alone, and deleting the terrain releases it. The saved scene
// still names it, and so it is packed; the first terrain's decal is a frame list, which brings its frame.
TEST(SavedScene, TheDecalsOfADeletedTerrainArePackedWhileTheSavedSceneNamesThem)
{
    WriteTextFile("Data\\Bin\\Saver.scr", ReadTextFile(DistPath("Data/Bin/Saver.scr")));
    WriteTextFile("Data\\Textures\\Decals\\blink.ifl", "red.tga 1\r\n");
    WriteSolidTga("Data\\Textures\\Decals\\red.tga", 0xFFFF0000);
    WriteSolidTga("Data\\Textures\\Decals\\mark.tga", 0xFF0000FF);
    const auto terrain = [](const char* name, const char* decal) {
        return Format(
            "<Node><Name val=\"%s\"/><Type val=\"Terrain\"/><Properties/><GFX><Type val=\"Decals\"/>"
            "<Properties><Decal><dx val=\"4\"/><dz val=\"4\"/><alpha val=\"1\"/><TexName val=\"%s\"/>"
            "</Decal></Properties></GFX></Node>",
            name, decal);
    };
    WriteTextFile("Data\\Scenes\\Decals.xml", "<Scene><SceneObjects>" + terrain("a_blinking", "blink.ifl") +
                                                  terrain("b_marked", "mark.tga") +
                                                  "</SceneObjects></Scene>");
    DeleteFileA("Log.txt");

    TEditorUser user;
    user.Load("Decals.xml");
    user.Click("IDCP_NodeList");
    user.Click(user.PointOfRow("IDNL_LIST", 0));
    user.Click("IDNL_DeleteFolder");
    user.Click("IDNL_Sel");
    user.Click("IDCP_Export");
    user.ChooseFile("Select Saver INI", "Lagoon.ini");

    const TPackMembers pack = ReadPackOf(kPublished);
    for (const char* file : {"Data\\Textures\\Decals\\blink.ifl", "Data\\Textures\\Decals\\red.tga",
                             "Data\\Textures\\Decals\\mark.tga"}) {
        const auto member = pack.find(file);
        EXPECT_TRUE(member != pack.end() && member->second == ReadFileBytes(file)) << file;
    }
    const std::string log = ReadTextFile("Log.txt");
    EXPECT_TRUE(ContainsText(log, "Published")) << log;
    EXPECT_FALSE(ContainsText(log, "Missing file")) << log;
}

// A new sky box saves its six sides as "Not Loaded", which names no file.
TEST(SavedScene, ANewSkyBoxIsNoMissingFile)
{
    WriteTextFile("Data\\Bin\\Saver.scr", ReadTextFile(DistPath("Data/Bin/Saver.scr")));
    std::string sides;
    for (int side = 0; side < 6; ++side)
        sides += "<Side val=\"Not Loaded\"/>";
    WriteTextFile("Data\\Scenes\\NewSky.xml", "<Scene><SceneObjects><Node><Name val=\"SkyBox_0\"/><Type "
                                              "val=\"SkyBox\"/><Properties>" +
                                                  sides + "</Properties></Node></SceneObjects></Scene>");
    DeleteFileA("Log.txt");
    EXPECT_EQ(TProgram(DistPath("scene-editor.exe"), "/NewSky.xml -Lagoon.ini").WaitForExit(), 0u);
    const std::string log = ReadTextFile("Log.txt");
    EXPECT_TRUE(ContainsText(log, "Published")) << log;
    EXPECT_FALSE(ContainsText(log, "Not Loaded")) << log;
}

} // namespace
