/*
 * Runs the scene manager through drawing, groups, commands, play, loading and saving, with probe
 * nodes and with scenes written as XML text. The probes add their names to one global string when
 * drawn or released, so an expected string states both what was called and in which order. Many
 * loading tests follow a cycle: load a text, compare the warnings, save and load again, then read
 * the saved XML to see that what the loader could not use is still there. LoadScene adds to the
 * scene while ReplaceScene starts it anew, so the node counts depend on which one a test calls.
 */
#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/base/win32.h"
#include "engine/base/xml_reader.h"
#include "engine/system/files.h"
#include "gui/gui_manager.h"
#include "scene/node_desc.h"
#include "scene/nodes/cameras/static_camera.h"
#include "scene/nodes/sky/sky_box.h"
#include "scene/nodes/triggers/triggers.h"
#include "tests/support/scene/scene_test.h"

namespace {

// Log shared by the probes. CallsOf empties it first, so that calls made between two checks do not
// leak into the next one.
std::string g_Calls;

constexpr TNode_Desc kShownType({.typeName = "Shown"});
constexpr TNode_Desc kMarkerType({.typeName = "Marker", .drawnInPlay = false});

/// Notes its name in g_Calls when it is drawn or released.
struct TProbe : TNode {
    const TNode_Desc* GetDesc() const override { return desc; }
    void Render() override { g_Calls += Name; }
    // Undoes the two registrations that AddProbe makes, so that neither drawing nor the group
    // refers to a node that is gone. The minus sign marks a release in the log.
    void Release() override
    {
        g_Calls += "-" + Name;
        UnregisterRender(*this);
        RemoveNodeFromGroup(*this, "Probes");
    }
    const TNode_Desc* desc = &kShownType;
};

// Logs a star, which tells the sub-node from its parent's letter.
struct TProbeGFX : TNode_GFX {
    const TNode_GFX_Desc* GetDesc() const override { return nullptr; }
    void Render() override { g_Calls += "*"; }
    void Release() override
    {
        g_Calls += "-*";
        UnregisterRender(*this);
    }
};

struct SceneManager : TSceneTest {
    // Registers the probe for drawing and puts it in the group, so a test that does either again
    // is checking that the probe still counts once.
    static TProbe& AddProbe(const char* name, int layer)
    {
        auto& probe = static_cast<TProbe&>(g_SceneManager.AddNode(MakeNode<TProbe>()));
        probe.Name = name;
        probe.Layer = layer;
        RegisterRender(probe, layer);
        AddNodeToGroup(probe, "Probes");
        return probe;
    }

    static std::string CallsOf(const std::function<void()>& action)
    {
        g_Calls.clear();
        action();
        return g_Calls;
    }

    // Returns false when the file cannot be written as well as when the load fails. The text stays
    // in given.xml, where a test can load it again by that name.
    static bool LoadText(const std::string& text)
    {
        return WriteFileBytes("given.xml", AsBytes(text)) && g_SceneManager.LoadScene("given.xml");
    }
};

} // namespace

TEST_F(SceneManager, DrawsByLayerWhatIsVisibleAndDue)
{
    TProbe& a = AddProbe("a", 11);
    TProbe& b = AddProbe("b", -14);
    AddProbe("m", 11).desc = &kMarkerType;
    // A second registration must not draw the node twice.
    RegisterRender(a, 11);
    TNode_GFX& gfx = *b.GFX.emplace_back(MakeGFX<TProbeGFX>());
    gfx.Init(&b);
    RegisterRender(gfx, 30);

    // The layers are -14, 11, 11 and 30. Within a layer the earlier registration comes first, and
    // the sub-node goes by its own layer, not by its parent's.
    EXPECT_EQ(CallsOf(RenderAllPasses), "bam*");
    EXPECT_EQ(CallsOf([&] { RenderNodeNow(b, false); }), "b");
    // The flag decides whether the sub-nodes are drawn along with the node.
    EXPECT_EQ(CallsOf([&] { RenderNodeNow(b, true); }), "b*");
    g_SceneManager.Start();
    // Leaves the drawing of b to its sub-node, so b drops out while its star stays. The marker m
    // is missing because the scene now plays.
    b.DrawnByGFX = true;
    EXPECT_EQ(CallsOf(RenderAllPasses), "a*");
    // Names and commands match whatever the case of their letters. Hiding a node hides its
    // sub-node too.
    Send("B", "hIDE");
    EXPECT_EQ(CallsOf(RenderAllPasses), "a");

    const TNodeRef<TNode> kept = &b;
    // The sub-node is released before the node that carries it, and a TNodeRef turns empty once
    // its node is deleted.
    EXPECT_EQ(CallsOf([&] { g_SceneManager.DeleteNode(b); }), "-*-b");
    EXPECT_FALSE(kept);
}

