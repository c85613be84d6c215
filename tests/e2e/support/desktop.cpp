/*
 * Lets tests see the desktop and act on it: pictures come from a framebuffer file, and input goes
 * out as simulated keys and pointer moves or as messages to a window. The capture functions differ
 * only in the rectangle they ask for and share one reader, which loads the file afresh on each
 * call. Messages that need an answer go through SendAndWait, so a hung program cannot block a test
 * forever.
 */
#include "tests/e2e/support/desktop.h"

#include <algorithm>

#include "engine/base/bytes.h"
#include "engine/formats/byte_reader.h"

#include <array>
#include <cstdlib>
#include <gtest/gtest.h>

namespace {

/// The fields of an XWD header that matter here, by their place among its 25 big-endian words.
enum XwdField {
    kHeaderSize = 0,
    kWidth = 4,
    kHeight = 5,
    kBytesPerLine = 12,
    kColorCount = 19,
    kFieldCount = 25
};
// Size of one colour map entry; the map lies between the header and the pixels.
constexpr size_t kXwdColorSize = 12;

/// Black where `area` leaves the screen; the whole screen without one.
TImage Capture(std::optional<RECT> area)
{
    const char* path = std::getenv("VEIL_FRAMEBUFFER");
    // Wine maps Z: to the root of the host's files, so /tmp/screen becomes Z:/tmp/screen.
    const Bytes file = ReadFileBytes(std::string("Z:") + (path ? path : "")).value_or(Bytes());
    auto header = TByteReader(file).Read<std::array<uint32_t, kFieldCount>>();
    // The words are stored with the high byte first, the reverse of x86: 00 00 00 64 is read as
    // 0x64000000 and swapped to 100.
    for (uint32_t& field : header)
        field = __builtin_bswap32(field);
    // A header of 160 bytes with 256 colours would put the first pixel at 160 + 256 * 12 = 3232.
    const size_t start = header[kHeaderSize] + header[kColorCount] * kXwdColorSize;
    if (file.empty() || start + size_t{header[kHeight]} * header[kBytesPerLine] > file.size()) {
        ADD_FAILURE() << "no screen to read: run the test through scripts/run-windows-test";
        return TImage(1, 1);
    }

    const RECT screen{0, 0, LONG(header[kWidth]), LONG(header[kHeight])};
    const RECT wanted = area.value_or(screen);
    // At least one pixel each way, even for an empty rectangle.
    TImage image(std::max(1L, wanted.right - wanted.left), std::max(1L, wanted.bottom - wanted.top),
                 {0, 0, 0, 1});
    RECT visible{};
    // Without an overlap this leaves an empty rectangle, so the loop does not run and the picture
    // stays black.
    IntersectRect(&visible, &wanted, &screen);
    for (LONG y = visible.top; y < visible.bottom; ++y) {
        // Rows are found through the stored line length, which may exceed width times 4. A pixel
        // takes four bytes, blue first.
        const uint8_t* bgr = &file[start + size_t(y) * header[kBytesPerLine] + size_t(visible.left) * 4];
        // For an area that starts at x = -10 the first visible column is 0 and lands in column 10
        // of the picture.
        Vec4* pixel = &image.At(visible.left - wanted.left, y - wanted.top);
        for (LONG x = visible.left; x < visible.right; ++x, bgr += 4)
            *pixel++ = {bgr[2] / 255.0f, bgr[1] / 255.0f, bgr[0] / 255.0f, 1};
    }
    return image;
}

bool IsExtendedKey(int key)
{
    // These keys share scan codes with others, such as the arrows with the number pad; the
    // extended flag tells them apart.
    return (key >= VK_PRIOR && key <= VK_DOWN) || key == VK_INSERT || key == VK_DELETE ||
           key == VK_RCONTROL || key == VK_RMENU || key == VK_DIVIDE;
}

} // namespace

TImage CaptureScreen()
{
    return Capture(std::nullopt);
}

TImage CaptureClient(HWND window)
{
    RECT area{};
    GetClientRect(window, &area);
    // A RECT is passed as its two corner points, which are moved from client to screen coordinates
    // together.
    MapWindowPoints(window, nullptr, reinterpret_cast<POINT*>(&area), 2);
    return Capture(area);
}

TImage CaptureWindow(HWND window)
{
    RECT area{};
    GetWindowRect(window, &area);
    return Capture(area);
}

void SetKey(int key, bool down)
{
    const DWORD flags = (down ? 0 : KEYEVENTF_KEYUP) | (IsExtendedKey(key) ? KEYEVENTF_EXTENDEDKEY : 0);
    keybd_event(BYTE(key), BYTE(MapVirtualKeyA(UINT(key), MAPVK_VK_TO_VSC)), flags, 0);
}

