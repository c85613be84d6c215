// The screensaver password of Windows 9x, where asking for it is the screensaver's job. Later systems lock
// the session themselves.
#pragma once

#include "shell/system_calls.h"

class TPasswordCheck {
public:
    explicit TPasswordCheck(const TSystemCalls& system) : system_(system) {}
    TPasswordCheck(const TPasswordCheck&) = delete;
    TPasswordCheck& operator=(const TPasswordCheck&) = delete;
    ~TPasswordCheck() { Unload(); }

    /// Finds the system's check, if this is Windows 9x and the user has switched the password on.
    void Load();
    void Unload();
    bool Present() const { return verify_ != nullptr; }

    /// Shows the system's dialog. True when the password was right, or when there is no check.
    bool Confirm(HWND owner);
    /// True while that dialog is open.
    bool Asking() const { return asking_; }

private:
    using VerifyFunction = BOOL(WINAPI*)(HWND owner);

    const TSystemCalls& system_;
    HMODULE module_ = nullptr;
    VerifyFunction verify_ = nullptr;
    bool asking_ = false;
};

/// Shows the system's dialog for changing the password, where there is one.
void ChangeSaverPassword(const TSystemCalls& system, HWND parent);