TEST_F(SceneManager, GroupsAreSortedByLayerThenByArrival)
{
    // AddProbe has already put the node in the group, so this second call must not list it twice.
    // Layers 0 and 1 give d and b; a and c share 12 and keep the order of arrival.
    for (const auto& [name, layer] : {std::pair{"a", 12}, {"b", 1}, {"c", 12}, {"d", 0}})
        AddNodeToGroup(AddProbe(name, layer), "Probes");
    std::string order;
    for (const TNode* node : FindNodeGroup("Probes"))
        order += node->Name;
    EXPECT_EQ(order, "dbac");
    // Unlike the names in commands, group names are case sensitive.
    EXPECT_TRUE(FindNodeGroup("probes").empty());
}

TEST_F(SceneManager, ACommandGoesToTheNameOrElseToTheFolder)
{
    TProbe& named = AddProbe("lamps", 0);
    TProbe& first = AddProbe("a", 0);
    TProbe& second = AddProbe("b", 0);
    first.TreePath = second.TreePath = "Lamps";
    // The same word fits one node's name and two nodes' folder. The name wins; the folder gets the
    // command once no node has that name, which the renaming below brings about.
    Send("LAMPS", "Activate");
    EXPECT_TRUE(named.Active && !first.Active && !second.Active);
    named.Name = "other";
    Send("LAMPS", "Activate");
    // This is not the name of a command, so it must be ignored and both nodes stay active.
    Send("LAMPS", "Deactivated");
    EXPECT_TRUE(first.Active && second.Active);
}

TEST_F(SceneManager, StopUndoesWhatStartAndPlayDid)
{
    TProbe& probe = AddProbe("a", 0);
    // Start hides the node because of this flag, and Stop has to bring back the visibility from
    // before, along with the camera that moved during play.
    probe.ShowOnStartUp = false;
    PlaceCamera({1, 2, 3}, {});
    g_SceneManager.Start();
    EXPECT_TRUE(!probe.Visible && probe.Active);
    PlaceCamera({9, 9, 9}, {});
    g_SceneManager.Stop();
    EXPECT_TRUE(probe.Visible && !probe.Active);
    EXPECT_EQ(CameraPosition(), (Vec3{1, 2, 3}));
}

