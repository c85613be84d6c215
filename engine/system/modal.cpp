#include "engine/system/modal.h"

#include "engine/system/input.h"

int ShowMessageBox(HWND owner, const std::string& text, const char* caption, UINT style)
{
    if (TModalScope::IsUnattended())
        return 0;
    const TModalScope box;
    g_Input.EndPresses(); // the box has the mouse now, and the release of a press goes to it
    return MessageBoxA(owner, text.c_str(), caption, style);
}
