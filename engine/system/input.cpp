#include "engine/system/input.h"

#include "engine/base/com_ptr.h"
#include "engine/system/key_codes.h"
#include "engine/system/modal.h"

#include <algorithm>
#include <string_view>

TInput g_Input;

namespace {

constexpr uint8_t kDownBit = 0x80;

/// Keys with consecutive scan codes, and what they type without and with Shift.
struct TKeyRun {
    int firstKey;
    std::string_view plain, shifted;
};

constexpr TKeyRun g_KeyCharTable[] = {
    {DIK_NUMPAD7, "789-456+1230.", "789-456+1230."},
    {DIK_MULTIPLY, "*", "*"},
    {DIK_DIVIDE, "/", "/"},
    {DIK_1, "1234567890-=", "!\"#$%^&*()_+"},
    {DIK_Q, "qwertyuiop[]", "QWERTYUIOP{}"},
    {DIK_A, "asdfghjkl;'`", "ASDFGHJKL:\"~"},
    {DIK_BACKSLASH, "\\zxcvbnm,./", "|ZXCVBNM<>?"},
    {DIK_SPACE, " ", " "},
};

/// Reads once more after taking back a device that another window had.
template <class Read>
bool ReadDevice(IDirectInputDevice8A& device, Read read)
{
    HRESULT result = read();
    if (result == DIERR_INPUTLOST || result == DIERR_NOTACQUIRED) {
        device.Acquire();
        result = read();
    }
    return SUCCEEDED(result);
}

/// DirectInput names a property by a reference to the address 1, which a checked build would trap.
[[gnu::no_sanitize("alignment")]] HRESULT SetBufferSize(IDirectInputDevice8A& device, DWORD events)
{
    const DIPROPDWORD property = {{sizeof(DIPROPDWORD), sizeof(DIPROPHEADER), 0, DIPH_DEVICE}, events};
    return device.SetProperty(DIPROP_BUFFERSIZE, &property.diph);
}

void Acquire(IDirectInputDevice8A* device, bool acquire)
{
    if (device)
        acquire ? device->Acquire() : device->Unacquire();
}

} // namespace

struct TInput::TDevices {
    ComPtr<IDirectInput8A> directInput;
    ComPtr<IDirectInputDevice8A> keyboard, mouse;

    /// Null, or the text of the step that failed.
    const char* Create(HWND window, bool exclusiveMouse);
};

const char* TInput::TDevices::Create(HWND window, bool exclusiveMouse)
{
    const auto instance = reinterpret_cast<HINSTANCE>(GetWindowLongPtrA(window, GWLP_HINSTANCE));
    if (FAILED(DirectInput8Create(instance, DIRECTINPUT_VERSION, IID_IDirectInput8A,
                                  reinterpret_cast<void**>(directInput.Put()), nullptr)))
        return "DirectInput Create error";

    if (FAILED(directInput->CreateDevice(GUID_SysKeyboard, keyboard.Put(), nullptr)))
        return "CreateDevice error";
    if (FAILED(keyboard->SetCooperativeLevel(window, DISCL_NONEXCLUSIVE | DISCL_FOREGROUND)))
        return "SetCooperativeLevel error";
    if (FAILED(keyboard->SetDataFormat(&c_dfDIKeyboard)))
        return "SetDataFormat Error";
    if (FAILED(SetBufferSize(*keyboard.Get(), TInputSnapshot::kMaxEvents)))
        return "SetBufferSize Error";
    keyboard->Acquire();

    if (FAILED(directInput->CreateDevice(GUID_SysMouse, mouse.Put(), nullptr)))
        return "CreateDevice error";
    const DWORD sharing = exclusiveMouse ? DISCL_EXCLUSIVE : DISCL_NONEXCLUSIVE;
    if (FAILED(mouse->SetCooperativeLevel(window, sharing | DISCL_FOREGROUND)))
        return "SetCooperativeLevel error";
    if (FAILED(mouse->SetDataFormat(&c_dfDIMouse)))
        return "SetDataFormat Error";
    mouse->Acquire();
    return nullptr;
}

TInput::TInput() : devices_(std::make_unique<TDevices>()) {}

TInput::~TInput() = default;

