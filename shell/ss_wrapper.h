// The screensaver as Windows sees it: the modes of its command line, its windows, and when it ends.
#pragma once

#include "engine/system/dib_image.h"
#include "shell/dialogs.h"
#include "shell/exit_rules.h"
#include "shell/password.h"
#include "shell/show.h"

/// All that tells the two shells apart.
struct TShellVariant {
    /// Unless the pack names another.
    const char* registryPath;
    TShellDialogs dialogs;
    /// Whether it runs on a system without the multi-monitor functions.
    bool singleScreenFallback;
};

/// One exists at a time. Call CreateSaverWindow, then Run.
class CSSWrapper {
public:
    explicit CSSWrapper(const TSystemCalls& system = TSystemCalls::Native());
    CSSWrapper(const CSSWrapper&) = delete;
    CSSWrapper& operator=(const CSSWrapper&) = delete;
    ~CSSWrapper();

    /// Reads the pack's configuration and the command line, opens Direct3D and makes the windows of the mode.
    void CreateSaverWindow(HINSTANCE instance);
    /// Runs the mode to its end and releases everything. It ends at once without Direct3D, without its
    /// window, or beside another instance.
    void Run();

    LRESULT WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

protected:
    CSSWrapper(const TShellVariant& variant, const TSystemCalls& system);

private:
    /// Writes "Saver_Log.txt" or "Config_Log.txt" into the current directory.
    static constexpr bool kLogging = false;
    static constexpr UINT_PTR kFrameRateTimer = 7;

    bool HasWindows() const { return command_.mode != ModeConfig && command_.mode != ModeChangePassword; }
    void OpenLog() const;
    bool IsAlreadyRunning() const;
    bool CreateWindows();
    bool AddWindow(DWORD extendedStyle, DWORD style, RECT area, HWND parent);

    void RunShow();
    void MainLoop();
    /// Those that have come; false once the show is to end.
    bool PassMessages();
    void RequestExit();
    /// Releases everything, once. Never from a message that may arrive in the middle of a load or a frame.
    void Quit();

    const TShellVariant& variant_;
    const TSystemCalls system_;
    TSaverConfig config_;
    TSaverCommand command_;
    HINSTANCE instance_ = nullptr;
    HWND mainWindow_ = nullptr;

    TExitRules exitRules_;
    TPasswordCheck password_{system_};
    TShow show_;
    TDIBImage previewPicture_;

    bool canRun_ = false;
    bool betweenFrames_ = false;
    bool quitting_ = false;
    bool released_ = false;
};

/// The second shell: a registry key and dialogs of its own.
class CSSWrapper_TOVA : public CSSWrapper {
public:
    explicit CSSWrapper_TOVA(const TSystemCalls& system = TSystemCalls::Native());
};

/// The one shell of either kind, for the window procedure.
extern CSSWrapper* g_pSSWrapper;