TEST_F(SceneManager, ASavedSceneComesBackWithAwkwardNames)
{
    // Quotes, angle brackets and the ampersand need escaping in XML, %s would matter if the name
    // were used as a format string, and 0xE9 is a byte outside ASCII.
    const std::string awkward = "a \"b\" <c> & 100%s \xE9";
    auto& camera = Add<TNode_StaticCamera>("StaticCamera", awkward);
    camera.SetTreePath("x/" + awkward);
    camera.SetPosition({1, 2, 3});
    camera.Mat_Rotate = RotationY(1);
    camera.FOV = 33;
    camera.ActiveOnStartUp = false;
    Add<TNode_DualTriger>("DualTriger", "dual").cmd2.p5 = awkward;
    Add("SaverController", "boss");
    g_SceneManager.Folders = {{awkward, 1}};
    g_CameraAlpha = 12.5f;

    SaveAndLoadAgain();
    const auto* loaded = dynamic_cast<TNode_StaticCamera*>(FindNodeByName(awkward));
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->TreePath, "x/" + awkward);
    EXPECT_EQ(loaded->Position(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(Near(loaded->Mat_Rotate, RotationY(1)));
    EXPECT_TRUE(loaded->FOV == 33 && !loaded->ActiveOnStartUp);
    EXPECT_EQ(static_cast<TNode_DualTriger*>(FindNodeByName("dual"))->cmd2.p5, awkward);
    EXPECT_EQ(g_SceneManager.Controllers().size(), 1u);
    EXPECT_EQ(g_SceneManager.Folders.at(0).path, awkward);
    EXPECT_EQ(g_CameraAlpha, 12.5f);
}

TEST_F(SceneManager, LoadingSkipsWhatItDoesNotKnow)
{
    const auto node = [](const char* type, const std::string& rest) {
        return "<Node>" + Val("Type", type) + rest + "</Node>";
    };
    // Just the last of the four nodes can be made: Loader is no type, skybox differs in case, and
    // one has no type at all. Of its two sub-nodes one has no type and the other is not allowed on
    // a SkyBox.
    const std::string scene =
        "<Scene><SceneObjects>" + node("Loader", "") + node("skybox", "") + "<Node/>" +
        node("SkyBox", Val("Name", std::string(300, 'n')) + "<Properties>" + Val("x", 5) +
                           "</Properties><GFX/><GFX>" + Val("Type", "Track") + "</GFX>") +
        "</SceneObjects></Scene>";
    ASSERT_TRUE(LoadText(scene));
    ASSERT_EQ(g_SceneManager.CountNodes(), 1);
    // The name of 300 characters is cut to 255.
    EXPECT_EQ(g_SceneManager.Objects()[0]->Name.size(), 255u);
    EXPECT_EQ(g_SceneManager.Objects()[0]->x, 0) << "a sky box has no position";
    // LoadScene adds to what is there, so the same text gives a second node.
    ASSERT_TRUE(LoadText(scene));
    EXPECT_EQ(g_SceneManager.CountNodes(), 2);
}

TEST_F(SceneManager, WhatLoadingCannotMakeIsNamedAndSavedBackInItsPlace)
{
    const auto node = [](const char* type, const char* name, const std::string& rest = "") {
        return "<Node>" + Val("Name", name) + Val("Type", type) + rest + "</Node>";
    };
    const std::string rain =
        node("Rain", "drizzle",
             "<Properties>" + Val("Drops", "a &amp; &lt;b&gt; &quot;c&quot;") + "<Cloud>" + Val("x", 5) +
                 "</Cloud><Note>two\nlines</Note></Properties>");
    const std::string snow =
        "<GFX>" + Val("Type", "Snow") + "<Properties>" + Val("Depth", 2) + "</Properties></GFX>";
    // The Rain nodes are spread over both lists to show that one warning counts all three. Terrain
    // is a known type, but it carries neither Attach nor the unknown Snow.
    ASSERT_TRUE(LoadText("<Scene><SceneObjects>" + node("Sun", "sun") + rain + node("Rain", "shower") +
                         node("Terrain", "land", "<GFX>" + Val("Type", "Attach") + "</GFX>" + snow) +
                         "<Node/>" + "</SceneObjects><SceneControllers>" + node("Rain", "late") +
                         "</SceneControllers></Scene>"));
    // The sun and the land are the nodes made; elements that are merely kept do not count.
    EXPECT_EQ(g_SceneManager.CountNodes(), 2);
    const std::vector<std::string> said = g_SceneManager.LoadWarnings();
    ASSERT_EQ(said.size(), 4u);
    EXPECT_TRUE(ContainsText(said[0], "Terrain node \"land\"") && ContainsText(said[0], "\"Attach\"") &&
                ContainsText(said[0], "cannot carry"))
        << said[0];
    EXPECT_TRUE(ContainsText(said[1], "\"Snow\"") && ContainsText(said[1], "unknown")) << said[1];
    EXPECT_TRUE(ContainsText(said[2], "3 nodes of the type \"Rain\"")) << said[2];
    EXPECT_TRUE(ContainsText(said[3], "a node without a type")) << said[3];

    // In the order of the file, also after another load and save, and whatever is added meanwhile.
    SaveAndLoadAgain();
    Add("SaverController", "boss");
    const TXmlDocument saved = TXmlDocument::FromText(SavedText());
    const TXmlElement scene = saved.Root("Scene");
    std::string order;
    for (const char* list : {"SceneObjects", "SceneControllers"})
        for (const TXmlElement element : scene.Child(list).Children("Node"))
            order += std::string(element.Child("Name").Value() ? element.Child("Name").Value() : "-") + " ";
    // The dash stands for the node without a name. The controller added after loading goes behind
    // the kept element "late".
    EXPECT_EQ(order, "sun drizzle shower land - late boss ");
    const TXmlElement drizzle = scene.Child("SceneObjects").Children("Node").at(1).Child("Properties");
    EXPECT_STREQ(drizzle.Child("Drops").Value(), "a & <b> \"c\"");
    EXPECT_STREQ(drizzle.Child("Cloud").Child("x").Value(), "5");
    // A line break inside kept text is written as a character reference.
    EXPECT_TRUE(ContainsText(SavedText(), "<Note>two&#10;lines</Note>")) << SavedText();
    const std::vector<TXmlElement> land = scene.Child("SceneObjects").Children("Node").at(3).Children("GFX");
    ASSERT_EQ(land.size(), 2u);
    EXPECT_STREQ(land[1].Child("Properties").Child("Depth").Value(), "2");

    // Clear also forgets the kept elements, or they would turn up in the next scene that is saved.
    g_SceneManager.Clear();
    EXPECT_FALSE(ContainsText(SavedText(), "Rain"));
}

// However long its values, next to the nodes or instead of one, and after the nodes before it are deleted.
TEST_F(SceneManager, WhatLoadingKeepsComesBackWholeAfterTheNodesAheadOfItAreGone)
{
    const auto node = [](const char* type, const char* name, const std::string& rest = "") {
        return "<Node>" + Val("Name", name) + Val("Type", type) + rest + "</Node>";
    };
    const std::string drops(20000, 'd');
    ASSERT_TRUE(LoadText("<Scene><SceneObjects>" + node("PointLight", "sun") + node("PointLight", "moon") +
                         node("Rain", "drizzle", "<Properties>" + Val("Drops", drops) + "</Properties>") +
                         "<Rain val=\"heavy\"><Cloud>" + Val("x", 5) + "</Cloud></Rain>" +
                         node("PointLight", "star") + "</SceneObjects></Scene>"));
    const std::vector<std::string> said = g_SceneManager.LoadWarnings();
    ASSERT_EQ(said.size(), 2u);
    EXPECT_TRUE(ContainsText(said[1], "element \"Rain\"")) << said[1];
    // The kept elements stood third and fourth of five. With the two nodes ahead of them gone they
    // come after star, still in their own order.
    for (const char* name : {"sun", "moon"})
        g_SceneManager.DeleteNode(*FindNodeByName(name));

    SaveAndLoadAgain();
    EXPECT_EQ(g_SceneManager.LoadWarnings().size(), 2u);
    const TXmlDocument saved = TXmlDocument::FromText(SavedText());
    const TXmlElement objects = saved.Root("Scene").Child("SceneObjects");
    std::string order;
    // Children(nullptr) gives the elements whatever their names, which is needed for Rain, as it
    // is not a Node. It has no Name child, so its tag is noted instead.
    for (const TXmlElement element : objects.Children(nullptr))
        order +=
            std::string(element.Child("Name").Value() ? element.Child("Name").Value() : element.Name()) + " ";
    ASSERT_EQ(order, "star drizzle Rain ");
    const char* keptDrops = objects.Children("Node").at(1).Child("Properties").Child("Drops").Value();
    // A std::string must not be built from a null pointer, so a lost value is compared as an empty
    // string.
    EXPECT_EQ(keptDrops ? std::string(keptDrops) : "", drops);
    EXPECT_STREQ(objects.Child("Rain").Value(), "heavy");
    EXPECT_STREQ(objects.Child("Rain").Child("Cloud").Child("x").Value(), "5");
}

// What the loader passes over is named, and saving writes it back in the element where it stood.
TEST_F(SceneManager, WhatNoReaderTakesIsNamedAndSavedWhereItStood)
{
    const auto node = [](const char* name, const std::string& rest) {
        return "<Node>" + Val("Name", name) + Val("Type", "StaticCamera") + rest + "</Node>";
    };
    // Puts one unread element at each level: scene, folder, folder list, properties, node,
    // sub-node and the sub-node's properties. Together with the doubled node list that makes eight
    // warnings.
    ASSERT_TRUE(
        LoadText("<Scene>" + Val("Weather", "fog") + "<sceneFolders><Folder>" + Val("path", "a") +
                 Val("colour", 3) + "</Folder><Shelf/></sceneFolders>" + "<SceneObjects>" +
                 node("first", "<Properties>" + Val("FOV", 33) + Val("Lens", "wide") + "</Properties>" +
                                   Val("Note", "n") + "<GFX>" + Val("Type", "Attach") + Val("Tag", 1) +
                                   "<Properties>" + Val("Glue", 2) + "</Properties></GFX>") +
                 "</SceneObjects><SceneObjects>" + node("second", "") + "</SceneObjects></Scene>"));
    const std::vector<std::string> said = g_SceneManager.LoadWarnings();
    std::string all;
    for (const std::string& sentence : said)
        all += sentence + "\n";
    for (const char* name : {"\"Weather\"", "\"colour\"", "\"Shelf\"", "\"Lens\"", "\"Note\"", "\"Tag\"",
                             "\"Glue\"", "2 lists \"SceneObjects\""})
        EXPECT_TRUE(ContainsText(all, name)) << name << " in\n" << all;
    EXPECT_EQ(said.size(), 8u) << all;
    ASSERT_TRUE(FindNodeByName("second")) << "a second list's nodes are nodes";

    SaveAndLoadAgain();
    // Saving has merged the two lists into one, so nothing is left to say about them.
    EXPECT_EQ(g_SceneManager.LoadWarnings().size(), 7u) << "all but the second list, which is gone";
    const TXmlDocument saved = TXmlDocument::FromText(SavedText());
    const TXmlElement scene = saved.Root("Scene");
    EXPECT_STREQ(scene.Child("Weather").Value(), "fog");
    EXPECT_STREQ(scene.Child("sceneFolders").Child("Folder").Child("colour").Value(), "3");
    EXPECT_TRUE(scene.Child("sceneFolders").Child("Shelf"));
    EXPECT_EQ(scene.Children("SceneObjects").size(), 1u);
    const std::vector<TXmlElement> nodes = scene.Child("SceneObjects").Children("Node");
    ASSERT_EQ(nodes.size(), 2u);
    const TXmlElement first = nodes[0];
    EXPECT_STREQ(first.Child("Properties").Child("Lens").Value(), "wide");
    EXPECT_STREQ(first.Child("Properties").Child("FOV").Value(), "33.000000");
    EXPECT_STREQ(first.Child("Note").Value(), "n");
    EXPECT_STREQ(first.Child("GFX").Child("Tag").Value(), "1");
    EXPECT_STREQ(first.Child("GFX").Child("Properties").Child("Glue").Value(), "2");
}

// The check above must not name what saving itself writes, for any type with its defaults.
TEST_F(SceneManager, WhatSavingWritesLoadsAgainWithoutAWord)
{
    // Gives each type the sub-nodes it allows, so that anything saved but not read back shows up
    // as a warning.
    for (const TNode_Desc* desc : g_NodeDescs) {
        TNode& node = Add(desc->GetTypeName(), std::string(desc->GetTypeName()) + "_0");
        for (const TNode_GFX_Desc* gfx : g_GFXDescs)
            if (gfx->AllowsParent(desc->GetTypeName()))
                AddGFX(node, gfx->GetName());
    }
    SaveAndLoadAgain();
    std::string all;
    for (const std::string& sentence : g_SceneManager.LoadWarnings())
        all += sentence + "\n";
    EXPECT_EQ(all, "");
    // Scenes that lie on disk have to load as quietly as the one just written.
    for (const char* file : {"Lagoon.xml", "Lighthouse.xml"}) {
        ASSERT_TRUE(g_SceneManager.ReplaceScene(CurrentDirectory() + "\\Data\\Scenes\\" + file));
        EXPECT_EQ(g_SceneManager.LoadWarnings(), std::vector<std::string>{}) << file;
    }
}

// Each holds much memory, so a scene takes only so many; the others stay in the file, in their places.
TEST_F(SceneManager, NodesPastWhatASceneTakesAreLeftOutSaidAndSaved)
{
    const struct {
        // The four emitter types share one limit, so the nodes cycle through them; a separate
        // count for each type would let too many in.
        std::vector<const char*> types;
        const TSceneLimit& limit;
    } cases[] = {
        {{"Terrain"}, kTerrainLimit},
        {{"ParticaleEmmiter", "ParticaleBoxEmmiter", "ParticaleModelEmmiter", "ParticaleModelBoxEmmiter"},
         kEmitterLimit},
    };
    for (const auto& [types, limit] : cases) {
        g_SceneManager.Clear();
        std::string nodes;
        // Two more than fit. With a limit of N the nodes n0 to n(N-1) are made, and the last two
        // are left out.
        const size_t count = limit.most + 2;
        for (size_t i = 0; i < count; ++i)
            nodes +=
                "<Node>" + Val("Name", Format("n%zu", i)) + Val("Type", types[i % types.size()]) + "</Node>";
        ASSERT_TRUE(LoadText("<Scene><SceneObjects>" + nodes + "</SceneObjects></Scene>"));
        EXPECT_EQ(size_t(g_SceneManager.CountNodes()), limit.most) << limit.what;
        ASSERT_EQ(g_SceneManager.LoadWarnings().size(), 1u) << limit.what;
        const std::string said = g_SceneManager.LoadWarnings()[0];
        EXPECT_TRUE(ContainsText(said, Format("2 %s more than the %zu", limit.what, limit.most))) << said;
        EXPECT_FALSE(FindNodeByName(Format("n%zu", limit.most)));

        // Deleting one makes no room for those kept: they are not in the scene, and saving keeps them.
        g_SceneManager.DeleteNode(*FindNodeByName("n0"));
        const TXmlDocument document = TXmlDocument::FromText(SavedText());
        const std::vector<TXmlElement> saved = document.Root("Scene").Child("SceneObjects").Children("Node");
        // One node was deleted, while the two left out are written back behind the rest, with
        // their own names and types.
        ASSERT_EQ(saved.size(), count - 1) << limit.what;
        EXPECT_STREQ(saved.back().Child("Name").Value(), Format("n%zu", count - 1).c_str());
        EXPECT_STREQ(saved.back().Child("Type").Value(), types[(count - 1) % types.size()]);
    }
}

// A follower's own place is saved, since the one it follows may be gone when the file is next read; and what
// play changes, such as the camera, is not.
TEST_F(SceneManager, SavingStopsPlayAndKeepsWhereAFollowerStands)
{
    auto& follower = Add<TNode_StaticCamera>("StaticCamera", "follower");
    follower.SetPosition({1, 2, 3});
    follower.Mat_Rotate = RotationY(1);
    // The Attach sub-node makes the camera a follower and clears Movable; its position and
    // rotation must be saved all the same.
    AddGFX(follower, "Attach");
    ASSERT_FALSE(follower.Movable);
    g_CameraX = 4;
    g_SceneManager.Start();
    g_CameraX = 40; // as a camera of the scene would take it during play

    // Saving ends play first, which puts back the camera from before Start, so the file holds 4
    // and not 40. Since savedCameraX starts at 0, a missing xc would fail too.
    const std::string text = SavedText();
    EXPECT_FALSE(g_SceneManager.IsPlaying());
    float savedCameraX = 0;
    ReadXmlFloat(TXmlDocument::FromText(text).Root("Scene"), "xc", savedCameraX);
    EXPECT_EQ(savedCameraX, 4);
    ASSERT_TRUE(g_SceneManager.ReplaceScene("saved.xml"));
    const TNode* loaded = FindNodeByName("follower");
    ASSERT_TRUE(loaded);
    EXPECT_EQ(loaded->Position(), (Vec3{1, 2, 3}));
    EXPECT_TRUE(Near(loaded->Mat_Rotate, RotationY(1)));
}

TEST_F(SceneManager, AFailedLoadOrSaveChangesNothing)
{
    Add("Triger");
    CreateFolders("Work\\");
    ASSERT_TRUE(g_SceneManager.SaveScene(CurrentDirectory() + "\\Work\\kept.xml"));
    const auto kept = ReadFileBytes("Work\\kept.xml");

    // SceneObjects is not closed, so the text does not parse. ReplaceScene reads the same file and
    // has to find that out before it gives up the present scene.
    EXPECT_FALSE(LoadText("<Scene><SceneObjects></Scene>"));
    EXPECT_FALSE(g_SceneManager.ReplaceScene("given.xml"));
    EXPECT_FALSE(g_SceneManager.SaveScene("no such folder\\a.xml"));
    // Makes the scene differ from the file, so a save that got through would change the bytes
    // compared below.
    Add("Triger");
    {
        // The open handle keeps Windows from deleting the file or renaming another over it, so the
        // save cannot finish. The block closes it before the file is read back.
        const TFilePtr heldOpen(std::fopen("Work\\kept.xml", "r"));
        EXPECT_FALSE(g_SceneManager.SaveScene("Work\\kept.xml"));
    }
    EXPECT_EQ(ReadFileBytes("Work\\kept.xml"), kept);
    EXPECT_EQ(g_SceneManager.CountNodes(), 2);
    // Folder and file name stay those of the last save that worked.
    EXPECT_EQ(g_SceneManager.SceneFolder + "|" + g_SceneManager.SceneFile, "\\Work\\|kept.xml");
}

TEST_F(SceneManager, ThePanelEditsTheSelectedNodeAlsoAfterASave)
{
    auto& selected = Add<TNode_StaticCamera>("StaticCamera");
    // Has the same box as the first camera and is written after it, so it would take the edit if
    // saving changed which node the panel is bound to.
    auto& savedLast = Add<TNode_StaticCamera>("StaticCamera");
    OpenPanel(selected);
    const char* fovBox = "rollout_widget_IDD_StaticCamera3";
    EXPECT_EQ(g_GUIManager.GetTextByName(fovBox), "45.0000");
    SavedText();
    g_GUIManager.SetTextByName(fovBox, "2.5");
    // Posts the command that confirms the text; the value is expected in the node after the next
    // panel frame.
    g_GUIManager.PostCommand(fovBox, GuiEvent::Enter);
    PanelFrame();
    EXPECT_EQ(selected.FOV, 2.5f);
    EXPECT_EQ(savedLast.FOV, 45);
}

TEST_F(SceneManager, TheSkyShowsEachSideFromAnywhereAndFades)
{
    // Listed in the order in which a SkyBox takes its sides: +z, -z, +x, -x, +y, -y.
    const struct {
        Vec3 direction;
        uint32_t color;
    } sides[] = {{{0, 0, 1}, 0xFF0000},  {{0, 0, -1}, 0x00FF00}, {{1, 0, 0}, 0xFFFF00},
                 {{-1, 0, 0}, 0x00FFFF}, {{0, 1, 0}, 0xFFFFFF},  {{0, -1, 0}, 0xFF00FF}};
    CreateFolders("Data\\Textures\\SkyBox\\");
    std::string properties;
    for (const auto& side : sides) {
        const std::string name = std::to_string(side.color) + ".tga";
        WriteSolidTga("Data\\Textures\\SkyBox\\" + name, 0xFF000000 | side.color);
        properties += Val("Side", name);
    }
    TNode& first = Load("SkyBox", "sky", properties);
    // Goes on with a copy and deletes the source, so the copy has to draw without it.
    auto& sky = static_cast<TNode_SkyBox&>(g_SceneManager.AddNode(CloneNode(first)));
    g_SceneManager.DeleteNode(first);

    g_SceneManager.Start();
    // Far from the origin, to show that the sky moves with the camera: in each direction one side
    // fills the whole picture.
    const Vec3 eye{5000, 0, 0};
    for (const auto& [direction, color] : sides) {
        PlaceCamera(eye, eye + direction);
        EXPECT_EQ(CountPixels(DrawScene(), color), kWidth * kHeight) << color;
    }
    Send("sky", "vanish", {"2"});
    Advance(1);
    // The camera still looks down, at the magenta side. One second into a fade of two leaves half
    // of it over black, which is 0x7F007F.
    EXPECT_TRUE(PixelIs(DrawScene(0xFF000000), 400, 300, 0x7F007F));
    g_SceneManager.Stop();
    // Stop has to undo the fade as well.
    EXPECT_EQ(sky.power, 1);
}
