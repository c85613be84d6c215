#pragma once

#include "engine/base/modal_scope.h"
#include "engine/base/win32.h"

#include <string>

/// MessageBoxA, inside a TModalScope. In a program that nobody attends it shows nothing and gives 0, as
/// MessageBoxA does when it cannot show the box.
int ShowMessageBox(HWND owner, const std::string& text, const char* caption, UINT style);
