#pragma once

#include "engine/base/win32.h"

/// Long, because it only matters when a test is failing anyway and the machine may be busy.
inline constexpr int kPatienceSeconds = 90;

/// Lets time pass while the test's own windows keep answering.
void Pause(int milliseconds);

/// Polls until `condition()` holds; false when it still does not after `seconds`.
template <class Condition>
[[nodiscard]] bool WaitUntil(Condition condition, int seconds = kPatienceSeconds)
{
    const DWORD start = GetTickCount();
    while (!condition()) {
        if (GetTickCount() - start > DWORD(seconds) * 1000)
            return false;
        Pause(30);
    }
    return true;
}
