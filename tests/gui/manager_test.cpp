/*
 * Plays mouse and keyboard input to the GUI manager and checks which widget hears it, who holds
 * the focus and the mouse, how modal windows and dialogs confine input, and what the layout reader
 * accepts. A test acts through the fixture's driver and then reads the recorded commands with
 * TakeCommands, which also empties the list; that is why leftovers are taken before the step under
 * test. Apart from the first test, which has a manager of its own, the GUI tests share the global
 * manager and the global focus, so a loop has to undo or set up anew what its rounds change.
 */
#include "engine/base/text.h"
#include "gui/widgets/color_picker.h"
#include "tests/gui/showcase.h"
#include "tests/support/near.h"

#include <algorithm>

namespace {

using enum GuiEvent;
using Manager = TShowcaseTest;
using Dialogs = TShowcaseTest;
using Layouts = TShowcaseTest;

// Outside the showcase windows, so IsMouseOver is false here unless a dialog is open.
constexpr Vec2 kNowhere = {0.6f, 0.9f};

// Without Init there is no widget to find, so each query gives its neutral answer: an empty text,
// -1 for a selection, 0 for a width and false for the rest.
TEST(WithoutInit, EveryCallIsHarmless)
{
    GUI_Manager gui;
    float channel = 0;
    std::string text;
    gui.AddButton("IDD_NODEED", "Button", {});
    gui.SetTextByName("Button", "text");
    gui.OpenColorPicker(&channel, &channel, &channel);
    gui.OpenTextBox("caption", &text, 10);
    gui.ShowModal("Button", true);
    gui.ProcessMouse({0.5f, 0.5f});
    gui.ProcessKeyboard();
    gui.CloseDialogs();
    EXPECT_EQ(gui.GetTextByName("Button"), "");
    EXPECT_EQ(gui.GetSelectedByName("Button"), -1);
    EXPECT_EQ(gui.GetWidthByName("Button"), 0);
    EXPECT_FALSE(gui.NextTreeEnumByName("Button"));
    EXPECT_FALSE(gui.IsMouseOver({0.5f, 0.5f}));
}

TEST_F(Manager, ClickGoesToTheTopmostVisibleEnabledWidget)
{
    // Taken once, so that the same spot is clicked each time while the widget on top of it
    // changes.
    const Vec2 point = gui.PointOf("Push");
    const auto clicked = [&] {
        gui.Click(point);
        // A full click records Press at index 0 and Click at index 1. If the click was lost, at()
        // throws instead of reading past the end.
        return gui.TakeCommands().at(1).sender;
    };
    // Added last, so it lies above Push until Push is brought to the front.
    g_GUIManager.AddButton("IDD_Tools", "Cover", GuiPixels(0, 0, 100, 40));
    EXPECT_EQ(clicked(), "Cover");
    Widget("Cover").SetEnabled(false);
    EXPECT_EQ(clicked(), "Push");
    Widget("Cover").SetEnabled(true);
    Widget("Cover").Hide();
    EXPECT_EQ(clicked(), "Push");
    Widget("Cover").Show();
    Widget("Push").BringToFront();
    EXPECT_EQ(clicked(), "Push");

    EXPECT_TRUE(Widget("Push").IsHovered());
    EXPECT_FALSE(Widget("IDD_Tools").IsHovered());
    EXPECT_FALSE(Widget("Push").HitTest(Widget("Push").GetAbsolutePos())) << "the edge is outside";
    EXPECT_TRUE(g_GUIManager.IsMouseOver(point));
    EXPECT_FALSE(g_GUIManager.IsMouseOver(kNowhere));
}

TEST_F(Manager, CommandLivesForOneFrameAndAPressKeepsTheMouse)
{
    gui.MoveTo(gui.PointOf("Push"));
    gui.SetButton(TInput::kLeftButton, true);
    EXPECT_TRUE(g_GUIManager.WasCommand("Push", Press));
    // Names of widgets are matched with their case, unlike the paths of a tree.
    EXPECT_FALSE(g_GUIManager.WasCommand("push", Press));
    EXPECT_FALSE(g_GUIManager.WasClicked("Push"));
    gui.MoveTo(gui.PointOf("Under"));
    // The move runs another frame, which drops the Press. Nothing new is recorded for Under,
    // because Push still has the mouse.
    EXPECT_FALSE(g_GUIManager.WasAnyCommand());
    // A right click in the middle of a held left press must add nothing: the list below has just
    // the one Press.
    gui.SetButton(TInput::kRightButton, true);
    gui.SetButton(TInput::kRightButton, false);
    gui.SetButton(TInput::kLeftButton, false);
    EXPECT_EQ(gui.TakeCommands(), (Commands{{"Push", Press}})) << "let go elsewhere, so no click";
    EXPECT_FALSE(g_GUIManager.GetModalChild());
}

TEST_F(Manager, QuickPressesOnOneSpotCountUpToThree)
{
    gui.Click("Label", 5);
    // Five quick presses count 1, 2, 3, 1, 2, so the second and the fifth are double clicks.
    EXPECT_EQ(gui.TakeCommands(), (Commands{{"Label", DoubleClick}, {"Label", DoubleClick}}));
    gui.Click("Label");
    gui.Click("Label");
    EXPECT_EQ(gui.TakeCommands(), Commands()) << "too slow";

    // The second press is only a double click; the third is an ordinary press again.
    gui.Click("Push", 3);
    EXPECT_EQ(
        gui.TakeCommands(),
        (Commands{{"Push", Press}, {"Push", Click}, {"Push", Click}, {"Push", Press}, {"Push", Click}}));

    // Presses at different spots do not make a double click, so each box gets a click of its own
    // and ends up ticked.
    for (const char* box : {"Active", "Show"}) {
        gui.MoveTo(gui.PointOf(box));
        gui.SetButton(TInput::kLeftButton, true);
        gui.SetButton(TInput::kLeftButton, false);
        EXPECT_EQ(g_GUIManager.GetValueByName(box), 1) << box;
    }
}

TEST_F(Manager, ArrowsWalkTheFocusAndKeysGoToItsHolder)
{
    g_GUIManager.FocusFirstByName("IDD_NODEED");
    EXPECT_TRUE(Widget("Name").IsFocused());
    // The click gives the focus to Delete, the last stop of the walk, so Down has to lead back to
    // Name, the first.
    gui.Click("Delete");
    gui.Press(DIK_DOWN);
    EXPECT_TRUE(Widget("Name").IsFocused()) << "wraps around";

    gui.Click("Second");
    gui.TakeCommands();
    // Up moves the focus from Second to Push, which then reports Enter, Left and Right. On WinOk
    // the Right key moves the focus on to WinCancel instead, and Return there counts as a Click,
    // not an Enter.
    for (const int key : {DIK_UP, DIK_RETURN, DIK_LEFT, DIK_RIGHT})
        gui.Press(key);
    g_GUIManager.SetFocusByName("WinOk", true);
    for (const int key : {DIK_RIGHT, DIK_RETURN})
        gui.Press(key);
    EXPECT_EQ(gui.TakeCommands(),
              (Commands{{"Push", Enter}, {"Push", Left}, {"Push", Right}, {"WinCancel", Click}}));
    // Hiding has to clear the focus as well, or keys would still go to a control that no longer
    // shows.
    g_GUIManager.SetVisibleByName("IDD_Lists", false);
    EXPECT_FALSE(g_FocusedWidget);

    gui.Click("Size");
    EXPECT_TRUE(g_GUIManager.IsEditingText());
    g_GUIManager.SetVisibleByName("Rollouts", false);
    EXPECT_FALSE(g_GUIManager.IsEditingText());
}

TEST_F(Manager, KeysReachOnlyAFocusedButtonThatShowsAndLiesInTheModalWindow)
{
    // A row names the button to focus, what to hide and what to make modal beforehand, with
    // nullptr for nothing, and whether the button hears Return.
    const struct {
        const char* button;
        const char* hidden;
        const char* modal;
        bool heard;
    } cases[] = {
        {"Texture", "IDD_NODEED", nullptr, false}, // in a rollout of the hidden window
        {"Push", nullptr, "IDD_Lists", false},     // behind the dialog
        {"Under", nullptr, "IDD_Lists", true},
        {"Texture", "Middle", nullptr, true}, // a sibling hidden, not the button
    };
    for (const auto& [button, hidden, modal, heard] : cases) {
        // Hiding and going modal come before the focus is asked for. The rows thus cover a button
        // that is out of reach from the start, not one that loses a focus it had.
        if (modal)
            g_GUIManager.ShowModal(modal, true);
        if (hidden)
            g_GUIManager.SetVisibleByName(hidden, false);
        g_GUIManager.SetFocusByName(button, true);
        gui.TakeCommands();
        gui.Press(DIK_RETURN);
        EXPECT_EQ(gui.TakeCommands(), (heard ? Commands{{button, Enter}} : Commands{})) << button;
        EXPECT_EQ(Widget(button).IsFocused(), heard) << button;
        // Both are undone for the next row. With IDD_NODEED still hidden, the last row would fail,
        // as its button lies in there too.
        if (modal)
            g_GUIManager.ShowModal(modal, false);
        if (hidden)
            g_GUIManager.SetVisibleByName(hidden, true);
    }

    // A button held down by the mouse captures it, but the focus stays where it can be seen.
    g_GUIManager.SetFocusByName("Push", true);
    gui.MoveTo(gui.PointOf("Toggle"));
    gui.SetButton(TInput::kLeftButton, true);
    gui.TakeCommands();
    gui.Press(DIK_RETURN);
    EXPECT_EQ(gui.TakeCommands(), (Commands{{"Push", Enter}}));
    gui.SetButton(TInput::kLeftButton, false);
}

/// Where no window of the showcase is, as in the 3D view of an editor.
constexpr Vec2 kNoWindow{0.59f, 0.78f};

TEST_F(Manager, APressWhereNoWindowIsTakesTheFocusFromTheWindows)
{
    // Enter would go on clicking the button that was clicked last.
    gui.Click("Push");
    ASSERT_TRUE(Widget("Push").IsFocused());
    gui.Click(kNoWindow);
    gui.TakeCommands();
    gui.Press(DIK_RETURN);
    EXPECT_EQ(gui.TakeCommands(), Commands{});
    EXPECT_FALSE(g_FocusedWidget);

    // One in a window leaves it where it is.
    gui.Click("Push");
    gui.Click(gui.PointOf("IDD_Tools", 0.9f, 0.9f));
    gui.TakeCommands();
    gui.Press(DIK_RETURN);
    EXPECT_EQ(gui.TakeCommands(), (Commands{{"Push", Enter}}));
}

TEST_F(Manager, APressTakenAwayLetsGoWithoutAClick)
{
    gui.MoveTo(gui.PointOf("Push"));
    gui.SetButton(TInput::kLeftButton, true);
    // Ends the press while the button is still down; the frame after it lets the widgets notice.
    g_Input.EndPresses();
    gui.Frame();
    EXPECT_EQ(g_GUIManager.GetModalChild(), nullptr) << "the button holds the mouse still";
    gui.SetButton(TInput::kLeftButton, false);
    EXPECT_EQ(gui.TakeCommands(), (Commands{{"Push", Press}}));

    // The button counts as up until it is released; the next press clicks again.
    gui.Click("Push");
    const Commands next = gui.TakeCommands();
    // A quick second press gives a Click without a Press of its own, so only the Click is counted.
    EXPECT_EQ(std::ranges::count(next, TGuiCommand{"Push", Click}), 1);
}

TEST_F(Manager, ModalWindowTakesAllInputAlsoAfterACaptureInIt)
{
    g_GUIManager.ShowModal("IDD_Lists", true);
    // The drag gives the mouse to Under, inside the modal window, and lets go outside. Afterwards
    // the mouse has to return to the modal window, or the click on Push would be heard.
    gui.Drag(gui.PointOf("Under"), gui.PointOf("Push"));
    gui.Click("Push");
    EXPECT_EQ(gui.TakeCommands(), (Commands{{"Under", Press}})) << "let go outside, so no click";
    g_GUIManager.ShowModal("IDD_Lists", false);
    gui.Click("Push");
    EXPECT_EQ(gui.TakeCommands().size(), 2u);
}

// A control left within reach of a modal window takes a click; a press taken on either side ends there.
TEST_F(Manager, AControlBesideAModalWindowTakesClicksAndEachPressEndsWhereItBegan)
{
    Widget("Push").SetBesideModal(true);
    g_GUIManager.ShowModal("IDD_Lists", true);
    gui.Click("Push");
    gui.Click("Picture");
    EXPECT_EQ(gui.TakeCommands(), (Commands{{"Push", Press}, {"Push", Click}}))
        << "the other stays out of reach";
    gui.Drag(gui.PointOf("Push"), gui.PointOf("Under"));
    // A window keeps the child that holds the mouse as its modal child, so null here shows that
    // the release on the other side of the modal border was noticed.
    EXPECT_FALSE(Widget("IDD_Tools").GetModalChild()) << "the press ended";
    gui.Drag(gui.PointOf("Under"), gui.PointOf("Push"));
    EXPECT_FALSE(Widget("IDD_Lists").GetModalChild()) << "the press ended";
    EXPECT_EQ(gui.TakeCommands(), (Commands{{"Push", Press}, {"Under", Press}}))
        << "let go elsewhere, so no click";
    gui.Click("Under");
    EXPECT_EQ(gui.TakeCommands(), (Commands{{"Under", Press}, {"Under", Click}})) << "no press is left held";
    g_GUIManager.ShowModal("IDD_Lists", false);
    Widget("Push").SetBesideModal(false);
}

TEST_F(Manager, NeitherFocusNorCaptureNorNameOutlivesItsWidget)
{
    // The button goes away in two ways: removed by itself, or together with all the children of
    // its window.
    for (const bool wholeWindow : {false, true}) {
        const char* button = wholeWindow ? "Texture" : "Push";
        gui.MoveTo(gui.PointOf(button));
        gui.SetButton(TInput::kLeftButton, true);
        // A held button has both the mouse and the focus. Its end therefore has to clear the
        // focus, the manager's modal child and that of the window.
        ASSERT_EQ(g_GUIManager.GetModalChild(), g_FocusedWidget);
        if (wholeWindow)
            Widget("IDD_NODEED").DestroyChildren();
        else
            Widget("IDD_Tools").RemoveChild(Widget(button));

        EXPECT_FALSE(g_FocusedWidget);
        EXPECT_FALSE(g_GUIManager.GetModalChild());
        EXPECT_FALSE(Widget(wholeWindow ? "IDD_NODEED" : "IDD_Tools").GetModalChild());
        EXPECT_FALSE(g_GUIManager.FindByName(button));
        // The release comes after the widget is gone and must not reach it through a pointer left
        // behind.
        gui.SetButton(TInput::kLeftButton, false);
    }
}

TEST_F(Manager, NameMeansTheFirstInTreeOrder)
{
    g_GUIManager.AddStatic("IDD_NODEED", "Twin", {});
    g_GUIManager.AddStatic("IDD_Tools", "Twin", {});
    EXPECT_EQ(Widget("Twin").GetParent()->GetName(), "IDD_Tools");
    // Activating a window moves it to the end of the tree order, so the search now meets the Twin
    // in IDD_NODEED first.
    g_GUIManager.SetActiveByName("IDD_Tools", true);
    EXPECT_EQ(Widget("Twin").GetParent()->GetName(), "IDD_NODEED");
    // Renaming the first Twin lets the lookup fall through to the other. The new name of 200
    // letters is cut to 127, and the widget is found under the cut one.
    Widget("Twin").SetName(std::string(200, 'n'));
    EXPECT_EQ(Widget("Twin").GetParent()->GetName(), "IDD_Tools");
    EXPECT_TRUE(g_GUIManager.FindByName(std::string(127, 'n')));
}

TEST(Hsl, RoundTripsAndKnowsItsLandmarks)
{
    // Black and white are in the list because they have no hue, and the usual formula for the
    // saturation divides by zero there.
    for (const Vec3 color :
         {Vec3{1, 0, 0}, {0.2f, 0.7f, 0.4f}, {0.9f, 0.8f, 1}, {0.5f, 0.1f, 0.3f}, {}, {1, 1, 1}})
        EXPECT_TRUE(Near(HslToRgb(RgbToHsl(color)), color));
    // A hue of 1/12 is 30 degrees, halfway from red at 0 to yellow at 1/6, hence a green of 0.5.
    EXPECT_TRUE(Near(HslToRgb({1 / 12.0f, 1, 0.5f}), {1, 0.5f, 0}));
    // Hue 1 is the same red as hue 0; a lightness of 0.25 at full saturation halves it.
    EXPECT_TRUE(Near(HslToRgb({1, 1, 0.25f}), {0.5f, 0, 0}));
    // Input is brought into the range from 0 to 1: 3 becomes 1, while -1 and NaN become 0, which
    // leaves pure red.
    EXPECT_TRUE(Near(HslToRgb(RgbToHsl({3, -1, NAN})), {1, 0, 0}));
}

TEST_F(Dialogs, ColorFollowsThePickerUntilOkOrCancel)
{
    const Vec3 before = {0.123f, 0.5f, 0.877f};
    Vec3 color = before;
    const auto pickDarkGreen = [&] {
        // The picker writes through these pointers while it is open, so the color changes before
        // OK is clicked.
        g_GUIManager.OpenColorPicker(&color.x, &color.y, &color.z);
        // An open dialog claims the mouse everywhere, even where no window lies.
        EXPECT_TRUE(g_GUIManager.IsMouseOver(kNowhere));
        const auto palette = [&](float x, float y) { return gui.PointOf("IDD_CPKR_PALLETE", x, y); };
        // The hue runs across, so a third of the width is green. The drag ends above the palette,
        // where the saturation is held at its full value. The lightness stays that of the starting
        // color, (0.123 + 0.877) / 2 = 0.5, which makes the green pure.
        gui.Drag(palette(0.8f, 0.8f), palette(1 / 3.0f, -0.2f));
        EXPECT_TRUE(Near(color, {0, 1, 0}, 0.01f));
        // Just right of the palette the lightness is set: three quarters of the way down gives
        // 0.25, so green falls to 0.5 and shows as 127.
        gui.Click(palette(1.05f, 0.75f));
        gui.Screenshot();
        EXPECT_EQ(g_GUIManager.GetTextByName("IDD_CPKR_G"), "127");
    };

    pickDarkGreen();
    gui.Click("IDD_CPKR_CANCEL");
    // Compared exactly: Cancel has to bring back the saved values, not ones rounded on the way
    // through HSL.
    EXPECT_EQ(color, before);
    pickDarkGreen();
    gui.Click("IDD_CPKR_OK");
    EXPECT_TRUE(Near(color, {0, 0.5f, 0}, 0.01f));
    EXPECT_FALSE(g_GUIManager.IsVisibleByName("IDD_ColorPicker") || g_GUIManager.IsMouseOver(kNowhere));

    g_GUIManager.OpenColorPicker(&color.x, &color.y, &color.z);
    gui.Drag(gui.PointOf("IDD_CPKR_PALLETE", 1.05f, 0.5f), gui.PointOf("IDD_CPKR_CANCEL"));
    EXPECT_TRUE(g_GUIManager.IsDialogOpen()) << "the end of a drag is no click";
    g_GUIManager.CloseDialogs();
    // Set after the dialog was closed; a picker that still held the pointers would overwrite it in
    // the next frame.
    color = before;
    gui.Frame();
    EXPECT_EQ(color, before) << "the target was let go";
}

TEST_F(Dialogs, TextBoxCutsItsResultAndHandsTheMouseBack)
{
    std::string text = "old";
    // With a modal window already there, closing the dialog has to give the mouse back to it and
    // not to nobody.
    g_GUIManager.ShowModal("IDD_Lists", true);
    g_GUIManager.OpenTextBox("Rename", &text, 5);
    gui.Type("er still");
    gui.Click("IDD_EBW_CANCEL");
    EXPECT_EQ(text, "old");

    g_GUIManager.OpenTextBox("Rename", &text, 5);
    // Typing goes on after the old text, which makes "older still"; OK cuts that to the limit of 5
    // characters.
    gui.Type("er still");
    gui.Click("IDD_EBW_OK");
    EXPECT_EQ(text, "older");
    EXPECT_EQ(gui.TakeCommands().back(), (TGuiCommand{"IDD_EditBoxWin", TextEntered}));
    EXPECT_EQ(g_GUIManager.GetModalChild(), &Widget("IDD_Lists"));

    g_GUIManager.OpenTextBox("Count", &text, 5, InputMode::UnsignedInteger);
    // This mode refuses the letter and the point, so 42 is left.
    gui.Fill("IDD_EBW_EDITBOX", "a4.2");
    g_GUIManager.SetFocusByName("IDD_EBW_OK", true);
    gui.Press(DIK_RETURN);
    EXPECT_EQ(text, "42");
    EXPECT_FALSE(g_GUIManager.IsDialogOpen());
}

TEST_F(Dialogs, ReleaseOfTheOpeningDoubleClickPressesNothing)
{
    std::string text;
    // Opened once just to learn where its Cancel button lies.
    g_GUIManager.OpenTextBox("Rename", &text, 5);
    const Vec2 cancel = gui.PointOf("IDD_EBW_CANCEL");
    g_GUIManager.CloseDialogs();

    // What lies under the dialog takes the presses that begin on it, as the graph editor's canvas does.
    TClickCounter clicks;
    TGuiDriver owner([&] {
        const bool own = g_Input.ClaimPress(TInput::kLeftButton, &clicks);
        const bool began = g_Input.PressOf(TInput::kLeftButton, &clicks) == PressPhase::Began;
        // The second press opens the dialog with Cancel right under the pointer while the button
        // is still down. The release then falls on Cancel, which did not get the press, and must
        // not close the dialog.
        if (own && began && clicks.Count(g_Input.Snapshot().time, cancel) == 2)
            g_GUIManager.OpenTextBox("Rename", &text, 5);
    });
    owner.Click(cancel, 2);
    EXPECT_TRUE(g_GUIManager.IsDialogOpen());
}

TEST_F(Layouts, ReadsCaptionsFlagsAndNestedBlocks)
{
    // The text packs in the odd cases: a keyword in lower case, a caption over two lines, stray
    // words in a window, which are skipped, a quote within a caption, an overlong caption, and
    // words outside any window, which end the reading before Never.
    LoadText("window W 0 0 1024 768 \"Two\r\n   lines\" begin\n"
             "  stray words\n"
             "  Panel P 10 20 300 200 \"\" begin Static S 5 6 70 26 0x1 2 0 \"a\"b \" end\n"
             "  ScrollBar B 0 0 16 100 1 \"" +
             std::string(400, 'x') +
             "\"\n"
             "end\n"
             "Other words end the file Window Never 0 0 1 1 \"\" begin end");
    // Layouts count in pixels of a 1024 by 768 screen, widgets in fractions of it, so the full
    // size becomes 1.
    EXPECT_EQ(Widget("W").GetScreenRect(), (TGuiRect{0, 0, 1, 1}));
    EXPECT_EQ(Widget("W").GetText(), "Two lines");
    EXPECT_FALSE(Widget("W").IsVisible());
    EXPECT_EQ(Widget("S").GetText(), "a\"b ");
    EXPECT_TRUE(Widget("S").IsVisible() && Widget("S").IsTextCentred() && !Widget("S").IsFramed());
    // Positions are relative to the parent and add up: the 20 of P and the 6 of S are both in the
    // sum.
    EXPECT_NEAR(Widget("S").GetAbsolutePos().y, GuiY(28 + 20 + 1 + 6), 1e-6f);
    EXPECT_EQ(Widget("B").GetTag(), 1);
    EXPECT_EQ(Widget("B").GetText().size(), 253u);
    EXPECT_FALSE(g_GUIManager.FindByName("Never"));

    ASSERT_TRUE(WriteFileBytes("panel.txt", AsBytes("RolloutCollector C 0 0 292 602 \"\" begin end")));
    g_GUIManager.LoadRollouts("panel.txt", "W");
    EXPECT_EQ(Widget("C").GetParent(), &Widget("W"));
    EXPECT_FALSE(Widget("C").IsVisible());
}

TEST_F(Layouts, FaultyFileStopsWithALogLine)
{
    std::string deep;
    // Nested this deep, the blocks would exhaust the stack of a reader that recurses without a
    // limit.
    for (int i = 0; i < 100'000; ++i)
        deep += "Panel P 0 0 9 9 \"\" begin ";
    for (const std::string& rest : {std::string(), std::string("Button B 0 0 9 9 0 0 \"never closed end"),
                                    std::string("Button B 0 zero 9 9 0 0 \"\" end"), deep}) {
        const TLogWatch log;
        // Starts each round without the widgets of the one before, where Kept would be found
        // already.
        g_GUIManager.Init();
        LoadText("Window W 0 0 99 99 \"\" begin EditBox Kept 0 0 9 9 \"\"\n" + rest);
        EXPECT_TRUE(ContainsText(log.Text(), "layout.txt")) << Cut(rest, 40);
        // What was read before the fault stays.
        EXPECT_TRUE(g_GUIManager.FindByName("Kept"));
    }
}

} // namespace