bool TInput::Init(HWND window, bool exclusiveMouse)
{
    Release();
    const char* failedStep = devices_->Create(window, exclusiveMouse);
    if (failedStep)
        ShowMessageBox(nullptr, "DirectInput Error", failedStep, MB_OK);
    return !failedStep;
}

void TInput::Release()
{
    AcquireKeyboard(false);
    AcquireMouse(false);
    devices_->keyboard.Reset();
    devices_->mouse.Reset();
    devices_->directInput.Reset();
    snapshot_ = {};
    presses_ = {};
}

void TInput::AcquireKeyboard(bool acquire)
{
    IDirectInputDevice8A* keyboard = devices_->keyboard.Get();
    Acquire(keyboard, acquire);
    // What was typed into a file dialog may still be buffered. Its Enter would press the button that opened
    // it.
    if (DWORD all = INFINITE; keyboard && acquire)
        keyboard->GetDeviceData(sizeof(DIDEVICEOBJECTDATA), nullptr, &all, 0);
}

void TInput::AcquireMouse(bool acquire)
{
    Acquire(devices_->mouse.Get(), acquire);
}

void TInput::PollKeyboard()
{
    IDirectInputDevice8A* keyboard = devices_->keyboard.Get();
    if (!keyboard)
        return;

    std::array<DIDEVICEOBJECTDATA, TInputSnapshot::kMaxEvents> events{};
    DWORD count = 0;
    const bool read = ReadDevice(*keyboard, [&] {
        count = DWORD(events.size());
        return keyboard->GetDeviceData(sizeof events[0], events.data(), &count, 0);
    });
    snapshot_.eventCount = read ? int(count) : 0;
    std::ranges::transform(events, snapshot_.events.begin(), [](const DIDEVICEOBJECTDATA& event) {
        return TKeyEvent{uint8_t(event.dwOfs), (event.dwData & kDownBit) != 0};
    });

    std::array<uint8_t, 256> state{};
    ReadDevice(*keyboard, [&] { return keyboard->GetDeviceState(DWORD(state.size()), state.data()); });
    std::ranges::transform(state, snapshot_.keysDown.begin(),
                           [](uint8_t key) { return (key & kDownBit) != 0; });
    snapshot_.capsLock = GetKeyState(VK_CAPITAL) & 1;
}

void TInput::PollMouse()
{
    IDirectInputDevice8A* mouse = devices_->mouse.Get();
    if (!mouse)
        return;

    DIMOUSESTATE state{};
    ReadDevice(*mouse, [&] { return mouse->GetDeviceState(sizeof state, &state); });
    snapshot_.mouseDX = float(state.lX);
    snapshot_.mouseDY = float(state.lY);
    snapshot_.wheel = float(state.lZ);
    std::ranges::copy(state.rgbButtons, snapshot_.buttons.begin());
    // The left, right and middle buttons as the window's messages say, in step with the cursor that the same
    // messages move. The device would report a press anywhere on the screen, and can run ahead of the
    // messages: made while a release is still on its way to the window (a change of display mode in the
    // frame of a click), it reports the button held until the next release, which loses the next press.
    // Each poll takes the press that began since the last one, also when the button is still down: one left
    // for the next would hold the button down a frame beyond its release.
    for (size_t button = 0; button < presses_.size(); ++button) {
        TPress& press = presses_[button];
        const bool wentDown = std::exchange(press.wentDown, false);
        snapshot_.buttons[button] = press.downByMessage || wentDown;
    }
    snapshot_.time = timeGetTime();
    StepPresses();
}

void TInput::SetSnapshot(const TInputSnapshot& snapshot)
{
    snapshot_ = snapshot;
    StepPresses();
}

void TInput::TakeButtonMessage(HWND window, unsigned message)
{
    const auto [button, down] = [message]() -> std::pair<int, bool> {
        switch (message) {
        case WM_LBUTTONDOWN:
            return {kLeftButton, true};
        case WM_LBUTTONUP:
            return {kLeftButton, false};
        case WM_RBUTTONDOWN:
            return {kRightButton, true};
        case WM_RBUTTONUP:
            return {kRightButton, false};
        case WM_MBUTTONDOWN:
            return {kMiddleButton, true};
        case WM_MBUTTONUP:
            return {kMiddleButton, false};
        default:
            return {-1, false};
        }
    }();
    if (button < 0)
        return;
    TPress& press = presses_[size_t(button)];
    if (!down)
        press.downByMessage = false;
    // Windows gives the client area a press only once it has made the window active, but a minimized
    // window, or one whose activation has gone to another, takes none.
    else if (GetActiveWindow() == window && !IsIconic(window))
        press.downByMessage = press.wentDown = true;
}

