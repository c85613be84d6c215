/*
 * Borrows the password dialogs of Windows 9x from system libraries loaded at run time. The check's
 * module stays loaded between Load and Unload; the one for the change is freed after its single
 * call.
 */
#include "shell/password.h"

#include "shell/user_key.h"

void TPasswordCheck::Load()
{
    OSVERSIONINFOA version{.dwOSVersionInfoSize = sizeof version};
    if (!system_.getVersion(&version) || version.dwPlatformId != VER_PLATFORM_WIN32_WINDOWS)
        return;
    if (TUserKey("Control Panel\\Desktop", KEY_READ).Read("ScreenSaveUsePassword").value_or(0) == 0)
        return;
    module_ = system_.loadLibrary("PASSWORD.CPL");
    if (module_)
        verify_ = FunctionCast<VerifyFunction>(system_.getProcAddress(module_, "VerifyScreenSavePwd"));
}

void TPasswordCheck::Unload()
{
    if (module_)
        system_.freeLibrary(module_);
    // Cleared so that a second Unload, as from the destructor, does not free the module twice.
    module_ = nullptr;
    verify_ = nullptr;
}

bool TPasswordCheck::Confirm(HWND owner)
{
    if (!verify_)
        return true;
    // The dialog handles messages before verify_ returns, so window procedures can run meanwhile
    // and consult Asking.
    asking_ = true;
    const bool confirmed = verify_(owner);
    asking_ = false;
    return confirmed;
}

void ChangeSaverPassword(const TSystemCalls& system, HWND parent)
{
    using ChangeFunction = DWORD(WINAPI*)(LPCSTR provider, HWND parent, DWORD flags, void* reserved);
    const HMODULE module = system.loadLibrary("MPR.DLL");
    if (!module)
        return;
    if (const auto change = FunctionCast<ChangeFunction>(system.getProcAddress(module, "PwdChangePasswordA")))
        change("SCRSAVE", parent, 0, nullptr);
    system.freeLibrary(module);
}
