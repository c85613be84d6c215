// Keyboard and mouse of the editors. Keys are DirectInput scan codes: engine/system/key_codes.h names them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>

struct HWND__; // NOLINT(bugprone-reserved-identifier): what HWND points to, without the Windows headers

struct TKeyEvent {
    uint8_t key = 0;
    bool down = false;
};

/// Everything that is known about the input of one frame.
struct TInputSnapshot {
    static constexpr int kMaxEvents = 16;

    std::array<bool, 256> keysDown{};
    /// The first `eventCount` are this frame's, oldest first.
    std::array<TKeyEvent, kMaxEvents> events{};
    int eventCount = 0;
    bool capsLock = false;

    /// Movement since the last frame; a notch of the wheel is 120.
    float mouseDX = 0, mouseDY = 0, wheel = 0;
    /// Left, right, middle and a fourth.
    std::array<bool, 4> buttons{};
    /// When the mouse was read, in milliseconds of timeGetTime.
    uint32_t time = 0;
};

/// The course of a press of one mouse button, as one frame sees it.
enum class PressPhase {
    None,     ///< no press, or one that belongs to another
    Began,    ///< went down in the window during this frame
    Held,     ///< is down since an earlier frame
    Released, ///< came up during this frame, at the end of its whole course
    Ended,    ///< was taken away during this frame before its release: its owner lets go and does nothing
};

enum class KeyMode {
    Pressed = 1, ///< went down during this frame
    Held = 2,    ///< is down now
};

/// Reads DirectInput into a snapshot once a frame; every query answers from that. Before Init and after
/// Release nothing is pressed. Main thread only.
///
/// A press of a mouse button has one owner, which alone sees its course. It begins only at a button's
/// message in the client area of the window while that is the active one and not minimized, never from a
/// click on its caption, its frame or another window, nor from one that went down in a dialog. Whoever
/// first claims it in the frame of its beginning owns it until its release. EndPresses takes every press
/// away from its owner, which sees it end; the button then counts as up until it goes down again.
class TInput {
public:
    static constexpr int kLeftButton = 0, kRightButton = 1, kMiddleButton = 2;
    static constexpr int kPressButtons = 3;

    TInput();
    ~TInput();

    /// On failure the user is told which step failed.
    bool Init(HWND__* window, bool exclusiveMouse);
    void Release();
    /// Acquiring also drops the key events that have not been polled.
    void AcquireKeyboard(bool acquire);
    void AcquireMouse(bool acquire);

    /// Each fills its half of the snapshot; without its device it does nothing.
    void PollKeyboard();
    void PollMouse();

    const TInputSnapshot& Snapshot() const { return snapshot_; }
    /// Input from a source other than the devices. Its buttons begin, hold and release presses as if polled.
    void SetSnapshot(const TInputSnapshot& snapshot);

    /// A button message of `window`: WM_LBUTTONDOWN and the others of the left, right and middle buttons.
    /// Until the next poll they stand for the state of those buttons; a press that came and went since
    /// the last poll is seen for one frame.
    void TakeButtonMessage(HWND__* window, unsigned message);
    /// Ends every press that is under way, as when the window loses the activation or is minimized, a modal
    /// window opens, or the mouse comes to stand for something else.
    void EndPresses();

    float MouseDX() const { return snapshot_.mouseDX; }
    float MouseDY() const { return snapshot_.mouseDY; }
    float MouseWheel() const { return snapshot_.wheel; }
    /// The course of the button's press in this frame, whoever owns it.
    PressPhase Press(int button) const;
    /// Makes `owner` the owner of a press that has begun in this frame and has none yet. Whether `owner`
    /// owns the button's press now.
    bool ClaimPress(int button, const void* owner);
    /// The course of the press as `owner` sees it: None unless the press is its own.
    PressPhase PressOf(int button, const void* owner) const;
    /// Whether `owner` has a press of that button that is down now.
    bool HoldsPress(int button, const void* owner) const;
    /// Whether some press is down now, whoever owns it.
    bool AnyPressHeld() const;

    bool Key(int key, KeyMode mode) const;
    bool KeyPressed(int key) const { return Key(key, KeyMode::Pressed); }
    bool KeyHeld(int key) const { return Key(key, KeyMode::Held); }

    std::span<const TKeyEvent> KeyEvents() const;
    /// The character that one of this frame's events types on a US keyboard, with Shift as it was at that
    /// moment; nothing for a release or a key without a character.
    std::optional<char> KeyToChar(size_t event = 0) const;
    /// Whether `key` was down when one of this frame's events happened.
    bool KeyHeldAt(int key, size_t event) const;

private:
    struct TDevices;
    struct TPress {
        PressPhase phase = PressPhase::None;
        const void* owner = nullptr;
        /// Taken away, and seen so from then on in this frame; it ends at the next step.
        bool ending = false;
        /// Ended while down: the button counts as up until it is released.
        bool waitsForRelease = false;
        /// What the messages since the last poll say: down now, and whether a press began meanwhile.
        bool downByMessage = false, wentDown = false;
    };

    /// Moves every press one frame on, from the snapshot's buttons.
    void StepPresses();

    std::unique_ptr<TDevices> devices_;
    TInputSnapshot snapshot_;
    std::array<TPress, kPressButtons> presses_{};
};

extern TInput g_Input;
