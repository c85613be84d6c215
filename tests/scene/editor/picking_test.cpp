// Picking nodes with Ctrl and a click, where the selected node's manipulator lies under the pointer.
#include "tests/scene/editor/editor_test.h"

namespace {

using EditorPicking = TEditorTest;

TEST_F(EditorPicking, CtrlClicksOnAHandleStillStepThroughTheStack)
{
    const Vec3 away = Normalize({6, -6, 10});
    TNode& middle = AddModel("middle", {});
    TNode& farthest = AddModel("far", away * 4);
    TNode& nearest = AddModel("near", away * -4);
    g_SceneManager.SelectNode(&nearest);
    // On the first part of the nearest node's x handle, and so on every box of the stack.
    const Vec2 spot = Project(nearest.Position() + Vec3{0.25f * HandleSize(), 0, 0});
    gui.MoveTo(spot);
    ASSERT_TRUE(nearest.Gizmo && nearest.Gizmo->IsDragging()) << "the handle is under the pointer";

    gui.SetKey(DIK_LCONTROL, true);
    for (const TNode* expected : {&nearest, &middle, &farthest, &nearest}) {
        gui.Click(spot);
        const TNode* selected = g_SceneManager.SelectedNode();
        EXPECT_EQ(selected ? selected->GetName() : "nothing", expected->GetName());
    }
    gui.SetKey(DIK_LCONTROL, false);
    EXPECT_EQ(nearest.Position(), away * -4) << "a click that picks drags nothing";
    EXPECT_EQ(middle.Position(), Vec3());

    // Without Ctrl the handle takes the press, and a drag from it moves the node.
    gui.Drag(spot, spot + Vec2{0.05f, 0});
    EXPECT_GT(nearest.Position().x, away.x * -4 + 0.1f);
}

TEST_F(EditorPicking, ACtrlDragFromAHandleMovesNoNode)
{
    TNode& node = AddModel("model", {});
    g_SceneManager.SelectNode(&node);
    const Vec2 spot = Project(Vec3{0.25f * HandleSize(), 0, 0});

    // The press is a pick, so the handle under it must not go on to drag what is selected then.
    gui.SetKey(DIK_LCONTROL, true);
    gui.Drag(spot, spot + Vec2{0.05f, 0});
    gui.SetKey(DIK_LCONTROL, false);
    EXPECT_EQ(node.Position(), Vec3());
}

} // namespace
