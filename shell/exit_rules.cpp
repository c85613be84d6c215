#include "shell/exit_rules.h"

bool TExitRules::AsksToExit(UINT message, WPARAM wParam)
{
    const bool testing = Mode == ModeTestWindow;
    switch (message) {
    case WM_ACTIVATEAPP:
        return !wParam && !testing;
    case WM_KEYDOWN:
        return wParam == VK_SPACE || !testing;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        return !testing;
    case WM_MOUSEMOVE:
        return Mode != ModePreview && ExitOnMouseMove && !SpendMove();
    case WM_SYSCOMMAND:
        return Mode == ModeFullScreen && (wParam == SC_CLOSE || wParam == SC_NEXTWINDOW ||
                                          wParam == SC_PREVWINDOW || wParam == SC_SCREENSAVE);
    case WM_POWERBROADCAST:
        return wParam == PBT_APMSUSPEND && !PasswordProtected;
    default:
        return false;
    }
}

bool TExitRules::SpendMove()
{
    if (movesLeft_ == 0)
        return false;
    --movesLeft_;
    return true;
}
