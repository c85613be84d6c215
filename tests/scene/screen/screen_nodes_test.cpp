/*
 * Draws frames with a fade or a glow node and reads their pixels back, since the picture is where
 * these nodes show. The fade tests lay their colour over a known ground, so the covered share can
 * be worked out per channel. The glow tests send a white square through the post effects and
 * measure the light just beside it, before and after commands, a device loss or a change in the
 * panel. The last test draws nothing and checks the bookkeeping of effects, passes and parameters
 * on a chain of its own.
 */
#include "engine/render/post_effects.h"
#include "engine/render/vertex_pool.h"
#include "scene/nodes/screen/fade.h"
#include "scene/nodes/screen/glow.h"
#include "tests/support/gui/gui_driver.h"
#include "tests/support/scene/scene_test.h"

namespace {

constexpr D3DCOLOR kPicture = 0xFF4080C0;

using Fade = TSceneTest;

TEST_F(Fade, CoversThePictureAtTheCommandedPace)
{
    Load("Fade", "fade", Val("R", 1) + Val("G", 0) + Val("B", 0));
    // The rest of the test runs on the reloaded node, so a colour lost in the file would show as a
    // wrong pixel.
    SaveAndLoadAgain();
    // Looks at the far corner, where a quad that falls short of the picture's edge would leave the
    // ground bare.
    const auto shows = [](uint32_t rgb) { return PixelIs(DrawScene(kPicture), 799, 599, rgb, 3); };

    g_SceneManager.Start();
    // Without a duration the command has covered nothing after a second.
    Send("fade", "appear");
    Advance(1);
    EXPECT_TRUE(shows(0x4080C0));
    Send("fade", "APPEAR", {"2"});
    Advance(1);
    // One of two seconds covers half: (0x40 + 0xFF) / 2 is 0x9F for red, and the other channels
    // fall to half, 0x40 and 0x60. The capitals show that case does not matter in commands.
    EXPECT_TRUE(shows(0x9F4060));
    // A single step far past the end must stop at full cover and not run beyond it.
    Advance(3600, 3600);
    EXPECT_EQ(CountPixels(DrawScene(kPicture), 0xFF0000), kWidth * kHeight);

    // A duration of 0 acts as a hundredth of a second, so after 0.005 the cover is half gone.
    Send("fade", "vanish", {"0"});
    Advance(0.005f);
    EXPECT_TRUE(shows(0x9F4060));
    // Starting again drops a fade that was under way, and the ground is bare.
    g_SceneManager.Stop();
    g_SceneManager.Start();
    EXPECT_TRUE(shows(0x4080C0));
}

TEST_F(Fade, ShowsInTheEditorOnlyWhileSelected)
{
    auto& fade = Add<TNode_Fade>("Fade");
    Advance(0.1f);
    EXPECT_TRUE(PixelIs(DrawScene(kPicture), 400, 300, 0x4080C0));

    OpenPanel(fade);
    TGuiDriver gui([] { PanelFrame(); });
    gui.Frame();
    // The drag ends left of the slider, which must hold the value at 0. Green disappears and
    // magenta covers the ground completely.
    gui.Drag(gui.PointOf("IDFade_G", 0.97f, 0.5f), gui.PointOf("IDFade_G", -0.1f, 0.5f));
    EXPECT_TRUE(PixelIs(DrawScene(kPicture), 400, 300, 0xFF00FF));
    EXPECT_EQ(UntidyWidgets("IDD_Fade"), std::vector<std::string>());
    SaveScreenshot(DrawPanel(), "fade_panel");
}

class Glow : public TSceneTest {
protected:
    void SetUp() override
    {
        TSceneTest::SetUp();
        g_PostEffects.CreateTargets();
        // The slot number is stored in slot_, which DrawLamp needs, so this comes before the first
        // drawing. Four vertices make one quad.
        g_VertexPool.CreateVertexBuffer(slot_, g_LayoutScreen, 4);
    }

