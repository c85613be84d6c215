/*
 * Checks a set of camera-facing squares by the pixels it draws, the power its commands leave after
 * a measured time, and the boards its editor panel changes. Each test loads its set from scene
 * text, so loading is exercised as well. Board positions are relative to the node at z 10, while
 * the camera and the manipulator work in world space. Commands are sent after play has started,
 * and stopping play brings back the starting power.
 */
#include "scene/nodes/billboards/billboards.h"

#include "engine/system/input.h"
#include "scene/gizmo.h"
#include "tests/support/gui/gui_driver.h"
#include "tests/support/scene/scene_test.h"

namespace {

constexpr D3DCOLOR kBlack = 0xFF000000;

class BillBoards : public TSceneTest {
protected:
    static std::string Square(Vec3 position, float size, float power = 1)
    {
        return "<BillBoard>" + At(position) + Val("size", size) + Val("power", power) + "</BillBoard>";
    }
    /// White ones, around a node 10 ahead of the camera.
    static TNode_BillBoards& AddSet(const std::string& properties)
    {
        WriteSolidTga("Data/Textures/white.tga", 0xFFFFFFFF);
        return Load<TNode_BillBoards>("BillBoards", "set",
                                      At({0, 0, 10}) + Val("TexName", "white.tga") + properties);
    }
};

TEST_F(BillBoards, FaceTheCameraAndShineByTheirPower)
{
    auto& set = AddSet(Square({}, 2, 0.5f));
    g_SceneManager.Start();
    // Half the colour at half the alpha.
    const int area = CountPixels(DrawScene(kBlack), 0x3F3F3F, 2);
    EXPECT_NEAR(area, 197 * 184, 600);
    // The eye is again 10 units from the node, as 6, 8 and 10 form a right triangle, so a board
    // that turns to the camera covers the same area.
    PlaceCamera({6, 8, 10}, {0, 0, 10});
    EXPECT_NEAR(CountPixels(DrawScene(kBlack), 0x3F3F3F, 2), area, 600);

    // The board's own 0.5 times 2.1 is 1.05, just enough for full white.
    set.power = 2.1f;
    EXPECT_TRUE(PixelIs(DrawScene(kBlack), 400, 300, 0xFFFFFF));
    EXPECT_EQ(g_RenderDevice.GetRenderState(D3DRS_ZWRITEENABLE), DWORD(TRUE));
}

TEST_F(BillBoards, AppearNamesTheTimeOfAWholeChangeAndSetPowerOfItsOwn)
{
    const auto& set = AddSet(Val("init_overall_power", 0.5) + Square({}, 2));
    g_SceneManager.Start();
    // The 2 seconds are for a change from 0 to 1, so half a second adds 0.25 to the initial 0.5.
    Send("set", "APPEAR", {"2"});
    Advance(0.5f);
    EXPECT_NEAR(set.power, 0.75f, 1e-4f);
    // Here the 2 seconds are for the way from 0.75 to 0.25, which is half done after one.
    Send("set", "setPower", {"0.25", "2"});
    Advance(1);
    EXPECT_NEAR(set.power, 0.5f, 1e-4f);
    Send("set", "vanish", {"0"});
    Advance(0.6f);
    EXPECT_TRUE(PixelIs(DrawScene(kBlack), 400, 300, 0x000000, 0));
    g_SceneManager.Stop();
    EXPECT_EQ(set.power, 0.5f);
}

TEST_F(BillBoards, TurnedSetLooksTheSameAfterSavingAndLoading)
{
    AddSet(Val("init_overall_power", 0.75) + Square({2, 0, 0}, 1, 0.8f) + Square({0, 1, 0}, 0.5f))
        .Mat_Rotate = RotationZ(0.5f);
    g_SceneManager.Start();
    const TImage before = DrawScene(kBlack);
    // At least 5000 pixels must be lit, or two black frames would pass as equal below.
    EXPECT_LT(CountPixels(before, 0x000000), kWidth * kHeight - 5000);
    g_SceneManager.Stop();
    SaveAndLoadAgain();
    g_SceneManager.Start();
    EXPECT_LT(CountDifferentPixels(DrawScene(kBlack), before), 200);
}

TEST_F(BillBoards, SetThatASubNodeTurnsKeepsItsShapeThroughSaves)
{
    Add("Model", "mast").Mat_Rotate = RotationZ(0.5f);
    AddGFX(AddSet(Square({2, 0, 0}, 1)), "Attach", Val("AttachName", "mast"));
    Advance(0.1f);
    ASSERT_TRUE(g_SceneManager.SaveScene("turned.xml") && g_SceneManager.ReplaceScene("turned.xml"));
    const auto& set = dynamic_cast<TNode_BillBoards&>(*FindNodeByName("set"));
    // Position and rotation may share the turn in any way, but together they must give the mast's
    // 0.5 radians once, not twice.
    EXPECT_TRUE(Near(TransformNormal(set.BillBoards()[0].position, set.Mat_Rotate),
                     TransformNormal({2, 0, 0}, RotationZ(0.5f))));
}

TEST_F(BillBoards, PanelAddsStepsThroughAppliesAndDeletes)
{
    TGuiDriver gui([] { PanelFrame(); });
    auto& set = AddSet(Square({-2, 1, 0}, 0.5f, 0.25f));
    set.SetTexture("particle.jpg");
    OpenPanel(set);
    // With no board selected, both buttons must leave the set alone.
    for (const char* needsSelection : {"IDBBS_Del", "IDBBS_Apply"})
        gui.Click(needsSelection);
    gui.Click("IDBBS_Add");
    ASSERT_EQ(set.BillBoards().size(), 2u);
    EXPECT_TRUE(Near(set.BillBoards()[1].position, {0, 0, -3}));
    SaveScreenshot(DrawPanel(), "BillBoards");

    gui.Click("IDBBS_Next");
    EXPECT_EQ(g_GUIManager.GetTextByName("IDBBS_Sz"), "0.500");
    gui.Click("IDBBS_Apply");
    gui.Click("IDBBS_Prev");
    // World z 7 is the node's 10 plus the new board's -3.
    EXPECT_TRUE(Near(Gizmo().Position, {0, 0, 7}));
    EXPECT_EQ(set.BillBoards()[1].power, 0.25f);

    // Another set's values in the shared edit boxes do not leak into this one.
    OpenPanel(AddSet(""));
    gui.Click("IDBBS_Add");
    OpenPanel(set);
    PanelFrame();
    EXPECT_EQ(set.BillBoards()[1].size, 0.5f);

    // Emptying the set and stepping on must neither fail nor move the node itself.
    gui.Click("IDBBS_Del");
    gui.Click("IDBBS_Prev");
    gui.Click("IDBBS_Del");
    gui.Click("IDBBS_Next");
    EXPECT_TRUE(set.BillBoards().empty());
    EXPECT_EQ(set.Position(), (Vec3{0, 0, 10}));
    DrawScene();
}

TEST_F(BillBoards, ClickPicksTheNearestAndTheManipulatorMovesIt)
{
    // The boards lie at world z 15, 8 and 11 behind one another, so the click must pick by
    // distance and not by order.
    auto& set = AddSet(Square({0, 0, 5}, 1) + Square({0, 0, -2}, 1) + Square({0, 0, 1}, 1));
    OpenPanel(set);
    g_Input.SetSnapshot({.buttons = {true}});
    PanelFrame({0.5f, 0.5f});
    // The button is released first, so that the next frame moves the board instead of picking
    // again.
    g_Input.SetSnapshot({});
    EXPECT_TRUE(Near(Gizmo().Position, {0, 0, 8}));
    Gizmo().Position.x = 3;
    PanelFrame();
    EXPECT_TRUE(Near(set.BillBoards()[1].position, {3, 0, -2}));
}

} // namespace