void TInput::EndPresses()
{
    for (TPress& press : presses_) {
        press.downByMessage = press.wentDown = false;
        if (press.phase == PressPhase::Began || press.phase == PressPhase::Held)
            press.ending = true;
    }
}

void TInput::StepPresses()
{
    using enum PressPhase;
    for (size_t button = 0; button < presses_.size(); ++button) {
        TPress& press = presses_[button];
        const bool down = snapshot_.buttons[button];
        if (press.phase == Began || press.phase == Held) {
            press.phase = std::exchange(press.ending, false) ? Ended : down ? Held : Released;
            press.waitsForRelease = press.phase == Ended;
        } else {
            press.waitsForRelease = press.waitsForRelease && down;
            press.phase = down && !press.waitsForRelease ? Began : None;
            if (press.phase == Began)
                press.owner = nullptr;
        }
    }
}

PressPhase TInput::Press(int button) const
{
    if (button < 0 || button >= kPressButtons)
        return PressPhase::None;
    const TPress& press = presses_[size_t(button)];
    const bool underWay = press.phase == PressPhase::Began || press.phase == PressPhase::Held;
    return press.ending && underWay ? PressPhase::Ended : press.phase;
}

bool TInput::ClaimPress(int button, const void* owner)
{
    if (Press(button) == PressPhase::None)
        return false;
    TPress& press = presses_[size_t(button)];
    if (Press(button) == PressPhase::Began && !press.owner)
        press.owner = owner;
    return press.owner == owner;
}

PressPhase TInput::PressOf(int button, const void* owner) const
{
    const PressPhase phase = Press(button);
    return phase != PressPhase::None && presses_[size_t(button)].owner == owner ? phase : PressPhase::None;
}

bool TInput::HoldsPress(int button, const void* owner) const
{
    const PressPhase phase = PressOf(button, owner);
    return phase == PressPhase::Began || phase == PressPhase::Held;
}

bool TInput::AnyPressHeld() const
{
    for (int button = 0; button < kPressButtons; ++button)
        if (const PressPhase phase = Press(button); phase == PressPhase::Began || phase == PressPhase::Held)
            return true;
    return false;
}

std::span<const TKeyEvent> TInput::KeyEvents() const
{
    return {snapshot_.events.data(), size_t(std::clamp(snapshot_.eventCount, 0, TInputSnapshot::kMaxEvents))};
}

bool TInput::Key(int key, KeyMode mode) const
{
    if (mode == KeyMode::Pressed)
        return std::ranges::any_of(KeyEvents(), [key](TKeyEvent e) { return e.key == key && e.down; });
    return mode == KeyMode::Held && size_t(key) < snapshot_.keysDown.size() &&
           snapshot_.keysDown[size_t(key)];
}

bool TInput::KeyHeldAt(int key, size_t event) const
{
    // The key's next event reverses the state that it had; without one it still has that state.
    const auto events = KeyEvents();
    for (size_t later = event + 1; later < events.size(); ++later)
        if (events[later].key == key)
            return !events[later].down;
    return KeyHeld(key);
}

std::optional<char> TInput::KeyToChar(size_t event) const
{
    const auto events = KeyEvents();
    if (event >= events.size() || !events[event].down)
        return std::nullopt;
    for (const TKeyRun& run : g_KeyCharTable) {
        const size_t index = size_t(events[event].key - run.firstKey);
        if (index >= run.plain.size())
            continue;
        const bool letter = run.plain[index] >= 'a' && run.plain[index] <= 'z';
        const bool shift = KeyHeldAt(DIK_LSHIFT, event) || KeyHeldAt(DIK_RSHIFT, event);
        return shift != (letter && snapshot_.capsLock) ? run.shifted[index] : run.plain[index];
    }
    return std::nullopt;
}
