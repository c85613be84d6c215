// The manipulator, and the dialogs in which a transform is typed.
#include "engine/base/math.h"
#include "engine/base/text.h"
#include "tests/scene/editor/editor_test.h"

namespace {

// Works the manipulator with simulated mouse input and the move, rotate and scale dialogs through
// their boxes, then compares the node's transform with the expected one. The fixture adds one
// selected model at the origin, where most expected values start from zero position, no rotation
// and scale 1. Points in the world are projected to the screen before each mouse action, so the
// results depend on the camera that is set at that moment.
constexpr Vec3 kAxes[] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};

class EditorTransform : public TEditorTest {
protected:
    void SetUp() override
    {
        TEditorTest::SetUp();
        model = &AddModel("model", {});
        g_SceneManager.SelectNode(model);
    }

    // Both ends are points in the world projected to the screen, so `distance` is in world units;
    // a negative one drags back along the axis. Pointer steps make the result inexact, hence the
    // tolerance of 0.1 in the tests.
    void DragHandle(Vec3 axis, float distance)
    {
        gui.Drag(Project(OnHandle(axis)), Project(OnHandle(axis) + axis * distance));
    }

    /// Holds the button down at `point` while the mouse reports one movement.
    void Twist(Vec3 point, Vec2 movement)
    {
        // The pointer is put at the same spot before and during the press, so the reported
        // movement and not a change of place has to turn the node.
        gui.MoveTo(Project(point));
        TInputSnapshot input{.mouseDX = movement.x, .mouseDY = movement.y};
        input.buttons[TInput::kLeftButton] = true;
        g_Input.SetSnapshot(input);
        gui.RunFrame(Project(point));
        gui.SetButton(TInput::kLeftButton, false);
    }

    TNode* model = nullptr;
};

TEST_F(EditorTransform, EachHandleMovesTheNodeAlongItsAxisOnly)
{
    for (const Vec3 axis : kAxes) {
        const Vec3 before = model->Position();
        DragHandle(axis, -0.75f);
        const Vec3 moved = model->Position() - before;
        EXPECT_NEAR(Dot(moved, axis), -0.75f, 0.1f);
        // Compared exactly, unlike the distance: the drag may not leak even a rounding error into
        // the other two axes.
        EXPECT_EQ(moved - axis * Dot(moved, axis), Vec3());
    }
}

TEST_F(EditorTransform, HandlesBehindTheCameraCannotBeGrabbed)
{
    // Twice the camera's position lies beyond it on the line from the origin, and so behind a
    // camera that looks towards the origin.
    model->SetPosition(CameraPosition() * 2);
    g_SceneManager.SelectNode(model);
    gui.MoveTo(Project(model->Position()));
    EXPECT_FALSE(model->Gizmo->IsDragging());
}

TEST_F(EditorTransform, ShiftLeavesOneCopyADragAndMovesThat)
{
    gui.SetKey(DIK_LSHIFT, true);
    DragHandle(kAxes[0], 1);
    ASSERT_EQ(g_SceneManager.CountNodes(), 2);
    EXPECT_EQ(model->Position(), Vec3());
    EXPECT_NEAR(g_SceneManager.SelectedNode()->x, 1, 0.1f);

    // Straight on, with the cursor never off the handle.
    DragHandle(kAxes[0], -2);
    // Two nodes after the first drag, three after the second: a handle that stays under the cursor
    // must still give a new copy at the next press.
    EXPECT_EQ(g_SceneManager.CountNodes(), 3);
}

TEST_F(EditorTransform, ScaleHandlesFollowTheNodesFreeAxes)
{
    gui.Press(DIK_E, DIK_LCONTROL);
    // With the axes tied together the z handle changes Scale.x, which goes from 1 to about 2,
    // while y and z stay at 1.
    DragHandle(kAxes[2], 1);
    EXPECT_TRUE(Near(model->Gizmo->Scale, {2, 1, 1}, 0.1f));

    model->Gizmo->IndependentScaleAxes = ScaleAxes::SeparateY;
    DragHandle(kAxes[1], 0.5f);
    DragHandle(kAxes[0], -3);
    // The x scale was about 2, so a drag of -3 would make it negative; it stops at the lower bound
    // of 0.01.
    EXPECT_EQ(model->sx, 0.01f);
    EXPECT_NEAR(model->Gizmo->Scale.y, 1.5f, 0.1f);
}

