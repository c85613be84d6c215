// What the editor cannot take from a scene file as the file has it: the user is told at load, and saving and
// publishing do not quietly make it something else.
#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "engine/system/files.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

namespace {

// Where publishing with Lagoon.ini puts its result, whose packed members are then read back.
constexpr char kPublished[] = "SaverData\\LagoonOut\\Lagoon.scr";

// For scenes whose load raises a warning: closes the box with OK, without which the test could not
// go on to the panel, and leaves its text in `said`.
void LoadWithWarning(TEditorUser& user, const char* scene, std::string& said)
{
    user.Load(scene);
    said = user.Answer("Warning!");
}

TEST(SceneFile, ANodeOfAnUnknownTypeIsNamedAtLoadAndKeptBySaving)
{
    // The same lamp goes before and after the unknown node, so a save that moved what it keeps to
    // the front or the end would show: Rain must still be at index 1.
    const std::string lamp = "<Node><Name val=\"lamp\"/><Type val=\"PointLight\"/></Node>";
    // The escaped value and the nested Cloud test the copy in depth. Drops reads as "a & b" and
    // must be escaped again on saving: escaped twice, it would come back as "a &amp; b".
    WriteTextFile("Data\\Scenes\\Rainy.xml",
                  "<Scene><SceneObjects>" + lamp +
                      "<Node><Name val=\"drizzle\"/><Type val=\"Rain\"/><Properties><Drops val=\"a &amp; "
                      "b\"/><Cloud><x val=\"5\"/></Cloud></Properties></Node>" +
                      lamp + "</SceneObjects></Scene>");
    TEditorUser user;
    std::string said;
    LoadWithWarning(user, "Rainy.xml", said);
    EXPECT_TRUE(ContainsText(said, "\"Rain\"")) << said;

    user.Click("IDCP_Save");
    const TXmlDocument saved = TXmlDocument::FromFile("Data\\Scenes\\Rainy.xml");
    const std::vector<TXmlElement> nodes = saved.Root("Scene").Child("SceneObjects").Children("Node");
    // Stops here on a wrong count, as nodes[1] below needs the element to exist.
    ASSERT_EQ(nodes.size(), 3u) << ReadTextFile("Data\\Scenes\\Rainy.xml");
    const TXmlElement rain = nodes[1];
    EXPECT_STREQ(rain.Child("Type").Value(), "Rain");
    EXPECT_STREQ(rain.Child("Name").Value(), "drizzle");
    EXPECT_STREQ(rain.Child("Properties").Child("Drops").Value(), "a & b");
    EXPECT_STREQ(rain.Child("Properties").Child("Cloud").Child("x").Value(), "5");

    // What is kept is no change: the editor closes without a question.
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

// A file made by hand or by another version: what the loader passes over is named, and saving loses none of
// it.
TEST(SceneFile, WhatTheLoaderPassesOverIsNamedAtLoadAndKeptBySaving)
{
    // val("Lens", "wide") gives <Lens val="wide"/>. The value is not escaped, so it must hold no
    // characters that are special in XML.
    const auto val = [](const char* name, const char* value) {
        return std::string("<") + name + " val=\"" + value + "\"/>";
    };
    const auto camera = [&](const char* name, const std::string& rest) {
        return "<Node>" + val("Name", name) + val("Type", "StaticCamera") + rest + "</Node>";
    };
    // Puts something unknown at each level: in the scene, a folder, the folder list, a node, its
    // properties, a GFX and the properties of that. A second SceneObjects list comes on top.
    WriteTextFile("Data\\Scenes\\Hand.xml",
                  "<Scene>" + val("Weather", "fog") + "<sceneFolders><Folder>" + val("path", "a") +
                      val("colour", "3") + "</Folder><Shelf/></sceneFolders><SceneObjects>" +
                      camera("first", "<Properties>" + val("Lens", "wide") + "</Properties>" +
                                          val("Note", "n") + "<GFX>" + val("Type", "Attach") +
                                          val("Tag", "1") + "<Properties>" + val("Glue", "2") +
                                          "</Properties></GFX>") +
                      "</SceneObjects><SceneObjects>" + camera("second", "") + "</SceneObjects></Scene>");
    TEditorUser user;
    std::string said;
    LoadWithWarning(user, "Hand.xml", said);
    // The quotes belong to the searched text, so a name counts only where the warning quotes it,
    // not as a part of some other word.
    for (const char* name : {"\"Weather\"", "\"colour\"", "\"Shelf\"", "\"Lens\"", "\"Note\"", "\"Tag\"",
                             "\"Glue\"", "2 lists \"SceneObjects\""})
        EXPECT_TRUE(ContainsText(said, name)) << name << " in\n" << said;

    user.Click("IDCP_Save");
    user.Close();
    EXPECT_EQ(user.Program.WaitForExit(), 0u) << "what is kept is no change";
    const TXmlDocument saved = TXmlDocument::FromFile("Data\\Scenes\\Hand.xml");
    const TXmlElement scene = saved.Root("Scene");
    EXPECT_STREQ(scene.Child("Weather").Value(), "fog");
    EXPECT_STREQ(scene.Child("sceneFolders").Child("Folder").Child("colour").Value(), "3");
    EXPECT_TRUE(scene.Child("sceneFolders").Child("Shelf"));
    // The two lists are saved as one, with the nodes of the second after those of the first.
    ASSERT_EQ(scene.Children("SceneObjects").size(), 1u) << ReadTextFile("Data\\Scenes\\Hand.xml");
    const std::vector<TXmlElement> nodes = scene.Child("SceneObjects").Children("Node");
    ASSERT_EQ(nodes.size(), 2u) << "a second list's nodes are nodes";
    EXPECT_STREQ(nodes[1].Child("Name").Value(), "second");
    EXPECT_STREQ(nodes[0].Child("Properties").Child("Lens").Value(), "wide");
    EXPECT_STREQ(nodes[0].Child("Note").Value(), "n");
    EXPECT_STREQ(nodes[0].Child("GFX").Child("Tag").Value(), "1");
    EXPECT_STREQ(nodes[0].Child("GFX").Child("Properties").Child("Glue").Value(), "2");
}

// A node that would take only part of what the file gives it, or something else in its place: a terrain whose
// grid cannot be made would become the default flat one, a path would drop the points that it cannot take,
// and a save would write that over the file.
TEST(SceneFile, ANodeWhoseValuesAreRefusedIsNamedAtLoadAndSavedAsItWas)
{
    // The heights run from 0.5 to 39.5 and repeat, so a flat terrain saved in place of this one
    // could not pass for it.
    std::string cells, materials, points;
    for (int i = 0; i < 1100; ++i)
        cells += Format("<LandCell><TextIndex val=\"1\"/><Height val=\"%d.5\"/></LandCell>", i % 40);
    for (int i = 0; i < 35; ++i)
        materials += Format("<Material><TexName val=\"m%d.jpg\"/></Material>", i);
    for (int i = 0; i < 151; ++i)
        points += Format("<Point><x val=\"%d\"/><z val=\"%d\"/><Speed val=\"2\"/></Point>", i, i % 7);
    // `said` is what the warning must contain besides the node's name. The "uneven" track is cut
    // from `points`: the inner find gives the start of the second point, the outer one that of the
    // third, so the text before it holds exactly 2 points.
    const struct {
        const char *name, *type;
        std::string properties;
        const char* said;
    } cases[] = {
        {"wide", "Terrain", "<NumX val=\"100000\"/><NumZ val=\"20\"/>" + cells, "grid"},
        {"inverted", "Terrain", "<sizeX val=\"-120\"/><NumX val=\"55\"/>" + cells, "grid"},
        {"painted", "Terrain", materials + cells, "35 materials"},
        {"long", "CameraTrack", points, "151 points"},
        {"uneven", "Track", points.substr(0, points.find("<Point>", points.find("<Point>", 1) + 1)),
         "2 points"},
    };
    for (const auto& [name, type, properties, said] : cases) {
        SCOPED_TRACE(name);
        // The refused node comes first and a plain camera after it, to show that the rest of the
        // scene still loads and is saved in its place.
        WriteTextFile("Data\\Scenes\\Hand.xml",
                      Format("<Scene><SceneObjects><Node><Name val=\"%s\"/><Type val=\"%s\"/><Properties>",
                             name, type) +
                          properties +
                          "</Properties></Node><Node><Name val=\"eye\"/><Type val=\"StaticCamera\"/></Node>"
                          "</SceneObjects></Scene>");
        // Taken before the editor starts, since its save writes over this file. Parsed nodes are
        // compared rather than text, so the layout of the saved file does not matter.
        const TXmlDocument written = TXmlDocument::FromFile("Data\\Scenes\\Hand.xml");
        const TXmlCopy original = written.Root("Scene").Child("SceneObjects").Child("Node").Copy();

        TEditorUser user;
        user.Load("Hand.xml");
        // Waits for the box before the screenshot, so that the picture shows it; Answer below
        // closes it.
        ASSERT_TRUE(user.Program.WaitForDialog("Warning!"));
        SaveScreenshot(CaptureScreen(), std::string("refused-") + name);
        const std::string warning = user.Answer("Warning!");
        EXPECT_TRUE(ContainsText(warning, std::string("\"") + name + "\"") && ContainsText(warning, said))
            << warning;
        // Saves although nothing was changed, so that the file compared below is one that the
        // editor wrote.
        user.Press('S', VK_CONTROL);
        user.Close();
        EXPECT_EQ(user.Program.WaitForExit(), 0u) << "what is kept is no change";

        const TXmlDocument saved = TXmlDocument::FromFile("Data\\Scenes\\Hand.xml");
        const std::vector<TXmlElement> nodes = saved.Root("Scene").Child("SceneObjects").Children("Node");
        ASSERT_EQ(nodes.size(), 2u) << ReadTextFile("Data\\Scenes\\Hand.xml");
        // The file holds up to 1100 cells, so a failure prints only its first 2000 characters.
        EXPECT_TRUE(nodes[0].Copy() == original) << ReadTextFile("Data\\Scenes\\Hand.xml").substr(0, 2000);
        EXPECT_STREQ(nodes[1].Child("Name").Value(), "eye");
    }
}

// The show reads the path as far as the limit, and so asks for the cut name: that is what is packed.
TEST(SceneFile, ASoundPathBeyondTheLimitIsCutAtLoadSaidSoAndPublishedAsCut)
{
    // The folder takes 11 characters, the name 130 and the extension 4, which makes 145. The cut
    // keeps 127 of them: the folder and 116 letters, with no extension.
    const std::string full = "Data\\Sound\\" + std::string(130, 'w') + ".wav", cut = full.substr(0, 127);
    WriteTextFile("Data\\Bin\\Saver.scr", ReadTextFile(DistPath("Data/Bin/Saver.scr")));
    // The file exists under its full name, so its absence from the pack shows that the cut name
    // was asked for, not that there was nothing to pack.
    WriteTextFile(full, "RIFF");
    // A file left from an earlier run would keep the first publish from reporting it as missing.
    DeleteFileA(cut.c_str());
    WriteTextFile("Data\\Scenes\\Far.xml",
                  "<Scene><SceneObjects><Node><Name val=\"wind\"/><Type val=\"Sound\"/>"
                  "<Properties><SFX val=\"" +
                      full + "\"/></Properties></Node></SceneObjects></Scene>");
    DeleteFileA("Log.txt");
    TEditorUser user;
    std::string said;
    LoadWithWarning(user, "Far.xml", said);
    // The full path begins with the cut one, so finding the cut alone would prove nothing: the
    // quote right after it shows that the path ends there. The line break in the log check below
    // serves the same end.
    EXPECT_TRUE(ContainsText(said, "\"wind\"") && ContainsText(said, "127") && ContainsText(said, cut + "\""))
        << said;

    const auto publish = [&] {
        user.Click("IDCP_Export");
        user.ChooseFile("Select Saver INI", "Lagoon.ini");
        return ReadPackOf(kPublished);
    };
    EXPECT_FALSE(publish().contains(full));
    const std::string log = ReadTextFile("Log.txt");
    EXPECT_TRUE(ContainsText(log, "Missing file, left out: ") && ContainsText(log, cut + "\r\n")) << log;

    // The scene is not loaded again: only the file under the cut name is new, so the second
    // publish finds what the first one missed.
    WriteTextFile(cut, "RIFF");
    const TPackMembers pack = publish();
    EXPECT_TRUE(pack.contains(cut) && !pack.contains(full));
}

// Where the path comes in from the panel, a cut would name another file than the one chosen.
TEST(SceneFile, ASoundFileWhosePathIsBeyondTheLimitIsRefusedWhereItIsChosen)
{
    // The name alone has 124 characters and would fit; with the 11 of "Data\Sound\" before it the
    // path has 135, beyond the limit of 127.
    const std::string name = std::string(120, 'w') + ".wav";
    WriteTextFile("Data\\Sound\\" + name, "RIFF");
    TEditorUser user;
    user.Create("Sound");
    user.Click("IDDSND_SFX");
    // The dialog that the sound button opens has this title, and ChooseFile finds it by that.
    user.ChooseFile("Select Texture", name);
    const std::string said = user.Answer("Error!");
    EXPECT_TRUE(ContainsText(said, name) && ContainsText(said, "127")) << said;

    user.Click("IDCP_SaveAs");
    // Typed without an extension, yet the scene is read back from refused.xml.
    user.ChooseFile("Select Scene to save", "refused");
    const TXmlDocument saved = TXmlDocument::FromFile("Data\\Scenes\\refused.xml");
    // Neither the chosen path nor a cut form of it may have reached the sound.
    EXPECT_STREQ(
        saved.Root("Scene").Child("SceneObjects").Child("Node").Child("Properties").Child("SFX").Value(), "");
}

} // namespace
