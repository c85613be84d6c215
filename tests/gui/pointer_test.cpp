/*
 * Checks how the pointer acts on widgets: what makes a click, when hovering ends, and which
 * presses take the focus from an edit box. The later tests look at the drawn result instead,
 * through a fixture that turns places on a widget into pixels of a screenshot. Both kinds steer
 * the same showcase windows, and the pointer stays where the last step left it, which matters
 * wherever hovering changes the look.
 */
#include "tests/gui/showcase.h"
#include "tests/support/windows/pixels.h"

namespace {

using enum GuiEvent;
using Pointer = TShowcaseTest;

/// Below the windows: nothing there takes the mouse.
constexpr Vec2 kNowhere{0.5f, 0.9f};

TEST_F(Pointer, AClickNeedsItsPressAndItsReleaseOnOneWidget)
{
    for (const char* name : {"Push", "Toggle", "Check", "WinOk"}) {
        // Remembered to show that half a click, a press or a release alone, does not flip a toggle
        // or a check box.
        const int value = Widget(name).GetValue();
        gui.Drag(kNowhere, gui.PointOf(name));
        EXPECT_EQ(gui.TakeCommands(), Commands()) << name << ": pressed elsewhere";
        gui.Drag(gui.PointOf(name), kNowhere);
        EXPECT_EQ(gui.TakeCommands(), (Commands{{name, Press}})) << name << ": let go elsewhere";
        EXPECT_EQ(Widget(name).GetValue(), value) << name << ": no click, no change";

        // Let go at another spot of the same widget: moving within it does not spoil the click.
        gui.Drag(gui.PointOf(name), gui.PointOf(name, 0.9f, 0.5f));
        EXPECT_EQ(gui.TakeCommands(), (Commands{{name, Press}, {name, Click}})) << name;
    }
    EXPECT_EQ(Widget("Toggle").GetValue(), 1);
    EXPECT_EQ(Widget("Check").GetValue(), 1);

    gui.Drag(kNowhere, gui.PointOf("Toggle"), TInput::kRightButton);
    EXPECT_EQ(gui.TakeCommands(), Commands()) << "nor a right click";
    gui.DoubleClick("Push");
    // Two Clicks but only one Press, because the second press of a double click is not reported as
    // a Press.
    EXPECT_EQ(gui.TakeCommands(), (Commands{{"Push", Press}, {"Push", Click}, {"Push", Click}}))
        << "a quick second click still counts";
}

TEST_F(Pointer, HoverEndsWhenThePointerLeavesTheWindow)
{
    gui.MoveTo(gui.PointOf("Push"));
    EXPECT_TRUE(Widget("Push").IsHovered());
    gui.MoveTo(gui.PointOf("Second"));
    EXPECT_FALSE(Widget("Push").IsHovered());
    gui.MoveTo(kNowhere);
    EXPECT_FALSE(Widget("Second").IsHovered());
    gui.MoveTo(gui.PointOf("Slider"));
    EXPECT_FALSE(Widget("Second").IsHovered()) << "in another window";
}

TEST_F(Pointer, APressAnywhereButOnTheEditBoxEndsItsFocus)
{
    // The flag tells whether the edit box keeps its focus after a press at that point.
    const std::pair<Vec2, bool> presses[] = {
        {gui.PointOf("Edit", 0.9f, 0.5f), true}, {gui.PointOf("Toggle"), false}, {kNowhere, false},
        {gui.PointOf("Label"), false},           {gui.PointOf("Check"), false},
    };
    for (const auto& [point, kept] : presses) {
        // Focused anew in each round, since the press of the round before may have ended it.
        gui.Click("Edit");
        ASSERT_TRUE(g_GUIManager.IsEditingText());
        gui.Click(point);
        EXPECT_EQ(g_GUIManager.IsEditingText(), kept) << point.x << ", " << point.y;
    }
    gui.Click("Edit");
    gui.RightClick("Toggle");
    EXPECT_FALSE(g_GUIManager.IsEditingText()) << "a right click";
}

/// The fills of the skin's buttons.
constexpr uint32_t kButtonFill = 0xDCE4F1, kPressedFill = 0xB3CBF2;

// Judges widgets by their drawn pixels and not by their state. Places come from the driver as
// fractions of the screen and are scaled by the size of the device.
class PointerDrawing : public TShowcaseTest {
protected:
    /// In pixels of the screen.
    static Vec2 Pixel(std::string_view name, float across, float down)
    {
        const Vec2 point = TGuiDriver::PointOf(name, across, down);
        return {point.x * float(kWidth), point.y * float(kHeight)};
    }
    /// A pixel of a button's plate, clear of its border and its caption.
    static uint32_t FillOf(std::string_view button)
    {
        const Vec2 left = Pixel(button, 0, 0.5f);
        return PixelAt(TGuiDriver::Screenshot(), int(left.x) + 5, int(left.y));
    }
};

TEST_F(PointerDrawing, ACheckedToggleLooksCheckedUnderThePointerToo)
{
    gui.Click("Toggle");
    // The pointer still rests on the toggle after the click, so this reads the hovered look; the
    // next check reads it with the pointer away.
    EXPECT_EQ(FillOf("Toggle"), kPressedFill);
    gui.MoveTo(kNowhere);
    EXPECT_EQ(FillOf("Toggle"), kPressedFill);
    gui.Click("Toggle");
    gui.MoveTo(kNowhere);
    EXPECT_EQ(FillOf("Toggle"), kButtonFill) << "off again";
}

TEST_F(PointerDrawing, ADisabledCaptionStandsOutFromItsPlate)
{
    const TImage picture = TGuiDriver::Screenshot();
    const Vec2 corner = Pixel("Off", 0, 0), size = Pixel("Off", 1, 1) - corner;
    // Close to the left edge and halfway down, where the caption does not reach, so this is the
    // bare plate.
    const uint32_t plate = PixelAt(picture, int(corner.x) + 4, int(corner.y + size.y / 2));
    int ink = 0;
    // The margins keep the border out, so that only the caption can add to the count. A pixel
    // counts as ink when it does not match the plate within a tolerance of 64.
    for (int y = int(corner.y) + 4; y < int(corner.y + size.y) - 4; ++y)
        for (int x = int(corner.x) + 8; x < int(corner.x + size.x) - 8; ++x)
            ink += !PixelIs(picture, x, y, plate, 64);
    EXPECT_GT(ink, 40);
}

TEST_F(PointerDrawing, OnlyAPlainSwatchIsFramed)
{
    // Kept without alpha, as the pixels are compared; full alpha is added where the image and the
    // widget get their color.
    constexpr uint32_t kImage = 0x20C040, kSwatch = 0xC02080;
    WriteSolidTga("preview.tga", 0xFF000000 | kImage);
    LoadText("Window IDD_Previews 450 600 250 100 \"Previews\"\n"
             "begin\n"
             "  Static Preview 10 10 100 50 0 0 1 \"preview.tga\" \"\"\n"
             "  Static Plain 120 10 100 50 0 0 1 \"none\" \"\"\n"
             "end\n");
    g_GUIManager.SetVisibleByName("IDD_Previews", true);
    g_GUIManager.SetColorByName("Plain", 0xFF000000 | kSwatch);
    const TImage picture = TGuiDriver::Screenshot();
    const struct {
        const char* name;
        uint32_t color;
        bool framed;
    } statics[] = {{"Preview", kImage, false}, {"Plain", kSwatch, true}};
    for (const auto& [name, color, framed] : statics) {
        const Vec2 edge = Pixel(name, 0, 0.5f) + Vec2{1, 0};
        // Next to the edge the color matches just when there is no frame, so the match and the
        // flag must differ. Six pixels further in, both show their plain color.
        EXPECT_NE(PixelIs(picture, int(edge.x), int(edge.y), color, 12), framed) << name;
        EXPECT_TRUE(PixelIs(picture, int(edge.x) + 6, int(edge.y), color, 12)) << name;
    }
}

} // namespace
