#include "shell/monitors.h"

namespace {

constexpr size_t kMaxMonitors = 9;

/// Of the default device when `deviceName` is null.
RECT AreaOf(const TSystemCalls& system, const char* deviceName, bool primary)
{
    DEVMODEA mode{};
    mode.dmSize = sizeof mode;
    if (!system.enumDisplaySettings(deviceName, ENUM_CURRENT_SETTINGS, &mode))
        return {};
    const POINTL corner = primary ? POINTL{} : mode.dmPosition;
    return {corner.x, corner.y, corner.x + LONG(mode.dmPelsWidth), corner.y + LONG(mode.dmPelsHeight)};
}

MonitorRecord Describe(const TSystemCalls& system, const DISPLAY_DEVICEA& device)
{
    if (!(device.StateFlags & DISPLAY_DEVICE_ATTACHED_TO_DESKTOP))
        return {};
    const RECT area = AreaOf(system, device.DeviceName, device.StateFlags & DISPLAY_DEVICE_PRIMARY_DEVICE);
    return {system.monitorFromRect(&area, MONITOR_DEFAULTTONULL) != nullptr, area};
}

} // namespace

std::vector<MonitorRecord> EnumMonitors(const TSystemCalls& system, bool singleScreenFallback)
{
    std::vector<MonitorRecord> monitors;
    if (system.enumDisplayDevices && system.monitorFromRect) {
        DISPLAY_DEVICEA device{.cb = sizeof device};
        for (DWORD i = 0; monitors.size() < kMaxMonitors && system.enumDisplayDevices(nullptr, i, &device, 0);
             ++i)
            if (!(device.StateFlags & DISPLAY_DEVICE_MIRRORING_DRIVER))
                monitors.push_back(Describe(system, device));
    } else if (singleScreenFallback) {
        const RECT area = AreaOf(system, nullptr, true);
        monitors.push_back({!IsRectEmpty(&area), area});
    }
    return monitors;
}
