#include "shell/system_calls.h"

TSystemCalls TSystemCalls::Native()
{
    const HMODULE user = GetModuleHandleA("USER32.DLL");
    return {
        .getCommandLine = GetCommandLineA,
        .getVersion = GetVersionExA,
        .loadLibrary = LoadLibraryA,
        .getProcAddress = GetProcAddress,
        .freeLibrary = FreeLibrary,
        .enumDisplaySettings = EnumDisplaySettingsA,
        .enumDisplayDevices =
            FunctionCast<decltype(enumDisplayDevices)>(GetProcAddress(user, "EnumDisplayDevicesA")),
        .monitorFromRect = FunctionCast<decltype(monitorFromRect)>(GetProcAddress(user, "MonitorFromRect")),
    };
}
