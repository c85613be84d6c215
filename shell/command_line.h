#pragma once

#include "engine/base/win32.h"

#include <string_view>

enum SaverMode { ModeConfig, ModePreview, ModeFullScreen, ModeTestWindow, ModeChangePassword };

struct TSaverCommand {
    SaverMode mode = ModeConfig;
    /// The number after the switches "a", "c" and "p"; otherwise null.
    HWND parent = nullptr;
};

/// What Windows asks of a screensaver. `commandLine` starts with the program's path.
TSaverCommand ParseSaverCommand(std::string_view commandLine);
