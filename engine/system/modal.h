#pragma once

#include "engine/base/modal_scope.h"
#include "engine/base/win32.h"

#include <string>

/// MessageBoxA, inside a TModalScope.
int ShowMessageBox(HWND owner, const std::string& text, const char* caption, UINT style);
