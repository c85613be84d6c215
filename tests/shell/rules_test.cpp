/*
 * Checks the parts of the shell that need no window: reading the command line, deciding which
 * messages end the show, timing frames and laying out the clock. Most tests are tables of input
 * and expected result, and the row is printed on failure. Exit rules and the frame clock keep
 * state between calls, so their tests either start with a fresh object or depend on the order of
 * the calls.
 */
#include "shell/exit_rules.h"
#include "shell/frame_clock.h"
#include "shell/glyph_row.h"

#include <gtest/gtest.h>

TEST(CommandLine, GivesTheModeAndTheParentWindow)
{
    // Without a switch the mode is configuration, and an unknown letter means full screen. An
    // unclosed quote swallows the rest of the line, /s included. An unquoted path breaks at its
    // space, so the "-o" of "night-owl" in the second word is read as an unknown switch. In "x x-t
    // /s" the "-t" comes first and wins.
    const struct {
        const char* line;
        SaverMode mode;
        uintptr_t parent = 0;
    } cases[] = {
        {"", ModeConfig},
        {"night-owl.scr", ModeConfig},
        {"\"C:\\My Savers\\night-owl.scr\"", ModeConfig},
        {"\"never closed /s", ModeConfig},
        {"x /c:5678", ModeConfig, 5678},
        {"\"C:\\My Savers\\x.scr\" /S", ModeFullScreen},
        {"x /x 12", ModeFullScreen},
        {"x /", ModeFullScreen},
        {"C:\\My Savers\\night-owl.scr", ModeFullScreen},
        {"x /p 1234", ModePreview, 1234},
        {"x -P1234", ModePreview, 1234},
        {"x /p:4000000000", ModePreview, 4000000000},
        {"x /p", ModePreview},
        {"x /a 42", ModeChangePassword, 42},
        {"x x-t /s", ModeTestWindow},
    };
    for (const auto& [line, mode, parent] : cases) {
        // 4000000000 is more than a signed 32-bit number holds, so the handle has to be read as
        // unsigned.
        const TSaverCommand command = ParseSaverCommand(line);
        EXPECT_EQ(command.mode, mode) << line;
        EXPECT_EQ(reinterpret_cast<uintptr_t>(command.parent), parent) << line;
    }
}

TEST(ExitRules, DependOnTheMode)
{
    const struct {
        UINT message;
        WPARAM wParam;
        bool fullScreen, preview, testWindow;
    } cases[] = {
        {WM_KEYDOWN, VK_SPACE, true, true, true},
        {WM_KEYDOWN, 'A', true, true, false},
        {WM_SYSKEYDOWN, VK_F10, false, false, false},
        {WM_MBUTTONDOWN, 0, true, true, false},
        {WM_ACTIVATEAPP, FALSE, true, true, false},
        {WM_ACTIVATEAPP, TRUE, false, false, false},
        {WM_SYSCOMMAND, SC_SCREENSAVE, true, false, false},
        {WM_SYSCOMMAND, SC_MONITORPOWER, false, false, false},
        {WM_POWERBROADCAST, PBT_APMSUSPEND, true, true, true},
    };
    for (const auto& rule : cases) {
        const auto exits = [&](SaverMode mode) {
            // A new object for each message, so that nothing counted for one mode affects another.
            TExitRules rules;
            rules.Mode = mode;
            return rules.AsksToExit(rule.message, rule.wParam);
        };
        EXPECT_EQ(std::tuple(exits(ModeFullScreen), exits(ModePreview), exits(ModeTestWindow)),
                  std::tuple(rule.fullScreen, rule.preview, rule.testWindow))
            << rule.message << " " << rule.wParam;
    }
}

TEST(ExitRules, The66thMouseMoveEndsTheShowWhenThatIsSwitchedOn)
{
    const auto fatalMove = [](SaverMode mode, bool switchedOn) {
        TExitRules rules;
        rules.Mode = mode;
        rules.ExitOnMouseMove = switchedOn;
        for (int move = 1; move < 200; ++move)
            if (rules.AsksToExit(WM_MOUSEMOVE, 0))
                return move;
        // 0 means that none of the 199 moves asked to exit.
        return 0;
    };
    EXPECT_EQ(fatalMove(ModeFullScreen, true), 66);
    EXPECT_EQ(fatalMove(ModeTestWindow, true), 66);
    EXPECT_EQ(fatalMove(ModePreview, true), 0);
    EXPECT_EQ(fatalMove(ModeFullScreen, false), 0);
}

TEST(FrameClock, KeepsMillisecondsAcrossTheTimersWrap)
{
    TFrameClock clock;
    clock.Restart(0xFFFFFFF0);
    EXPECT_FLOAT_EQ(clock.Step(0xFFFFFFF1), 0.001f);
    // The timer wraps between the calls: from 0xFFFFFFF1 to 0 are 15 ms and 5 more make 20, which
    // unsigned subtraction gives.
    EXPECT_FLOAT_EQ(clock.Step(5), 0.020f);
    // Time that runs backwards counts as 0, but 3 becomes the new start, so the next step is
    // exactly 3600000 ms.
    EXPECT_FLOAT_EQ(clock.Step(3), 0);
    EXPECT_FLOAT_EQ(clock.Step(3600003), 3600);

    EXPECT_EQ(clock.FrameRate(), 0);
    clock.EndSecond();
    // The four steps above, the one of no length included. Each EndSecond starts the count again.
    EXPECT_EQ(clock.FrameRate(), 4);
    clock.EndSecond();
    EXPECT_EQ(clock.FrameRate(), 0);
}

TEST(GlyphRow, ShowsTheClockInBothStyles)
{
    // Midnight and noon both read 12, and an hour of one digit gets a leading space, so the row is
    // always ten glyphs long.
    const std::pair<int, const char*> hours[] = {{0, "12:05:09AM"},  {9, " 9:05:09AM"},  {10, "10:05:09AM"},
                                                 {12, "12:05:09PM"}, {13, " 1:05:09PM"}, {23, "11:05:09PM"}};
    for (const auto& [hour, text] : hours)
        EXPECT_STREQ(ClockRow(hour, 5, 9, false).text.data(), text);
    EXPECT_STREQ(ClockRow(7, 8, 9, true).text.data(), "07:08:09");
    // Both styles end at the same right edge, so the longer row starts two glyphs further left.
    EXPECT_FLOAT_EQ(ClockRow(7, 8, 9, false).origin.x + 10 * kGlyphSize.x,
                    ClockRow(7, 8, 9, true).origin.x + 8 * kGlyphSize.x);
}