TEST_F(EditorTransform, OnlyTheNearHalfOfARingTurnsTheNode)
{
    gui.Press(DIK_W, DIK_LCONTROL);
    // Comes to (-h, 0, -h) for a handle size of h, a point on the ring about y on the camera's
    // side. The far point below has the same length, so it lies on the ring too.
    const Vec3 nearSide = Normalize({-1, 0, -1}) * (std::sqrt(2.0f) * HandleSize());
    gui.MoveTo(Project(nearSide));
    SaveScreenshot(DrawScene(0xFF2B4442), "gizmo_rotate");

    Twist(Normalize({1, 0, 0.4f}) * Length(nearSide), {60, 0});
    EXPECT_EQ(model->Mat_Rotate, Mat4());
    Twist(nearSide, {60, 25});
    // The 60 units of horizontal movement turn the node by 30 degrees, half a degree each, and the
    // 25 vertical ones add nothing.
    EXPECT_TRUE(Near(model->Mat_Rotate, RotationY(-30 * kDegToRad)));
}

TEST_F(EditorTransform, HandlesShowDimlyThroughWhatHidesThemAndNotDuringPlay)
{
    const auto shows = [](uint32_t color) { return CountPixels(DrawScene(0xFF2B4442), color, 4) > 20; };
    // Away from the handles, so that none is highlighted: yellow may appear only once the pointer
    // is on one. 0x7F0000 is the red of a handle at half strength, where the model hides it.
    gui.MoveTo({0.1f, 0.9f});
    for (const uint32_t color : {0xFF0000, 0x00FF00, 0x0000FF, 0x777777, 0xFFFFFF, 0x7F0000})
        EXPECT_TRUE(shows(color)) << std::hex << color;
    EXPECT_FALSE(shows(0xFFFF00));
    gui.MoveTo(Project(OnHandle(kAxes[1])));
    EXPECT_TRUE(shows(0xFFFF00));

    gui.Click("IDCP_Start");
    EXPECT_FALSE(shows(0xFF0000));
}

TEST_F(EditorTransform, TheMoveDialogIsLiveAndCancelUndoesIt)
{
    gui.RightClick("IDCP_Move");
    gui.Fill("IDNDM_pX", "-2.5");
    // This box holds an amount to add, unlike IDNDM_pX, which holds the position itself. Enter
    // adds 3 to y, shows the sum in IDNDM_pY and sets this box back to 0.
    gui.Enter("IDNDM_oY", "3");
    EXPECT_EQ(model->Position(), (Vec3{-2.5f, 3, 0}));
    EXPECT_EQ(g_GUIManager.GetTextByName("IDNDM_pY"), "3.00");
    EXPECT_EQ(g_GUIManager.GetTextByName("IDNDM_oY"), "0");
    SaveScreenshot(DrawPanel(), "move_dialog");
    gui.Click("IDNDM_Cancel");
    EXPECT_EQ(model->Position(), Vec3());

    gui.Press(DIK_F11);
    gui.Fill("IDNDM_pZ", "4");
    gui.Click("IDNDM_Ok");
    EXPECT_EQ(model->Position(), (Vec3{0, 0, 4}));
    EXPECT_FALSE(g_GUIManager.IsVisibleByName("IDD_NODEMOVE"));
}

TEST_F(EditorTransform, TheRotateDialogShowsTheAnglesThatWereTyped)
{
    gui.RightClick("IDCP_Rotate");
    gui.Enter("IDNDR_pX", "30");
    gui.Enter("IDNDR_pY", "40");
    gui.Enter("IDNDR_pZ", "50");
    // 50 - 60 gives -10 degrees, which the box shows as 350.00.
    gui.Enter("IDNDR_oZ", "-60");
    EXPECT_TRUE(Near(model->Mat_Rotate, EulerToMatrix({30, 40, -10}, EulerOrder::XYZ)));
    EXPECT_EQ(g_GUIManager.GetTextByName("IDNDR_pX"), "30.00");
    EXPECT_EQ(g_GUIManager.GetTextByName("IDNDR_pZ"), "350.00");
    gui.Click("IDNDR_Cancel");
    EXPECT_EQ(model->Mat_Rotate, Mat4());
}

