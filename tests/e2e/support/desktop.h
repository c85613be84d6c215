// Seeing the screen and using the keyboard and the mouse, as a person would.
#pragma once

#include "content/bake/kit/image.h"
#include "tests/e2e/support/wait.h"

/// What the X server shows now. A full-screen mode smaller than the screen lies at its top-left corner.
TImage CaptureScreen();
/// The part of the screen where the window's client area is.
TImage CaptureClient(HWND window);
/// The same with the window's frame.
TImage CaptureWindow(HWND window);

/// A program that polls the devices sees a key or button only when it is held for a few of its frames.
inline constexpr int kHoldMilliseconds = 200;

/// `key` is a VK_ value or a capital letter.
void SetKey(int key, bool down);
void PressKey(int key, int holdMilliseconds = kHoldMilliseconds);
void TypeText(std::string_view text, int holdMilliseconds = kHoldMilliseconds);

enum class PointerButton { Left, Right, Middle };

void SetButton(PointerButton button, bool down);
/// Where the pointer is.
void Click(PointerButton button = PointerButton::Left, int holdMilliseconds = kHoldMilliseconds);
/// To a pixel of the screen.
void MovePointerTo(int x, int y);
/// Moves the pointer there until the system says it rests there: a late report from the X server can put it
/// back where it was before. False when it never stays.
[[nodiscard]] bool PlacePointerAt(POINT screen);
void MovePointerBy(int dx, int dy);
/// Clicks a dialog's control, which must be visible and enabled.
void ClickControl(HWND dialog, int id);

/// Also of a control in another program.
std::string WindowText(HWND window);

/// Sends a message to a window of another program and gives its answer. A program that gives none within the
/// patience fails the test, which keeps a picture of the screen as "unanswered.png", ends that program and
/// goes on: a hung program is a failure to see, not a test that never ends.
LRESULT SendAndWait(HWND window, UINT message, WPARAM wParam = 0, LPARAM lParam = 0);
