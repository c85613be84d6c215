#pragma once

#include "shell/system_calls.h"

#include <vector>

struct MonitorRecord {
    /// False for a device that is not part of the desktop, and so gets no window.
    bool onDesktop = false;
    /// In the coordinates of the virtual screen.
    RECT area{};
};

/// The first nine display devices that are not mirroring drivers, in the system's order. A system that knows
/// only one monitor has that one with `singleScreenFallback`, and none without.
std::vector<MonitorRecord> EnumMonitors(const TSystemCalls& system, bool singleScreenFallback);
