// Making, picking, copying and deleting nodes and sub-nodes.
#include "engine/base/text.h"
#include "tests/scene/editor/editor_test.h"

namespace {

using Names = std::vector<std::string>;
using EditorNodes = TEditorTest;

TEST_F(EditorNodes, NewNodesStandAheadOfTheCameraUnderAFreeName)
{
    EXPECT_EQ(Create("Model").GetName(), "Model_0");
    // The new node is 7 units from the camera along its line of sight, which runs from (-6, 6,
    // -10) to the origin.
    EXPECT_TRUE(
        Near(g_SceneManager.SelectedNode()->Position(), CameraPosition() + Normalize({6, -6, 10}) * 7));

    AddModel("Model_3", {});
    AddModel("Model_4", {});
    // Three nodes exist by now. The result fits a search that begins at the node count: 3 and 4
    // are taken, 5 is free.
    EXPECT_EQ(Create("Model").GetName(), "Model_5");
    const TNode& controller = Create("SaverController");
    // A controller is also listed separately from being the selected node.
    EXPECT_EQ(g_SceneManager.Controllers().at(0).get(), &controller);
}

TEST_F(EditorNodes, TheHeaderEditsNameAndStartUpFlags)
{
    TNode& first = Create("Model");
    gui.Enter("IDNE_NAME", "Boat");
    gui.Click("IDNE_Show");
    EXPECT_EQ(first.GetName(), "Boat");
    EXPECT_FALSE(first.ShowOnStartUp);
    EXPECT_TRUE(first.ActiveOnStartUp);

    gui.Fill("IDNE_NAME", "Ship"); // taken without Enter when the selection moves on
    Create("Model");
    EXPECT_EQ(NodeNames(), (Names{"Ship", "Model_1"}));
    // The header now shows the new node's own flag, not the one switched off for the first.
    EXPECT_EQ(g_GUIManager.GetValueByName("IDNE_Show"), 1);
}

TEST_F(EditorNodes, CtrlClicksStepThroughAStackFromNearToFar)
{
    // The direction in which the camera looks. Nodes placed along it cover each other on the
    // screen; negative factors lie nearer to the camera, and -20 lies behind it.
    const Vec3 away = Normalize({6, -6, 10});
    TNode& middle = AddModel("middle", {});
    TNode& farthest = AddModel("far", away * 4);
    TNode& nearest = AddModel("near", away * -4);
    AddModel("behind the camera", away * -20);
    AddModel("hidden", away * -2).SetVisible(false);
    // Beside the centre, where the manipulator of a picked node would take the click.
    const Vec2 spot = Project({}) + Vec2{0.01f, 0.035f};

    gui.Click(spot);
    EXPECT_EQ(g_SceneManager.SelectedNode(), nullptr) << "picked without Ctrl";
    gui.SetKey(DIK_LCONTROL, true);
    // Each click picks the next node further away, and after the farthest one the nearest again.
    // The hidden node and the one behind the camera are never picked.
    for (const TNode* expected : {&nearest, &middle, &farthest, &nearest}) {
        gui.Click(spot);
        EXPECT_EQ(g_SceneManager.SelectedNode(), expected) << expected->GetName();
    }
    // A click on an empty spot clears the selection.
    gui.Click(Vec2{0.1f, 0.9f});
    EXPECT_EQ(g_SceneManager.SelectedNode(), nullptr);
}

TEST_F(EditorNodes, CopyTakesSubNodesAndSkipsWhatCannotBeCopied)
{
    const TNode& source = Create("Model");
    ChooseGFX("Reflection");
    // Leaves Move mode, so the check below can show that copying switches back to it.
    gui.Click("IDCP_Rotate");
    gui.Click("IDCP_CopyNode");
    const TNode& copy = *g_SceneManager.SelectedNode();
    ASSERT_NE(&copy, &source);
    ASSERT_EQ(copy.GFX.size(), 1u);
    // The copied sub-node must belong to the copy and not point back to the source.
    EXPECT_EQ(copy.GFX[0]->Owner, &copy);
    EXPECT_EQ(g_GUIManager.GetValueByName("IDCP_Move"), 1);
    EXPECT_EQ(g_GUIManager.GetValueByName("IDCP_Rotate"), 0);

    for (const char* type : {"Terrain", "SaverController"}) {
        const TNode& single = Create(type);
        gui.Click("IDCP_CopyNode");
        // The refused copy leaves the selection alone and puts its message in the control panel's
        // caption.
        EXPECT_EQ(g_SceneManager.SelectedNode(), &single);
        EXPECT_TRUE(ContainsText(g_GUIManager.GetTextByName("IDD_ControlPanel"),
                                 std::string(type) + " nodes are not copied"));
    }
    // The model, its copy and the two single nodes.
    EXPECT_EQ(NodeNames().size(), 4u);
}

TEST_F(EditorNodes, SubNodesAreAddedOnceListedNewestFirstAndDeleted)
{
    const TNode& model = Create("Model");
    // The second "Reflection" adds nothing, so two sub-nodes remain.
    for (const char* type : {"Reflection", "Attach", "Reflection"})
        ChooseGFX(type);
    ASSERT_EQ(model.GFX.size(), 2u);
    EXPECT_EQ(g_GUIManager.GetItemTextByName("IDNE_GFXLIST", 0), "Attach");
    // The node itself stands last in the list, below its sub-nodes.
    EXPECT_EQ(g_GUIManager.GetItemTextByName("IDNE_GFXLIST", 2), "Model");

    gui.Choose("IDNE_GFXLIST", 2);
    EXPECT_TRUE(model.Selected);
    EXPECT_FALSE(model.Gizmo->Visible) << "an attached node cannot be moved";
    // With the node's own row chosen, the button must not remove a sub-node.
    gui.Click("IDNE_GFXDel");
    EXPECT_EQ(model.GFX.size(), 2u);

    gui.Choose("IDNE_GFXLIST", 0);
    gui.Click("IDNE_GFXDel");
    ASSERT_EQ(model.GFX.size(), 1u);
    EXPECT_EQ(model.GFX[0]->GetDesc()->GetName(), "Reflection");
    // Deleting the selected sub-node selects its owner. With "Attach" gone, the node can be moved
    // again.
    EXPECT_TRUE(model.Selected && model.Gizmo->Visible);
}

TEST_F(EditorNodes, AnAttachedNodeDoesNotTakeThePreviousSelectionsTransform)
{
    TNode& attached = AddModel("attached", {1, 2, 3});
    AddGFX(attached, "Attach");
    TNode& big = AddModel("big", {});
    // Differs from the attached node's scale of 1, so a value carried over from the previous
    // selection would show.
    big.sx = 9;
    for (TNode* node : {&big, &attached}) {
        g_SceneManager.SelectNode(node);
        // A frame after each selection lets the dialogs be read while they may still hold the
        // other node's values.
        gui.Frame();
    }
    EXPECT_EQ(attached.sx, 1);
}

TEST_F(EditorNodes, TheDeleteKeyRestsWhileTextIsTyped)
{
    Create("Model");
    // Clicking the name field starts typing, so Delete belongs to the text; Return ends that, and
    // the next Delete removes the node.
    gui.Click("IDNE_NAME");
    gui.Press(DIK_DELETE);
    EXPECT_EQ(g_SceneManager.CountNodes(), 1);

    gui.Press(DIK_RETURN);
    gui.Press(DIK_DELETE);
    EXPECT_EQ(g_SceneManager.CountNodes(), 0);
    EXPECT_FALSE(g_GUIManager.IsVisibleByName("IDD_EMD"));
}

TEST_F(EditorNodes, TheColourPickerDoesNotOutliveItsNode)
{
    Create("PointLight");
    gui.DoubleClick("IDPL_CLR");
    ASSERT_TRUE(g_GUIManager.IsDialogOpen());
    // Deletes the node while the picker is open, which has to close the picker as well.
    g_SceneManager.DeleteSelectedNode();
    EXPECT_FALSE(g_GUIManager.IsDialogOpen());
}

TEST_F(EditorNodes, DuringPlayOnlyEscapeIsHeard)
{
    TNode& model = AddModel("model", {});
    // The handle's position and size are taken from the selected node.
    g_SceneManager.SelectNode(&model);
    gui.Press(DIK_F1);
    ASSERT_TRUE(IsScenePlaying());
    // Outside play, this drag would pull the model along x, New would empty the scene and Delete
    // would remove the model.
    gui.Drag(Project(OnHandle({1, 0, 0})), Project({4, 0, 0}));
    gui.Click("IDCP_New");
    gui.Press(DIK_DELETE);

    gui.Press(DIK_ESCAPE);
    EXPECT_FALSE(IsScenePlaying());
    ASSERT_EQ(g_SceneManager.CountNodes(), 1);
    EXPECT_EQ(model.Position(), Vec3());
}

TEST_F(EditorNodes, NewForgetsTheFileThatSaveWouldOverwrite)
{
    Create("Model");
    // Gives the scene a file name, so there is one for New to forget.
    ASSERT_TRUE(g_SceneManager.SaveScene("kept.xml"));
    gui.Click("IDCP_New");
    EXPECT_EQ(g_SceneManager.CountNodes(), 0);
    EXPECT_EQ(g_SceneManager.SceneFile, "");
}

} // namespace
