/*
 * Drives the graph editor's workspace with simulated mouse and keyboard input on a real device,
 * and checks the project, the selection, the panels and some pixels. SetUp loads the editor's GUI,
 * gives the driver a function that runs one frame, and fills the workspace with three nodes. The
 * cases then act through the driver and look at the result through Node, Selection and Screenshot.
 * Nodes are addressed by index, so a deletion changes which node an index means later in the same
 * case.
 */
#include "tests/support/gui/gui_driver.h"
#include "tests/support/paths.h"
#include "tests/support/windows/device_test.h"
#include "tests/support/windows/pixels.h"
#include "tools/graph_editor/graph_workspace.h"

namespace {

// Positions are fractions of the screen, so kIdle is the pixel (160, 180) of 800 x 600. The first
// three are centres of nodes, and kEmpty has no node near it at the start.
constexpr Vec2 kIdle = {0.2f, 0.3f}, kWalk = {0.6f, 0.3f}, kPick = {0.4f, 0.6f}, kEmpty = {0.85f, 0.7f};
constexpr Vec2 kMiddle = {0.5f, 0.5f};
/// On the marker of a link from Idle to Walk.
constexpr Vec2 kArrow = {0.404f, 0.3f};

/// Starts with the nodes Idle and Walk, the logic node Pick, and no links.
class Workspace : public TDeviceTest {
protected:
    void SetUp() override
    {
        // Comes first because it opens the device on which the GUI is set up and drawn.
        TDeviceTest::SetUp();
        g_GUIManager.Init();
        g_GUIManager.LoadWindows("Data\\Editor\\AnimGraph_GUI.txt");
        g_GUIManager.SetVisibleByName("IDD_ControlPanel", true);
        g_GUIManager.SetVisibleByName("IDD_NODEED", true);
        // One frame of the editor. The GUI takes the mouse and the keys before the workspace does,
        // and the GUI's events are handled last, when both have had their input.
        gui.RunFrame = [this](Vec2 cursor) {
            g_GUIManager.ProcessMouse(cursor);
            workspace.OnMouse(cursor);
            g_GUIManager.ProcessKeyboard();
            workspace.OnKeys();
            workspace.OnGUIEvents();
        };
        // Gives the nodes the indices 0 for Idle, 1 for Walk and 2 for Pick. The clip "idle.esa"
        // is sequence 0.
        workspace.Replace({.startNode = "Idle",
                           .nodes = {{.name = "Idle", .sequence = 0, .position = kIdle},
                                     {.name = "Walk", .position = kWalk},
                                     {.name = "Pick", .logicNode = true, .position = kPick}},
                           .sequences = {{"idle.esa"}}});
    }

    const TAnimNode& Node(int node) const { return workspace.Project().Node(node); }
    void Link(Vec2 from, Vec2 to) { gui.Drag(from, to, TInput::kRightButton); }

    TImage Screenshot(const std::string& name)
    {
        const auto draw = [&] {
            // DrawFrame has turned the z test on by the time this runs. The graph and the GUI are
            // flat and are meant to cover each other in the order of drawing.
            g_RenderDevice.SetRenderState(D3DRS_ZENABLE, FALSE);
            workspace.Draw({});
            g_GUIManager.Render();
        };
        TImage frame = DrawFrame(draw, 0xFF2B4442);
        SaveScreenshot(frame, name);
        return frame;
    }

    static void ExpectTidy(const char* window)
    {
        // Compared with an empty list instead of asking for its size, so that a failure prints the
        // names of the widgets.
        EXPECT_EQ(UntidyWidgets(window), std::vector<std::string>());
    }

