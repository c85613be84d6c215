/*
 * Tests input at three depths. Key translation is checked on snapshots made by hand, real mouse
 * and key events are sent through the system, and button messages are fed in directly between
 * polls. Real events arrive at some later time, so that test runs frames until the effect shows,
 * while the fed messages let the last test count polls exactly. The RealInput tests share the
 * global g_Input: each initialises it, and the fixture releases it.
 */
#include "tests/gui/showcase.h"

#include <vector>

namespace {

TEST(KeyToChar, AppliesShiftAndCapsLock)
{
    // Caps Lock turns only letters round, and Shift turns them back: P with both gives p. The
    // digit 0 ignores Caps Lock, the numpad's 0 ignores Shift, and F1 types nothing.
    const struct {
        uint8_t key;
        bool shift, capsLock;
        std::optional<char> typed;
    } cases[] = {
        {DIK_A, false, false, 'a'},      {DIK_A, true, false, 'A'},        {DIK_M, false, true, 'M'},
        {DIK_P, true, true, 'p'},        {DIK_2, true, false, '"'},        {DIK_0, false, true, '0'},
        {DIK_NUMPAD0, true, false, '0'}, {DIK_ADD, false, false, '+'},     {DIK_GRAVE, true, true, '~'},
        {DIK_SLASH, true, false, '?'},   {DIK_RBRACKET, false, true, ']'}, {DIK_F1, false, false, {}},
    };
    TInput input;
    for (const auto& [key, shift, capsLock, typed] : cases) {
        // The key goes down and up within one frame, so it counts as pressed though keysDown never
        // shows it held. Event 0 is the press, event 1 the release.
        TInputSnapshot frame = {
            .events = {{{key, true}, {key, false}}}, .eventCount = 2, .capsLock = capsLock};
        frame.keysDown[DIK_RSHIFT] = shift;
        input.SetSnapshot(frame);
        EXPECT_EQ(input.KeyToChar(), typed) << int(key);
        EXPECT_FALSE(input.KeyToChar(1)) << "a release";
        EXPECT_TRUE(input.KeyPressed(key) && !input.KeyHeld(key));
    }
}

/// System input, read back through DirectInput.
class RealInput : public TShowcaseTest {
protected:
    // Also runs after a test that has already released the input, so releasing twice must work.
    void TearDown() override { g_Input.Release(); }

    /// Runs frames, with the cursor on `widget`, until `done`.
    static bool Await(std::string_view widget, const std::function<bool()>& done)
    {
        // Gives up after a minute. The unsigned difference stays right even when the tick count
        // wraps to 0.
        for (const DWORD start = GetTickCount(); GetTickCount() - start < 60'000;) {
            RunFrame([] {});
            g_Input.PollMouse();
            g_Input.PollKeyboard();
            g_GUIManager.ProcessMouse(TGuiDriver::PointOf(widget));
            g_GUIManager.ProcessKeyboard();
            // Asked last, so that `done` sees a frame which the GUI has already processed.
            if (done())
                return true;
        }
        return false;
    }

    static void SendKey(BYTE virtualKey, BYTE scanCode, bool down)
    {
        keybd_event(virtualKey, scanCode, down ? 0 : KEYEVENTF_KEYUP, 0);
    }
};

TEST_F(RealInput, ClicksTypesAndTurnsTheWheel)
{
    ASSERT_TRUE(g_Input.Init(Window(), false));
    g_GUIManager.SetTextByName("Edit", "");
    // Places the system's cursor for the real click; the GUI is told a position on the widget by
    // Await instead.
    SetCursorPos(kWidth / 2, kHeight / 2);

    mouse_event(MOUSEEVENTF_LEFTDOWN, 0, 0, 0, 0);
    ASSERT_TRUE(Await("Edit", [] { return Widget("Edit").IsFocused(); }));
    mouse_event(MOUSEEVENTF_LEFTUP, 0, 0, 0, 0);
    // The release has to be through before typing starts. Each wait here keeps an event from
    // overtaking the effect of the one before.
    ASSERT_TRUE(Await("Edit", [] { return g_Input.Press(TInput::kLeftButton) == PressPhase::None; }));

    SendKey(VK_LSHIFT, DIK_LSHIFT, true);
    SendKey('O', DIK_O, true);
    SendKey('O', DIK_O, false);
    SendKey(VK_LSHIFT, DIK_LSHIFT, false);
    SendKey('K', DIK_K, true);
    // K stays down until a frame finds it held but no longer newly pressed. By then its press has
    // reached the edit box, and a box that typed on held keys would show a second k.
    ASSERT_TRUE(Await("Edit", [] { return g_Input.KeyHeld(DIK_K) && !g_Input.KeyPressed(DIK_K); }));
    SendKey('K', DIK_K, false);
    EXPECT_EQ(Widget("Edit").GetText(), "Ok");

    mouse_event(MOUSEEVENTF_WHEEL, 0, 0, WHEEL_DELTA, 0);
    EXPECT_TRUE(Await("Edit", [] { return g_Input.MouseWheel() == WHEEL_DELTA; }));

    // The wheel has just reported a turn, which must not linger once the devices are gone.
    g_Input.Release();
    g_Input.PollMouse();
    EXPECT_EQ(g_Input.MouseWheel(), 0);
}

// The window's messages between two polls, and the phase that the poll after them gives.
TEST_F(RealInput, EachPollSeesThePressAsTheMessagesLeftIt)
{
    ASSERT_TRUE(g_Input.Init(Window(), false));
    SetActiveWindow(Window());
    ASSERT_EQ(GetActiveWindow(), Window());
    using enum PressPhase;
    struct TFrame {
        std::vector<UINT> messages;
        PressPhase phase;
    };
    // The third case is the quick click: both messages come before a single poll, which must still
    // give Began and leave Released to the next, so that the click is not lost.
    const struct {
        const char* what;
        std::vector<TFrame> frames;
    } cases[] = {
        {"held over frames", {{{WM_LBUTTONDOWN}, Began}, {{}, Held}, {{WM_LBUTTONUP}, Released}, {{}, None}}},
        {"released in the frame after its beginning",
         {{{WM_LBUTTONDOWN}, Began}, {{WM_LBUTTONUP}, Released}, {{}, None}}},
        {"down and up between two polls",
         {{{WM_LBUTTONDOWN, WM_LBUTTONUP}, Began}, {{}, Released}, {{}, None}}},
        {"pressed again at once",
         {{{WM_LBUTTONDOWN}, Began},
          {{WM_LBUTTONUP}, Released},
          {{WM_LBUTTONDOWN}, Began},
          {{WM_LBUTTONUP}, Released}}},
    };
    for (const auto& [what, frames] : cases) {
        for (size_t frame = 0; frame < frames.size(); ++frame) {
            for (const UINT message : frames[frame].messages)
                g_Input.TakeButtonMessage(Window(), message);
            g_Input.PollMouse();
            EXPECT_EQ(g_Input.Press(TInput::kLeftButton), frames[frame].phase) << what << ", frame " << frame;
        }
        // Brings the button back to None for the next case, even if this one failed midway: the
        // message ends a press, and two polls let the remaining phases run out.
        g_Input.TakeButtonMessage(Window(), WM_LBUTTONUP);
        g_Input.PollMouse();
        g_Input.PollMouse();
    }
}

} // namespace
