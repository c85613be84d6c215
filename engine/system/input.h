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

enum class KeyMode {
    Pressed = 1, ///< went down during this frame
    Held = 2,    ///< is down now
};

/// Reads DirectInput into a snapshot once a frame; every query answers from that. Before Init and after
/// Release nothing is pressed. Main thread only.
class TInput {
public:
    static constexpr int kLeftButton = 0, kRightButton = 1, kMiddleButton = 2;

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
    /// Input from a source other than the devices.
    void SetSnapshot(const TInputSnapshot& snapshot) { snapshot_ = snapshot; }

    float MouseDX() const { return snapshot_.mouseDX; }
    float MouseDY() const { return snapshot_.mouseDY; }
    float MouseWheel() const { return snapshot_.wheel; }
    /// The left and the right button as the messages that the window's thread has taken say, the others as
    /// the device does.
    bool MouseButton(int button) const;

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

    std::unique_ptr<TDevices> devices_;
    TInputSnapshot snapshot_;
};

extern TInput g_Input;