    TGraphWorkspace workspace;
    TGuiDriver gui;
};

TEST_F(Workspace, MouseMovesNodesAndTheView)
{
    // Takes Walk 0.04 to the right of its centre. The node keeps that distance from the cursor and
    // ends at 0.85 - 0.04 = 0.81.
    gui.Drag(kWalk + Vec2{0.04f, 0}, kEmpty);
    EXPECT_NEAR(Node(1).position.x, kEmpty.x - 0.04f, 1e-5f);
    EXPECT_EQ(workspace.Selection(), TGraphSelection{1});

    gui.MoveTo(kMiddle);
    // With the right button held, dragging moves the view. Two strokes of 0.05 add up to 0.1, so
    // Idle is then found at 0.3 on the screen while its stored position stays 0.2.
    gui.SetButton(TInput::kRightButton, true);
    for (int stroke = 0; stroke < 2; ++stroke)
        gui.Drag(kMiddle, kMiddle + Vec2{0.05f, 0});
    gui.SetButton(TInput::kRightButton, false);
    gui.Click(kIdle + Vec2{0.1f, 0});
    EXPECT_EQ(workspace.Selection(), TGraphSelection{0});
    EXPECT_EQ(Node(0).position, kIdle);

    gui.Click("IDCP_AddNode");
    // The middle of the screen is 0.5, less the 0.1 by which the view has moved.
    EXPECT_NEAR(Node(3).position.x, 0.4f, 1e-5f) << "the middle of the view";
    EXPECT_EQ(workspace.Selection(), TGraphSelection());

    // The press lands on the new node, which sits in the middle of the view. Deleting it would
    // leave 3 nodes.
    gui.Drag(kMiddle, gui.PointOf("IDCP_DelNode"));
    EXPECT_EQ(workspace.Project().NodeCount(), 4) << "a drag that ends over a button is no click";
}

TEST_F(Workspace, RightDragLinksFromAnimationNodesOnce)
{
    // Three of these drags make a link: Idle to Walk, Idle to Pick and Walk to Idle. The repeated
    // one, the one to an empty place, the one from the logic node and the one that ends on a
    // button add nothing.
    for (const auto& [from, to] : {std::pair(kIdle, kWalk),
                                   {kIdle, kWalk},
                                   {kIdle, kEmpty},
                                   {kPick, kIdle},
                                   {kIdle, kPick},
                                   {kWalk, kIdle},
                                   {kWalk, gui.PointOf("IDCP_Quit")}})
        Link(from, to);
    EXPECT_EQ(Node(0).links, (std::vector<TAnimLink>{{"", "Walk"}, {"", "Pick"}}));
    EXPECT_EQ(Node(1).links.size(), 1u);
    EXPECT_TRUE(Node(2).links.empty());

    // Idle and Walk are now linked both ways, with a marker for each direction. About 6 pixels to
    // the left of kArrow lies that of link 0 of Walk.
    gui.Click(kArrow - Vec2{0.008f, 0});
    EXPECT_EQ(workspace.Selection(), (TGraphSelection{1, 0})) << "the arrow that points the other way";
    gui.Click(kArrow);
    const TImage frame = Screenshot("graph");
    // The pixel (323, 181), on the marker that was just clicked. The next check reads (320, 390),
    // 30 pixels below the centre of Pick.
    EXPECT_TRUE(PixelIs(frame, int(kArrow.x * kWidth), int(kArrow.y * kHeight) + 1, 0x27D5D5));
    EXPECT_TRUE(PixelIs(frame, int(kPick.x * kWidth), int(kPick.y * kHeight) + 30, 0x276529));
    EXPECT_EQ(CountPixels(frame, 0x67B9B5, 2), 0) << "no link is left half drawn";
    ExpectTidy("IDD_ControlPanel");
    ExpectTidy("IDD_NODEED");
}

TEST_F(Workspace, ShortcutsActOnWhatIsSelected)
{
    Link(kIdle, kWalk);
    gui.Click(kArrow);
    // With a link selected and no node, neither key may change the nodes. P without Ctrl must do
    // nothing either, so there are still 3.
    for (const int key : {DIK_U, DIK_I})
        gui.Press(key, DIK_LCONTROL);
    gui.Press(DIK_P);
    EXPECT_EQ(workspace.Project().NodeCount(), 3);
    // Removes the selected link.
    gui.Press(DIK_Y, DIK_LCONTROL);
    EXPECT_TRUE(Node(0).links.empty());

    gui.Click(kWalk);
    gui.Press(DIK_I, DIK_LCONTROL);
    gui.Press(DIK_O, DIK_LCONTROL);
    gui.Click(kIdle);
    gui.Press(DIK_U, DIK_LCONTROL);
    ASSERT_EQ(workspace.Project().NodeCount(), 4);
    EXPECT_EQ(Node(2).name, "Node0");
    EXPECT_TRUE(Node(3).logicNode);

    // The source of a half-drawn link must not be deleted from under it.
    gui.Click(kPick);
    gui.MoveTo(kWalk);
    gui.SetButton(TInput::kRightButton, true);
    gui.MoveTo(kMiddle);
    // Pressed while the right button is still down, between the start and the end of the link.
    gui.Press(DIK_U, DIK_LCONTROL);
    gui.SetButton(TInput::kRightButton, false);
    EXPECT_TRUE(Node(1).links.empty());
}

TEST_F(Workspace, NodePanelEditsTheNodeAndItsEvents)
{
    // Gives Walk a link to Idle, so that the new name has to reach it as well.
    Link(kWalk, kIdle);
    gui.Click(kIdle, 2);
    EXPECT_EQ(g_GUIManager.GetTextByName("IDAND_Clip"), "idle.esa");
    gui.Fill("IDAND_Name", "Rest");
    gui.Click("IDAND_Looped");
    gui.Click("IDAND_DefNode");
    gui.Click("IDTRG_Add");
    // The sign is dropped: the event is stored with 1.25.
    gui.Fill("IDTRG_Frame", "-1.25");
    gui.Fill("IDTRG_Node", "Bell");
    gui.Fill("IDTRG_Cmd", "Play");
    // One event and 11 copies make 12. The newest copy is the selected one, so the text for P5
    // goes into the last, at index 11.
    for (int i = 0; i < 11; ++i)
        gui.Click("IDTRG_Copy");
    gui.Fill("IDTRG_P5", std::string(40, '5'));
    gui.Choose("IDTRG_CList", 9);
    EXPECT_EQ(g_GUIManager.GetSelectedByName("IDTRG_CList"), 9);
    Screenshot("node_panel");
    ExpectTidy("IDD_AnimNode");
    // Removes event 9 of the 12, which moves the last one from index 11 to 10.
    gui.Click("IDTRG_Del");
    // Must not delete the node while its panel is open. The checks after Ok still find it at index
    // 0.
    gui.Press(DIK_U, DIK_LCONTROL);
    gui.Click("IDAND_Ok");

    EXPECT_EQ(workspace.Project().startNode, "Rest");
    EXPECT_EQ(Node(1).links[0].target, "Rest");
    EXPECT_FALSE(Node(0).looped);
    EXPECT_EQ(Node(0).sequence, 0) << "although the clip's file is missing";
    ASSERT_EQ(Node(0).events.size(), 11u);
    EXPECT_EQ(Node(0).events[0], (TAnimEvent{1.25f, "command", {"Bell", "Play"}}));
    // The target and the command are parameters 0 and 1, so P5 is number 6. Its 40 characters are
    // cut to 31.
    EXPECT_EQ(Node(0).events[10].parameters[6], std::string(31, '5'));

    const TGraphProject before = workspace.Project();
    gui.Click(kWalk, 2);
    gui.Fill("IDAND_Name", "Run");
    // Cancel must throw the typed name away, so the whole project is compared with the copy taken
    // before.
    gui.Click("IDAND_Cancel");
    EXPECT_EQ(workspace.Project(), before);
    EXPECT_FALSE(g_GUIManager.IsVisibleByName("IDD_AnimNode"));
}

TEST_F(Workspace, LinkPanelSetsCommandBlendAndDefault)
{
    Link(kIdle, kPick);
    Link(kIdle, kWalk);
    // The marker lies 0.51 of the way along a link. For Idle to Walk that gives 0.2 + 0.51 * 0.4 =
    // 0.404, the x of kArrow.
    gui.Click(Lerp(kIdle, kPick, 0.51f), 2);
    EXPECT_EQ(workspace.Selection(), (TGraphSelection{0, 0}));
    EXPECT_FALSE(g_GUIManager.IsVisibleByName("IDD_Link")) << "a link to a logic node";

    gui.Click(kArrow, 2);
    gui.Fill("IDLnk_Command", "go");
    gui.Fill("IDLnk_BlendTime", "0.5");
    gui.Click("IDLnk_DefLink");
    Screenshot("link_panel");
    ExpectTidy("IDD_Link");
    gui.Click("IDLnk_Ok");
    // Link 1, since the link to Pick was made first.
    EXPECT_EQ(Node(0).links[1], (TAnimLink{"go", "Walk", 0.5f}));
    EXPECT_EQ(Node(0).defLink, 1);
}

TEST_F(Workspace, LogicPanelEditsItsLinksAndIsModal)
{
    gui.Click(kPick, 2);
    gui.Click("IDLND_RND");
    // Walk is added before Idle, so the order of the links differs from that of the nodes and a
    // mix-up of the two would show.
    for (const int target : {1, 0}) {
        gui.Click("IDLND_Add");
        gui.Fill("IDLND_Command", target ? "walk" : "rest");
        gui.Choose("IDLND_Node", target);
    }
    gui.Click("IDLND_Add");
    // A third link, for which no node has been chosen. The list of targets holds Idle and Walk but
    // not the logic node itself. The link is deleted again before Ok.
    EXPECT_EQ(g_GUIManager.GetItemTextByName("IDLND_LinkList", 2), "Node not set");
    EXPECT_EQ(g_GUIManager.GetItemCountByName("IDLND_Node"), 2);
    gui.Click("IDLND_Del");
    gui.Choose("IDLND_LinkList", 0);
    gui.Fill("IDLND_BlendTime", "1");
    Screenshot("logic_panel");
    ExpectTidy("IDD_LogicNode");

    // With the panel open, neither the click nor the key may reach the graph. Deleting Idle would
    // take the link "rest" away and move Pick to index 1.
    gui.Click(kIdle);
    gui.Press(DIK_U, DIK_LCONTROL);
    gui.Click("IDLND_Ok");
    EXPECT_TRUE(Node(2).rndLinkMove);
    EXPECT_EQ(Node(2).links, (std::vector<TAnimLink>{{"walk", "Walk", 1}, {"rest", "Idle"}}));
}

TEST_F(Workspace, LogicPanelKeepsTheDefaultLinkThatIsTicked)
{
    gui.Click(kPick, 2);
    for (const int target : {0, 1}) {
        gui.Click("IDLND_Add");
        gui.Choose("IDLND_Node", target);
    }
    // Ticked while the link added last is selected, which makes link 1 the default.
    gui.Click("IDLND_DefLink");
    gui.Choose("IDLND_LinkList", 0);
    // The box shows whether the selected link is the default, so it changes with the selection
    // although nothing was ticked or cleared.
    EXPECT_EQ(g_GUIManager.GetValueByName("IDLND_DefLink"), 0);
    gui.Choose("IDLND_LinkList", 1);
    EXPECT_EQ(g_GUIManager.GetValueByName("IDLND_DefLink"), 1);
    gui.Click("IDLND_Ok");
    EXPECT_EQ(Node(2).defLink, 1);

    gui.Click(kPick, 2);
    gui.Choose("IDLND_LinkList", 0);
    // Ticking link 0 moves the default away from link 1, since a node has one default index.
    gui.Click("IDLND_DefLink");
    gui.Click("IDLND_Ok");
    EXPECT_EQ(Node(2).defLink, 0);
}

TEST_F(Workspace, WhatAnOpenPanelWouldStoreIsAnUnsavedChange)
{
    TAnimGraphFile graph = workspace.Project();
    // Gives the link panel and the logic panel something to open: a link under kArrow, and one in
    // the list of Pick.
    graph.nodes[0].links = {{.target = "Walk"}};
    graph.nodes[2].links = {{.target = "Idle"}};
    // For each panel, where to double-click, which field to fill, and how to read from the project
    // what that field is stored as.
    const struct {
        Vec2 subject;
        const char* field;
        std::string (*stored)(const TGraphProject& project);
    } panels[] = {
        {kIdle, "IDAND_Name", [](const TGraphProject& project) { return project.Node(0).name; }},
        {kArrow, "IDLnk_Command",
         [](const TGraphProject& project) { return project.Node(0).links[0].command; }},
        {kPick, "IDLND_Command",
         [](const TGraphProject& project) { return project.Node(2).links[0].command; }},
    };
    for (const auto& [subject, field, stored] : panels) {
        SCOPED_TRACE(field);
        workspace.Replace(graph);
        gui.Click(subject, 2);
        EXPECT_FALSE(workspace.HasUnsavedChanges()) << "only opened";
        gui.Fill(field, "typed");
        EXPECT_TRUE(workspace.HasUnsavedChanges());
        // Stores what was typed, as the Ok button would. The change then belongs to the project
        // instead of the panel and is still unsaved.
        EXPECT_TRUE(workspace.ConfirmPanel());
        EXPECT_EQ(stored(workspace.Project()), "typed");
        EXPECT_TRUE(workspace.HasUnsavedChanges());
    }

    workspace.Replace(graph);
    gui.Click(kArrow, 2);
    gui.Fill("IDLnk_BlendTime", "0.2");
    // Values are compared, not keystrokes: typing the time that the link already has is no change.
    EXPECT_FALSE(workspace.HasUnsavedChanges()) << "the time that the panel shows as 0.200";
    gui.Fill("IDLnk_BlendTime", "0.5");
    EXPECT_TRUE(workspace.HasUnsavedChanges());
    gui.Click("IDLnk_Cancel");
    // Cancel drops the 0.5, and the project itself was not touched.
    EXPECT_FALSE(workspace.HasUnsavedChanges());
}

TEST_F(Workspace, DeletingTheStartNodeGivesTheStartToTheFirstNodeLeft)
{
    // The yellow "Start" in the upper half of the node or just above it.
    const auto startShown = [&](Vec2 node) {
        const TImage frame = Screenshot("start");
        // The box is 80 pixels wide and 60 high, with its lower edge at the centre of the node.
        // For Idle it covers x from 120 to 199 and y from 120 to 179. One yellow pixel in it is
        // enough.
        const int left = int(node.x * kWidth) - 40, bottom = int(node.y * kHeight);
        for (int y = bottom - 60; y < bottom; ++y)
            for (int x = left; x < left + 80; ++x)
                if (PixelIs(frame, x, y, 0xFFFF00, 40))
                    return true;
        return false;
    };
    ASSERT_TRUE(startShown(kIdle));
    gui.Click(kIdle);
    gui.Press(DIK_U, DIK_LCONTROL);
    // Walk is the first node left, and after it Pick, so a logic node can become the start too.
    EXPECT_EQ(workspace.Project().startNode, "Walk");
    EXPECT_TRUE(startShown(kWalk));

    gui.Click(kWalk);
    gui.Press(DIK_U, DIK_LCONTROL);
    EXPECT_EQ(workspace.Project().startNode, "Pick");
    EXPECT_TRUE(startShown(kPick));
}

TEST_F(Workspace, EveryControlThatTheEditorNamesExistsOnce)
{
    std::multiset<std::string> widgets;
    CollectWidgetNames(g_GUIManager, widgets);
    for (const std::string& name : widgets)
        EXPECT_EQ(widgets.count(name), 1u) << name;

    std::set<std::string> used;
    CollectControlNames(SourcePath("tools/graph_editor"), used);
    // Keeps the loop below from passing with nothing to check.
    ASSERT_GT(used.size(), 40u) << "the sources were not found";
    for (const std::string& name : used)
        EXPECT_EQ(widgets.count(name), 1u) << name;
}

} // namespace