    /// A white square on a dark ground, from x = 360 to 440.
    TImage DrawLamp() const
    {
        return DrawFrame(
            [&] {
                g_VertexPool.DrawQuad(slot_, {.position = {0.45f, 0.45f}, .size = {0.1f, 0.1f}});
                g_PostEffects.Apply();
            },
            0xFF303030);
    }

    // The mean red of a strip 3 wide and 20 high, one pixel to the right of the lamp and level
    // with it. The ground's 0x30 is taken off, so 0 means no glow, on a scale of 255.
    float Halo() const { return MeanColor(DrawLamp(), 441, 290, 3, 20).x * 255 - 0x30; }

    int slot_ = -1;
};

TEST_F(Glow, BrightensAroundWhatIsBrightWhileItsNodeIsActive)
{
    TNode& glow = Add("Glow", "glow");
    const TImage lamp = DrawLamp();
    SaveScreenshot(lamp, "glow");
    EXPECT_GT(Halo(), 10);
    // Far from the lamp the ground keeps its colour, so the effect does not simply lighten the
    // picture.
    EXPECT_TRUE(PixelIs(lamp, 100, 100, 0x303030, 1));
    LoseAndResetDevice();
    // The test does not create the targets again itself, and the picture must still be the same to
    // the pixel.
    EXPECT_EQ(CountDifferentPixels(DrawLamp(), lamp), 0);

    Send("glow", "Deactivate");
    EXPECT_NEAR(Halo(), 0, 1);
    Send("glow", "Activate");
    EXPECT_GT(Halo(), 10);
    {
        const TWithoutVertexShader2 oldCard;
        EXPECT_NEAR(Halo(), 0, 1);
    }
    // The node was active until now, so its removal has to switch the effect off.
    g_SceneManager.DeleteNode(glow);
    EXPECT_NEAR(Halo(), 0, 1);
}

TEST_F(Glow, ItsValuesReachTheEffectThroughThePanel)
{
    const std::string dimmers[] = {Val("power", 0.25), Val("Luminance", 0.16), Val("WhiteCutoff", 3)};
    for (const std::string& dimmer : dimmers) {
        g_SceneManager.Clear();
        Load("Glow", "glow", dimmer);
        SaveAndLoadAgain();
        Send("glow", "Activate");
        // Measured before the panel has run a frame. The halo must then shrink to less than half,
        // so the loaded value takes effect with the panel's frame.
        const float atDefaults = Halo();
        OpenPanel(*FindNodeByName("glow"));
        PanelFrame();
        EXPECT_LT(Halo(), atDefaults / 2) << dimmer;
    }
}

TEST(PostEffects, RegisteringAgainKeepsTheRecordAndRespectsTheLimits)
{
    TPostEffects chain;
    // There is no effect yet to take this pass, and the call must be harmless.
    chain.AddPass("Stray");
    chain.AddEffect("Glow", 7);
    chain.AddPass("Old");
    chain.AddParameter("old", 1);
    chain.SetEnabled("glow", false);
    // The same effect in other letters. Its id 7 and its disabled state stay, while the passes and
    // parameters are emptied to be registered anew.
    chain.AddEffect("GLOW", 8);
    // Of 40 parameters 30 are kept. The count also shows that "old" is gone, and the value is set
    // through a name in other letters.
    for (int i = 0; i < 40; ++i)
        chain.AddParameter("fPower", 1);
    chain.SetParameterValue("glow", "FPOWER", 2);
    // "glow" and the names 1 to 99 fill the 100 places, so "100" is refused. The pass added next
    // must not end up with "99", the last one accepted.
    for (int i = 1; i <= 100; ++i)
        chain.AddEffect(std::to_string(i), i);
    chain.AddPass("OfTheRefusedEffect");

    const TPostEffects::TRecord& glow = *chain.Find("Glow");
    EXPECT_EQ(std::tuple(glow.id, glow.enabled, glow.passes.size(), glow.parameters.size()),
              std::tuple(7, false, 0u, 30u));
    EXPECT_EQ(glow.parameters.back().value, 2);
    EXPECT_TRUE(chain.Find("99")->passes.empty());
    EXPECT_FALSE(chain.Find("100"));
}

} // namespace