TEST_F(EditorTransform, OkTakesWhatTheBoxesShowWithoutEnter)
{
    struct TCase {
        const char *button, *ok;
        std::vector<std::pair<const char*, const char*>> typed;
        Vec3 position, degrees, scale;
    };
    // The third row adds 10 to z while y is 90, where x and z turn about one line and a matrix no
    // longer yields unique angles. In the last row, 1 + 1 gives 2 on all axes.
    const TCase cases[] = {
        {"IDCP_Rotate", "IDNDR_Ok", {{"IDNDR_pY", "90"}}, {}, {0, 90, 0}, {1, 1, 1}},
        {"IDCP_Rotate", "IDNDR_Ok", {{"IDNDR_oX", "30"}}, {}, {30, 0, 0}, {1, 1, 1}},
        {"IDCP_Rotate", "IDNDR_Ok", {{"IDNDR_pY", "90"}, {"IDNDR_oZ", "10"}}, {}, {0, 90, 10}, {1, 1, 1}},
        {"IDCP_Move", "IDNDM_Ok", {{"IDNDM_pY", "1"}, {"IDNDM_oX", "2"}}, {2, 1, 0}, {}, {1, 1, 1}},
        {"IDCP_Scale", "IDNDS_Ok", {{"IDNDS_oX", "1"}}, {}, {}, {2, 2, 2}},
    };
    for (const TCase& each : cases) {
        SCOPED_TRACE(testing::Message() << each.button << " " << each.typed.front().first);
        // A new node for each case, so no case starts from the transform that the one before left.
        TNode& node = AddModel(Format("typed%i", int(&each - cases)), {});
        g_SceneManager.SelectNode(&node);
        gui.RightClick(each.button);
        for (const auto& [box, text] : each.typed)
            gui.Fill(box, text);
        gui.Click(each.ok);
        EXPECT_EQ(node.Position(), each.position);
        EXPECT_TRUE(Near(node.Mat_Rotate, EulerToMatrix(each.degrees, EulerOrder::XYZ)));
        EXPECT_TRUE(Near(node.Gizmo->Scale, each.scale));
        EXPECT_EQ(g_GUIManager.GetModalChild(), nullptr);
    }
}

TEST_F(EditorTransform, OkWithNothingTypedLeavesTheRotationAsItWas)
{
    // The boxes show two decimals, 12.35 for 12.3456, so a rotation rebuilt from their text would
    // differ from this one.
    model->Mat_Rotate = EulerToMatrix({12.3456f, 67.891f, 3.21f}, EulerOrder::XYZ);
    const Mat4 before = model->Mat_Rotate;
    g_SceneManager.SelectNode(model);
    gui.RightClick("IDCP_Rotate");
    gui.Click("IDNDR_Ok");
    EXPECT_EQ(model->Mat_Rotate, before);
}

TEST_F(EditorTransform, TheScaleDialogKeepsAUniformScaleUniformAndPositive)
{
    gui.RightClick("IDCP_Scale");
    gui.Fill("IDNDS_pX", "3");
    EXPECT_EQ(model->Gizmo->Scale, (Vec3{3, 3, 3}));
    EXPECT_EQ(g_GUIManager.GetTextByName("IDNDS_pZ"), "3.00");
    // 3 - 7 is below zero, so all three axes end at the lower bound of 0.01.
    gui.Enter("IDNDS_oX", "-7");
    gui.Click("IDNDS_Ok");
    EXPECT_EQ(model->Gizmo->Scale, (Vec3{0.01f, 0.01f, 0.01f}));
}

// The manipulator has one scale for a decal, whose sides differ.
TEST_F(EditorTransform, CancelGivesADecalBackItsSides)
{
    TNode& terrain = Add("Terrain");
    TNode_GFX& decals = AddGFX(terrain, "Decals", "<Decal>" + Val("dx", 8) + Val("dz", 2) + "</Decal>");
    g_SceneManager.SelectNode(&terrain, &decals);
    gui.Click(Project({}));
    ASSERT_TRUE(decals.Gizmo && decals.Gizmo->Visible) << "the decal is chosen";
    // Compares the decal's saved text, since that holds both sides, 8 and 2, where the manipulator
    // has one number.
    const auto savedDecal = [&] {
        const std::string text = SavedText();
        const size_t start = text.find("<Decal>");
        return text.substr(start, text.find("</Decal>") - start);
    };
    const std::string saved = savedDecal();

    gui.Press(DIK_E, DIK_LCONTROL);
    // F11 opens the dialog of the current tool, here the one for scale.
    gui.Press(DIK_F11);
    gui.Fill("IDNDS_pX", "3");
    // Without this check the one after Cancel would also pass if the box had changed nothing.
    EXPECT_NE(savedDecal(), saved) << "the decal follows the box";
    gui.Click("IDNDS_Cancel");
    EXPECT_EQ(savedDecal(), saved);
}

} // namespace
