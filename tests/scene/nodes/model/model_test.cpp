/*
 * Plays, draws, saves and edits model nodes built from the fixture's red block on a blue
 * background. Most checks compute where the block should be from 4 units a second and look for red
 * there, and for blue in places it has left. Times are mostly advanced in steps of 0.25 seconds,
 * which reach the clip's half-second event exactly. Changes made by commands during play must be
 * undone when play stops.
 */
#include "engine/base/math.h"
#include "engine/mesh/anim_graph.h"
#include "scene/gizmo.h"
#include "tests/scene/nodes/model/model_fixture.h"
#include "tests/support/gui/gui_driver.h"

using Model = TModelTest;

TEST_F(Model, ModelsOfOneMeshMoveIndependently)
{
    AddBlock("skinned", {0, -2, 15}, "right.eap");
    AddBlock("morphed", {-2, 0, 15}, "up.eap");
    AddBlock("still", {0, 0, 15});
    TNode& lit = AddBlock("lit", {0, 2, 15}, "right.eap");
    AddGFX(lit, "DynamicLghting");
    g_SceneManager.Start();
    Advance(0.25f, 0.25f);
    // The lit model stops after one unit, while the other two go on to 3 units in 0.75 seconds.
    lit.SetAutoUpdate(false);
    Advance(0.5f, 0.25f);

    const auto check = [&] {
        const TImage frame = DrawScene();
        for (const Vec3 taken : {Vec3{3, -2, 15}, {-2, 3, 15}, {0, 0, 15}, {1, 2, 15}})
            EXPECT_EQ(ColorAt(frame, taken), kRed) << taken.x << ", " << taken.y;
        // The places the blocks started from, and those they would reach by following another
        // block's clip: {0, 3} for the still one and {3, 2} for the lit one.
        for (const Vec3 free : {Vec3{0, -2, 15}, {-2, 0, 15}, {0, 3, 15}, {0, 2, 15}, {3, 2, 15}})
            EXPECT_EQ(ColorAt(frame, free), kBackground) << free.x << ", " << free.y;
    };
    check();
    SaveScreenshot(DrawScene(), "models_moved");
    // Stays in force until the test ends, so the same points are checked again without the second
    // shader version.
    const TWithoutVertexShader2 oldCard;
    check();
}

TEST_F(Model, ALinkBlendsFromThePoseShown)
{
    AddBlock("block", {0, 0, 15}, "right.eap");
    g_SceneManager.Start();
    Advance(0.5f, 0.25f);
    EXPECT_EQ(ColorAt(DrawScene(), {2, 0, 15}), kRed);
    Send("block", "link", {"turn"});
    // The blend takes one second from the shown x 2 to -2, so it is at 0 halfway. Starting from
    // the clip's first pose instead would put it at -1, leaving x 0 uncovered.
    for (const float x : {0.0f, -2.0f}) {
        Advance(0.5f, 0.25f);
        EXPECT_EQ(ColorAt(DrawScene(), {x, 0, 15}), kRed) << x;
    }
}

TEST_F(Model, EventsBecomeCommandsOnlyInPlayAndAlsoFromACopy)
{
    TNode_Model& original = AddBlock("block", {0, 0, 15}, "right.eap");
    TNode& target = Add("Model", "Target");
    target.ActiveOnStartUp = false;
    // In the editor the clip passes its event at 0.5 seconds, but no command may come of it.
    Advance(0.75f);
    EXPECT_FALSE(target.IsActive());

    DrawScene();
    g_SceneManager.AddNode(CloneNode(original));
    g_SceneManager.DeleteNode(original);
    g_SceneManager.Start();
    Advance(0.5f, 0.25f);
    // The event's time has just been reached, and the command takes effect with the next step.
    EXPECT_FALSE(target.IsActive());
    Advance(0.25f, 0.25f);
    EXPECT_TRUE(target.IsActive());
    // Three units are 0.75 seconds of play, so the time spent in the editor was not carried over.
    EXPECT_EQ(ColorAt(DrawScene(), {3, 0, 15}), kRed);
}

TEST_F(Model, FadesWhilePlayingAndIsRestoredAfterwards)
{
    TNode_Model& model = AddBlock("block", {0, 0, 5});
    // An unknown effect name must not keep the model from being drawn.
    model.EffectName = "no such effect";
    model.AlphaRef = 0;
    g_SceneManager.Start();
    Send("block", "setPower", {"0.5", "2"});
    Advance(1);
    EXPECT_NEAR(model.Alpha, 0.75f, 1e-4f);
    Advance(5);
    // Long after the 2 seconds the alpha rests at 0.5, which mixes red and blue equally.
    EXPECT_TRUE(PixelIs(DrawScene(), 400, 300, 0x800080));
    // The threshold is now above the alpha of 0.5, so no pixel passes.
    model.AlphaRef = 0.6f;
    EXPECT_TRUE(PixelIs(DrawScene(), 400, 300, kBackground, 0));

    model.AlphaRef = 0;
    // At 0.04 a drawn block would still add about 10 of 255 to the red, but the background must be
    // untouched: so faint a model is not drawn.
    Send("block", "setPower", {"0.04", "0"});
    Advance(1);
    EXPECT_TRUE(PixelIs(DrawScene(), 400, 300, kBackground, 0));
    g_SceneManager.Stop();
    EXPECT_EQ(model.Alpha, 1);
}

