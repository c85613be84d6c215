/*
 * Goes through the widgets one kind at a time and checks how each turns clicks, drags, the wheel
 * and keys into its value, and which commands it reports for that. Expected commands are compared
 * as whole lists, so a report too many fails a test just as a missing one does. Several checks
 * depend on the order of the steps, as a selection or a scroll position carries over from one to
 * the next.
 */
#include "tests/gui/showcase.h"

namespace {

using enum GuiEvent;
using Widgets = TShowcaseTest;

TEST_F(Widgets, TogglesFlipAtTheLeftPressOnly)
{
    gui.Click("Toggle");
    gui.RightClick("Toggle");
    // The right click is reported but does not flip the toggle; if it did, the value would be back
    // at 0.
    EXPECT_EQ(Widget("Toggle").GetValue(), 1);
    EXPECT_FALSE(Widget("Toggle").IsFocused());
    EXPECT_EQ(
        gui.TakeCommands(),
        (Commands{{"Toggle", Press}, {"Toggle", Click}, {"Toggle", RightPress}, {"Toggle", RightClick}}));

    gui.Click("Check");
    gui.Click(gui.PointOf("Check", 0.8f, 0.5f));
    EXPECT_EQ(Widget("Check").GetValue(), 1) << "the caption is not the square";
    EXPECT_EQ(gui.TakeCommands(), (Commands{{"Check", Press}, {"Check", Click}}));
}

TEST_F(Widgets, EditBoxFiltersByItsInputMode)
{
    // Each text is what is left after typing -1.5-A.27 and deleting once. SignedDecimal refuses
    // the second minus, the A and the second point, which gives -1.527 and then -1.52.
    const std::pair<InputMode, const char*> cases[] = {
        {InputMode::Text, "-1.5-A.2"},        {InputMode::ReadOnly, ""},
        {InputMode::SignedDecimal, "-1.52"},  {InputMode::SignedInteger, "-152"},
        {InputMode::UnsignedDecimal, "1.52"}, {InputMode::UnsignedInteger, "152"},
    };
    for (const auto& [mode, expected] : cases) {
        g_GUIManager.SetTextByName("Edit", "");
        g_GUIManager.SetInputModeByName("Edit", mode);
        gui.Click("Edit");
        // Backspace in an empty box has nothing to delete.
        gui.Press(DIK_BACK);
        gui.Type("-1.5-A.27");
        gui.Press(DIK_BACK);
        gui.Press(DIK_NUMPADENTER);
        // Enter is reported and ends the editing, but a read-only box ignores it and keeps the
        // focus.
        const bool readOnly = mode == InputMode::ReadOnly;
        EXPECT_EQ(Widget("Edit").GetText(), expected);
        EXPECT_EQ(gui.TakeCommands(), (readOnly ? Commands() : Commands{{"Edit", Enter}})) << expected;
        EXPECT_EQ(Widget("Edit").IsFocused(), readOnly);
    }
}

TEST_F(Widgets, EditBoxTakesEveryKeyOfASlowFrameButNoShortcut)
{
    const std::string filler(252, '.');
    g_GUIManager.SetTextByName("Edit", filler);
    gui.Click("Edit");
    // With Ctrl held, the S is a shortcut and must not be typed.
    gui.Press(DIK_S, DIK_LCONTROL);
    // Seven key events in one snapshot play a slow frame. Shift is down for the S alone, hence
    // "Sky". Those three letters fill the box to 252 + 3 = 255 characters, so the x finds no room.
    g_Input.SetSnapshot({.events = {{{DIK_LSHIFT, true},
                                     {DIK_S, true},
                                     {DIK_LSHIFT, false},
                                     {DIK_K, true},
                                     {DIK_K, false},
                                     {DIK_Y, true},
                                     {DIK_X, true}}},
                         .eventCount = 7});
    g_GUIManager.ProcessKeyboard();
    EXPECT_EQ(Widget("Edit").GetText(), filler + "Sky");
}

TEST_F(Widgets, SliderFollowsTheDragWithinItsRange)
{
    gui.Click("Slider");
    EXPECT_NEAR(Widget("Slider").GetScrollPos(), 49, 1);
    EXPECT_EQ(gui.TakeCommands().at(0), (TGuiCommand{"Slider", ValueChanged}));
    // Ends far outside the slider, where the position is held at the end of its range.
    gui.Drag(gui.PointOf("Slider"), gui.PointOf("Slider", 3, 9));
    EXPECT_EQ(Widget("Slider").GetScrollPos(), 100);
    gui.MoveTo(gui.PointOf("Slider"));
    EXPECT_EQ(Widget("Slider").GetScrollPos(), 100) << "released";
    g_GUIManager.SetScrollPosByName("Slider", -5);
    EXPECT_EQ(Widget("Slider").GetScrollPos(), 0);
}

TEST_F(Widgets, ScrollBarStepsSilentlyAndAddsUpASlowDrag)
{
    // The arrow at the end moves the bar by one step without a command, while the drag below
    // reports ValueChanged.
    gui.Click(gui.PointOf("Down", 0.5f, 0.95f));
    EXPECT_EQ(Widget("Down").GetScrollPos(), 1);
    EXPECT_EQ(gui.TakeCommands(), Commands());

    const Vec2 start = gui.PointOf("Across");
    gui.MoveTo(start);
    gui.SetButton(TInput::kLeftButton, true);
    EXPECT_EQ(Widget("Across").GetScrollPos(), 0) << "the thumb does not jump";
    // Each move is half a pixel of the layout; 41 of them add up to 20.5, and the position to 20.
    // If every move were rounded down by itself, the bar would never leave 0.
    for (int i = 1; i <= 41; ++i)
        gui.MoveTo(start + Vec2{GuiX(0.5f * float(i)), 0});
    EXPECT_TRUE(g_GUIManager.WasCommand("Across", ValueChanged));
    EXPECT_EQ(Widget("Across").GetScrollPos(), 20);
    gui.SetButton(TInput::kLeftButton, false);
}

TEST_F(Widgets, ListSelectsByMouseAndWheelAndReportsChanges)
{
    Base_Widget& list = Widget("List");
    Base_Widget& bar = *list.GetChild(0);
    gui.Click("List");
    EXPECT_EQ(list.GetSelected(), -1);
    AddItems("List", 2);
    gui.Click(gui.PointOfRow("List", 3));
    gui.Wheel(-1);
    EXPECT_EQ(list.GetSelected(), 1);
    gui.Wheel(1);
    EXPECT_EQ(list.GetSelected(), 0);
    // The selection went from none to 1 and then to 0, which makes two changes.
    EXPECT_EQ(gui.TakeCommands(), Commands(2, {"List", SelectionChanged}));
    EXPECT_FALSE(bar.IsVisible());

    AddItems("List", 8);
    // Each click on the lower arrow scrolls the ten items by one, so after three of them row 1
    // shows item 4.
    for (int i = 0; i < 3; ++i)
        gui.Click(gui.PointOf("List", 0.95f, 0.92f));
    gui.Click(gui.PointOfRow("List", 1));
    EXPECT_EQ(list.GetSelected(), 4);

    list.ClearItems();
    list.AddItem(std::string(300, 'x'));
    EXPECT_EQ(bar.GetScrollPos(), 0) << "or the item would be scrolled out of reach";
    EXPECT_EQ(list.GetItemText(0).size(), 127u);
    // An index past the last item gives an empty text.
    EXPECT_EQ(list.GetItemText(1), "");
}

TEST_F(Widgets, ComboTakesTheRowUnderThePointerAndReportsOnClosing)
{
    AddItems("Combo", 9);
    const float closedHeight = Widget("Combo").GetHeight();
    for (const int item : {0, 3, 8}) {
        gui.Choose("Combo", item);
        EXPECT_EQ(Widget("Combo").GetSelected(), item);
        EXPECT_EQ(gui.TakeCommands(), (Commands{{"Combo", ItemChosen}}));
    }

    gui.Click("Combo");
    // Starts on the scroll bar of the open list and ends far above it: the position stops at 0 and
    // the list stays open.
    gui.Drag(gui.PointOf("Combo", 0.95f, 0.6f), gui.PointOf("Combo", 0.95f, -1));
    EXPECT_EQ(Widget("Combo").GetChild(0)->GetScrollPos(), 0);
    gui.Click("Push");
    EXPECT_EQ(gui.TakeCommands(), Commands()) << "that click only closed the list";
    EXPECT_FLOAT_EQ(Widget("Combo").GetHeight(), closedHeight);
    EXPECT_FALSE(g_GUIManager.GetModalChild());
}

TEST_F(Widgets, TabsScrollAndShowOnePage)
{
    const std::string pages = "abcde";
    // Pages are named by single letters. This keeps the letters whose page is visible, so a result
    // of one letter means that just one page shows.
    const auto shown = [&] {
        std::string names = pages;
        std::erase_if(names, [](char page) { return !g_GUIManager.IsVisibleByName({&page, 1}); });
        return names;
    };
    // There is no tab yet, so this click has nothing to choose.
    gui.Click(gui.PointOf("Tabs", 0.5f, 0.2f));
    for (const char& page : pages)
        g_GUIManager.AddTabSheet("Tabs", {&page, 1});
    gui.Click(gui.PointOf("Tabs", 0.9f, 0.2f));
    EXPECT_EQ(shown(), "e") << "an empty place means the last page";

    // Narrowed so that the five tabs no longer fit and the strip has to scroll.
    Widget("Tabs").SetWidth(GuiX(250));
    gui.OpenTab("c");
    EXPECT_EQ(shown(), "c");
    // More clicks on the arrow than there are tabs. They scroll the strip without changing the
    // page, and it stops with d and e in view, so the first tab is then d.
    for (int i = 0; i < 9; ++i)
        gui.Click(gui.PointOf("Tabs", 0.98f, 0.2f));
    EXPECT_EQ(shown(), "c");
    gui.Click(gui.PointOf("Tabs", 0.1f, 0.2f));
    EXPECT_EQ(shown(), "d") << "the strip stops with its last two tabs";
}

TEST_F(Widgets, CollapsedAndHiddenRolloutsMakeRoom)
{
    // Where Last begins, in pixels of the 768-pixel layout; it moves up when the rollouts above it
    // take less room.
    const auto top = [&] { return gui.PointOf("Last", 0, 0).y * 768; };
    const float expanded = top();
    gui.Click("First");
    EXPECT_NEAR(top(), expanded - (145 - 20), 0.01f);
    gui.Click("First");
    // This close to the corner a click does not collapse the rollout.
    gui.Click(gui.PointOf("First", 0.01f, 0.05f));
    EXPECT_NEAR(top(), expanded, 0.01f);
    Widget("Middle").Hide();
    // A hidden rollout leaves no hole: those below it move up.
    EXPECT_NEAR(top(), expanded - 55 - 3.75f, 0.01f);
}

} // namespace
