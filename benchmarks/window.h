#pragma once

#include "engine/base/win32.h"

/// A window to which a full-screen 800 x 600 device can belong.
inline HWND CreateBenchWindow()
{
    return CreateWindowExA(WS_EX_TOPMOST, "static", "", WS_POPUP | WS_VISIBLE, 0, 0, 800, 600, nullptr,
                           nullptr, nullptr, nullptr);
}

inline void PumpMessages()
{
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageA(&message);
}