TEST_F(Model, SurvivesSavingAndCopying)
{
    TNode_Model& model = AddBlock("block", {1, 2, 3}, "up.eap");
    model.Mat_Rotate = RotationY(1);
    model.SetScale({4, 1, 1});
    model.R = 0.125f, model.G = 0.25f, model.B = 0.375f, model.Alpha = 0.5f, model.AlphaRef = 0.625f;
    model.EffectName = "Other";
    g_SceneManager.AddNode(CloneNode(model));
    g_SceneManager.DeleteNode(model);
    SaveAndLoadAgain();

    const auto& loaded = dynamic_cast<TNode_Model&>(*FindNodeByName("block"));
    EXPECT_TRUE(Near(loaded.Mat_Rotate, RotationY(1)));
    EXPECT_EQ(ToVec4(loaded.Position(), loaded.sx), (Vec4{1, 2, 3, 4}));
    EXPECT_EQ(loaded.Color(), (Vec4{0.125f, 0.25f, 0.375f, 0.5f}));
    EXPECT_EQ(loaded.AlphaRef, 0.625f);
    EXPECT_EQ(loaded.EffectName, "Other");
    EXPECT_EQ(loaded.MeshRef().folder + loaded.MeshRef().name, "Data/Meshes/block.emd");
    ASSERT_NE(loaded.Graph(), nullptr);
    // The vertex clip names its object "Mesh", so finding it shows that the graph was loaded along
    // with its sequence.
    EXPECT_EQ(loaded.Graph()->FindObject("Mesh"), 0);
}

TEST_F(Model, PlaysWithAbsurdValuesAndSteps)
{
    // The last value is close to the largest float, so almost any product of two such fields
    // overflows. The negative round also names a graph that does not exist.
    for (const double value : {0.0, -1.0, 3e38}) {
        std::string values =
            Val("FileName", "block.emd") + Val("AnimGraphName", value < 0 ? "no.eap" : "right.eap");
        for (const char* name : {"x", "sx", "sy", "m11", "m22", "R", "Alpha", "AlphaRef", "LocatorIndex"})
            values += Val(name, value);
        // The second model does not exist yet, and later the two are attached to each other in a
        // ring, which must not hang or fail.
        AddGFX(Load("Model", "first", values), "Attach", Val("AttachName", "second") + values);
        TNode& second = Load("Model", "second", values);
        AddGFX(second, "Attach", Val("AttachName", "first") + values);
        AddGFX(second, "DynamicLghting");
        AddBlock("sane", {0, 0, 2});
        g_SceneManager.Start();
        Advance(1e6f, 2e5f);
        // Whatever becomes of the other two, the ordinary block in front of the camera has to be
        // drawn.
        EXPECT_TRUE(PixelIs(DrawScene(), 400, 300, kRed)) << value;
        g_SceneManager.Stop();
        g_SceneManager.Clear();
    }
}

TEST_F(Model, PanelEditsIt)
{
    TNode_Model& model = AddBlock("block", {-1, 0, 9}, "right.eap");
    OpenPanel(model);
    Gizmo().Scale.x = 3;
    Gizmo().Rotation = RotationY(0.5f);
    PanelFrame();
    // Setting only x scales the whole block: its half height of 0.5 becomes 1.5, which the turn
    // about y leaves alone.
    EXPECT_NEAR(model.Box.maxY, 1.5f, 1e-4f);
    EXPECT_EQ(g_GUIManager.GetTextByName("ID_EMD_ESA"), "right.eap");
    SaveScreenshot(DrawPanel(), "model_panel");

    EXPECT_EQ(UntidyWidgets("IDD_EMD"), std::vector<std::string>());

    TGuiDriver gui([] { PanelFrame(); });
    for (const char* button : {"ID_EMD_OrgSize", "ID_EMD_ResetRot", "ID_EMD_OrgPos", "ID_EMD_ReloadTex"})
        gui.Click(button);
    // Size, rotation and position are all back at their defaults, so the world matrix is the
    // identity.
    EXPECT_TRUE(Near(model.World, Mat4()));
    gui.Click("IDEMD_Alpha");
    gui.Click(gui.PointOf("IDEMD_AlphaRef", 0.25f, 0.5f));
    EXPECT_NEAR(model.Alpha, 0.5f, 0.05f);
    EXPECT_NEAR(model.AlphaRef, 0.25f, 0.05f);
    gui.Choose("ID_EMD_Th", 0);
    EXPECT_NE(model.EffectName, "Single");
    EXPECT_EQ(model.EffectName, g_GUIManager.GetItemTextByName("ID_EMD_Th", 0));
}
