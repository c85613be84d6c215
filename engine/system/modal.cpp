#include "engine/system/modal.h"

int ShowMessageBox(HWND owner, const std::string& text, const char* caption, UINT style)
{
    if (TModalScope::IsUnattended())
        return 0;
    const TModalScope box;
    return MessageBoxA(owner, text.c_str(), caption, style);
}