void PressKey(int key, int holdMilliseconds)
{
    // The pause also follows the release, which keeps successive presses apart.
    for (const bool down : {true, false}) {
        SetKey(key, down);
        Pause(holdMilliseconds);
    }
}

void TypeText(std::string_view text, int holdMilliseconds)
{
    for (const char character : text) {
        // The low byte is the key and bit 0x100 means shift: on a US layout A gives 0x141, which
        // is shift with key 0x41.
        const SHORT key = VkKeyScanA(character);
        const bool shifted = key & 0x100;
        if (shifted)
            SetKey(VK_LSHIFT, true);
        PressKey(key & 0xFF, holdMilliseconds);
        if (shifted)
            SetKey(VK_LSHIFT, false);
    }
}

void SetButton(PointerButton button, bool down)
{
    constexpr DWORD kEvents[][2] = {{MOUSEEVENTF_LEFTUP, MOUSEEVENTF_LEFTDOWN},
                                    {MOUSEEVENTF_RIGHTUP, MOUSEEVENTF_RIGHTDOWN},
                                    {MOUSEEVENTF_MIDDLEUP, MOUSEEVENTF_MIDDLEDOWN}};
    // The rows must follow the order of PointerButton; down picks the column, 0 for release and 1
    // for press.
    mouse_event(kEvents[int(button)][down], 0, 0, 0, 0);
}

void Click(PointerButton button, int holdMilliseconds)
{
    for (const bool down : {true, false}) {
        SetButton(button, down);
        Pause(holdMilliseconds);
    }
}

void MovePointerTo(int x, int y)
{
    SetCursorPos(x, y);
}

bool PlacePointerAt(POINT screen)
{
    const auto there = [&] {
        POINT pointer;
        return GetCursorPos(&pointer) && pointer.x == screen.x && pointer.y == screen.y;
    };
    // Twice in a row, a poll apart: once is no proof that a late report is not still on its way.
    int seen = 0;
    return WaitUntil([&] {
        seen = there() ? seen + 1 : 0;
        if (seen == 0)
            MovePointerTo(screen.x, screen.y);
        return seen >= 2;
    });
}

void MovePointerBy(int dx, int dy)
{
    mouse_event(MOUSEEVENTF_MOVE, DWORD(dx), DWORD(dy), 0, 0);
}

void ClickControl(HWND dialog, int id)
{
    const HWND control = GetDlgItem(dialog, id);
    ASSERT_TRUE(IsWindowVisible(control) && IsWindowEnabled(control)) << "control " << id;
    // Posted: a late report from the X server can move the real pointer between the press and the release.
    PostMessageA(control, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(4, 4));
    PostMessageA(control, WM_LBUTTONUP, 0, MAKELPARAM(4, 4));
}

std::string WindowText(HWND window)
{
    // One more than the length, for the closing zero. A failed send counts as length 0 and ends in
    // an empty text.
    std::string text(size_t(std::max<LRESULT>(SendAndWait(window, WM_GETTEXTLENGTH), 0)) + 1, '\0');
    const LRESULT length =
        SendAndWait(window, WM_GETTEXT, text.size(), reinterpret_cast<LPARAM>(text.data()));
    // The text may change between the two messages, so the length is capped at what the buffer
    // holds without its zero.
    text.resize(std::min(size_t(std::max<LRESULT>(length, 0)), text.size() - 1));
    return text;
}

LRESULT SendAndWait(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    DWORD_PTR answer = 0;
    // A result of 0 can be the window's own answer or a failure. Failures other than a time-out,
    // such as a window that no longer exists, are not reported.
    if (SendMessageTimeoutA(window, message, wParam, lParam, SMTO_NORMAL, kPatienceSeconds * 1000, &answer))
        return LRESULT(answer);
    if (const DWORD error = GetLastError(); error == ERROR_TIMEOUT) {
        ADD_FAILURE() << "window " << window << " answered no message " << message << " in "
                      << kPatienceSeconds << " s: its program is ended, see unanswered.png";
        (void)WriteFileBytes("unanswered.png", EncodePng(CaptureScreen()));
        // Every later wait of the test would wait as long again.
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        // Waits up to ten seconds for the program to be gone, since termination is only requested
        // by the call before.
        if (const HANDLE program = OpenProcess(PROCESS_TERMINATE | SYNCHRONIZE, FALSE, owner)) {
            TerminateProcess(program, 1);
            WaitForSingleObject(program, 10'000);
            CloseHandle(program);
        }
    }
    return 0;
}
