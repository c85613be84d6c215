/*
 * Checks that a node carrying the attach effect follows a named model, or a locator on it, through
 * the model's movement, rotation and scale. The riders are point lights, and the models are the
 * fixture's blocks, whose clips move them by known distances. Since the effect acts when time
 * advances, every change of a model is followed by an Advance before the rider is read. The last
 * tests cover copying, saving and the panel.
 */
#include "engine/base/math.h"
#include "scene/gizmo.h"
#include "scene/nodes/model/attach.h"
#include "tests/scene/nodes/model/model_fixture.h"
#include "tests/support/gui/gui_driver.h"

class Attach : public TModelTest {
protected:
    /// A light called "rider", attached to the model of that name.
    static TNode_GFX_Attach& AddRider(std::string_view model, Vec3 offset = {})
    {
        auto& attach =
            AddGFX<TNode_GFX_Attach>(Add("PointLight", "rider"), "Attach", Val("AttachName", model));
        attach.Offset = TranslationMatrix(offset);
        return attach;
    }
};

TEST_F(Attach, ALightRidesABonesLocator)
{
    TNode& model = AddBlock("block", {10, 0, 0}, "right.eap");
    model.sx = 2;
    model.Mat_Rotate = RotationZ(kPi / 2);
    TNode_GFX_Attach& attach = AddRider("block", {0, 0, 1});
    attach.LocatorIndex = 0;
    g_SceneManager.Start();
    Advance(0.5f, 0.25f);
    // After half a second the bone has moved 2 units, doubled by the scale to 4, and the quarter
    // turn points this along y. The locator's height of 0.5 is doubled to 1 and points along -x,
    // hence 10 - 1 = 9. The offset along z stays 1.
    EXPECT_TRUE(Near(attach.Owner->Position(), {9, 4, 1}));
    EXPECT_TRUE(Near(attach.Owner->Mat_Rotate, model.Mat_Rotate));

    // The block has a single helper point, so index 1 finds nothing and the rider falls back to
    // the model's own place.
    attach.LocatorIndex = 1;
    Advance(0.1f);
    EXPECT_TRUE(Near(attach.Owner->Position(), {10, 0, 1}));
}

TEST_F(Attach, FollowsTheModelsScaleOnlyWhenAskedAndNeverToNaN)
{
    TNode& model = AddBlock("block", {});
    TNode_GFX_Attach& growing = AddRider("block", {1, 2, 3});
    TNode_GFX_Attach& fixed = AddRider("block", {1, 2, 3});
    TNode_GFX_Attach& sizeless = AddRider("block", {1, 2, 3});
    fixed.AttachSize = false;
    sizeless.Owner->SetScale({});
    // Passing through 0 is the point: a rider that worked from the previous scale would divide by
    // zero and never recover.
    for (const float scale : {1.0f, 0.0f, 2.0f}) {
        model.sx = scale; // all that the editor changes
        Advance(0.1f);
    }
    EXPECT_EQ(growing.Owner->Position(), (Vec3{2, 4, 6}));
    EXPECT_EQ(growing.Owner->Scale(), (Vec3{2, 2, 2}));
    // Without AttachSize neither the offset nor the size follows the model.
    EXPECT_EQ(ToVec4(fixed.Owner->Position(), fixed.Owner->sx), (Vec4{1, 2, 3, 1}));
    // The offset still doubles for an owner of size 0, while its own size remains 0.
    EXPECT_EQ(ToVec4(sizeless.Owner->Position(), sizeless.Owner->sx), (Vec4{2, 4, 6, 0}));
}

TEST_F(Attach, WaitsForAModelOfExactlyThatName)
{
    const TNode& first = AddBlock("block", {1, 0, 0});
    const TNode& rider = *AddRider("block").Owner;
    Advance(0.1f);
    g_SceneManager.DeleteNode(first);
    // A capital letter makes it another name, so the rider stays at x 1, where the deleted model
    // left it.
    AddBlock("Block", {2, 0, 0});
    Advance(0.1f);
    EXPECT_EQ(rider.x, 1);

    TNode& second = AddBlock("block", {3, 0, 0});
    // If this took effect, the second block would move off by its own offset and take the rider
    // along.
    AddGFX<TNode_GFX_Attach>(second, "Attach", Val("AttachName", "block")).Offset =
        TranslationMatrix({1, 0, 0});
    Advance(0.1f);
    EXPECT_EQ(rider.x, 3) << "and a model does not ride on itself";
}

TEST_F(Attach, SurvivesSavingAndCopying)
{
    TNode_GFX_Attach& attach = AddRider("block");
    attach.Offset = WithTranslation(RotationX(1), {1, 2, 3});
    // No block exists in this scene, so neither the name nor the index has anything to match, and
    // both must be kept as they are.
    attach.LocatorIndex = 4;
    attach.AttachSize = false;
    g_SceneManager.AddNode(CloneNode(*attach.Owner));
    g_SceneManager.DeleteNode(*attach.Owner);
    SaveAndLoadAgain();

    const auto& loaded = dynamic_cast<TNode_GFX_Attach&>(*FindNodeByName("rider")->GFX.at(0));
    EXPECT_EQ(loaded.AttachName, "block");
    EXPECT_TRUE(Near(loaded.Offset, WithTranslation(RotationX(1), {1, 2, 3})));
    EXPECT_EQ(loaded.LocatorIndex, 4);
    EXPECT_FALSE(loaded.AttachSize);
}

TEST_F(Attach, PanelChoosesAModelAndALocatorWithoutAJump)
{
    TNode& model = AddBlock("block", {0, 0, 9});
    model.Mat_Rotate = RotationY(1);
    TNode_GFX_Attach& attach = AddRider("");
    TNode& rider = *attach.Owner;
    rider.SetPosition({-1, 1, 8});
    OpenPanel(attach);
    EXPECT_FALSE(Gizmo().Visible);

    // The panel edits the offset and the Advance applies it, so each frame of the driver needs
    // both.
    TGuiDriver gui([] {
        PanelFrame();
        Advance(0.01f);
    });
    for (const char* list : {"IDGFAttName", "IDGFAttLoc"}) {
        gui.Choose(list, 0);
        // Each choice has to work out a new offset that leaves the rider where it was.
        EXPECT_TRUE(Near(rider.Position(), {-1, 1, 8})) << list;
    }
    EXPECT_TRUE(Gizmo().Visible);
    // The model is held still while its rider is edited, and deleting the rider below releases it.
    EXPECT_FALSE(model.IsAutoUpdate());
    SaveScreenshot(DrawPanel(), "attach_panel");
    EXPECT_EQ(UntidyWidgets("IDD_GFXAttach"), std::vector<std::string>());

    Gizmo().Position = {2, 2, 2};
    gui.Click("IDGFAttAttachSize");
    EXPECT_FALSE(attach.AttachSize);
    EXPECT_TRUE(Near(rider.Position(), {2, 2, 2}));
    gui.Click("IDGFAttResetOffset");
    // Without an offset the rider sits on the locator, 0.5 above the block's centre at {0, 0, 9}.
    // The model's turn about y does not move that point.
    EXPECT_TRUE(Near(rider.Position(), {0, 0.5f, 9}));

    g_SceneManager.DeleteNode(rider);
    EXPECT_TRUE(model.IsAutoUpdate());
}
