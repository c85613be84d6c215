#pragma once

#include "engine/base/win32.h"

/// The functions of Windows whose answers depend on the kind of machine. The shell calls them only through
/// this table, so it can be tried with many monitors, or as on Windows 9x, anywhere.
struct TSystemCalls {
    /// Those of this machine.
    static TSystemCalls Native();

    decltype(&GetCommandLineA) getCommandLine;
    decltype(&GetVersionExA) getVersion;
    decltype(&LoadLibraryA) loadLibrary;
    decltype(&GetProcAddress) getProcAddress;
    decltype(&FreeLibrary) freeLibrary;
    decltype(&EnumDisplaySettingsA) enumDisplaySettings;
    /// These two are null on a system that knows only one monitor.
    decltype(&EnumDisplayDevicesA) enumDisplayDevices;
    decltype(&MonitorFromRect) monitorFromRect;
};

/// What GetProcAddress gave, as the type of function that it is.
template <class Function>
Function FunctionCast(FARPROC address)
{
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(address));
}
