/*
 * Waits in steps of at most 10 ms, dispatching the thread's messages after each, and at least
 * once.
 */
#include "tests/e2e/support/wait.h"

void Pause(int milliseconds)
{
    const DWORD start = GetTickCount();
    do {
        MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
        for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
            DispatchMessageA(&message);
    } while (GetTickCount() - start < DWORD(milliseconds));
}
