#pragma once

#include "engine/base/vector.h"
#include "engine/base/win32.h"

#include <cstdio>

/// The base of the tool applications: the window, the log, the device and the managers (on loose files), the
/// message loop, and the order of work in a frame. Applications fill in the hooks. One exists at a time.
class ICore {
public:
    ICore();
    ICore(const ICore&) = delete;
    ICore& operator=(const ICore&) = delete;
    virtual ~ICore();

    /// Makes the window, opens the log and Direct3D, and reads "game.ini" and "video.ini".
    virtual void Init(HINSTANCE instance);
    /// Runs until the window is destroyed and gives the process's exit code. Without a device it tells the
    /// user and fails at once.
    virtual int Run();

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    static Vec2 CursorFromLParam(LPARAM lParam);

protected:
    /// Gets the messages that the base does not consume.
    virtual LRESULT MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);
    /// The contents of "game.ini" belong to the application.
    virtual void SaveSettings(std::FILE*) {}
    virtual void LoadSettings(std::FILE*) {}

    /// Creates the device and initialises the managers; false without a device.
    virtual bool CreateDevice();
    /// Sets the device's states, after its creation and after every reset.
    virtual void RestoreDeviceObjects() {}
    /// Once, when the device and the managers exist.
    virtual void InitApp() {}
    /// In place of the drawing of each frame while the device is lost.
    virtual void OnDeviceLost() {}
    /// Resets the device into g_RenderDevice.Settings.
    virtual void RestoreDevice();
    virtual void OnDeviceRestored() {}

    virtual void Frame();
    // The hooks of a frame, in the order of their calls. The first follows the GUI's mouse pass, the others
    // its keyboard pass.
    virtual void OnInput() {}
    virtual void OnUpdate() {}
    virtual void OnGUIEvents() {}
    virtual void OnGUIRefresh() {}
    virtual void OnTime(float /*milliseconds*/) {}
    /// Draws, counts and presents the frame.
    virtual void Render() {}
    /// Whether the windows are drawn. While they are not, the mouse does not reach them.
    virtual bool IsGUIShown() const { return true; }
    /// A run that nobody sits at, such as a batch job. Its window stays hidden and never takes the activation
    /// from the user's windows, its device is windowed whatever "video.ini" says (which it leaves as it was),
    /// it opens no input device, and its frames run from the start.
    virtual bool IsUnattended() const { return false; }

    /// The user asks to close the window. False keeps it open. Never called while a TModalScope lives.
    virtual bool MayClose() { return true; }
    /// The window is going; the device still exists.
    virtual void OnDestroy() {}
    virtual void ReleaseDevice();

    /// Destroys the window and with it the device. The rest of the frame's hooks are skipped.
    void Quit(int exitCode = 0);
    HWND Window() const { return window_; }
    /// In fractions of the screen.
    Vec2 Cursor() const { return cursor_; }
    void CountFrame() { ++frameCounter_; }
    /// Frames counted during the last second.
    float FrameRate() const { return frameRate_; }

    /// While set, the cursor stays where it is.
    bool CursorLocked = false;

private:
    void LoadGameIni();
    void SaveGameIni();
    void InitManagers();
    void ReadInput();
    void Close();
    /// Puts the cursor where the pointer is.
    void FollowPointer();
    void Shutdown();

    bool ready_ = false;
    /// From the first activation on, whatever follows: the tools keep drawing in the background.
    bool active_ = false;
    /// What IsGUIShown said at the end of the last frame's hooks.
    bool guiShown_ = true;
    float frameRate_ = 0;
    float frameCounter_ = 0;
    Vec2 cursor_{0.3125f, 0.41666666f};
    Vec2 screenSize_{640, 480};
    HWND window_ = nullptr;
    DWORD lastFrameTime_ = 0;
    int exitCode_ = 0;
    /// A close that came while a box was up, or a load under way, and waits for the next frame.
    bool closeWaiting_ = false;
};

extern ICore* g_pCore;
