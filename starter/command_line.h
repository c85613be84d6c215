#pragma once

#include <cstdint>
#include <string_view>

enum class LaunchMode {
    Configure = 0,
    Preview = 1,
    FullScreen = 2,
    Test = 3,
    ChangePassword = 4,
    Restart = 6
};

struct TLaunch {
    LaunchMode mode = LaunchMode::Configure;
    /// The process that a restart replaces; 0 for none.
    uint32_t processId = 0;
};

/// `commandLine` starts with the program's name. The first "/" or "-" after that decides.
TLaunch ParseCommandLine(std::string_view commandLine);
