// saverboot stands where Windows expects a screensaver and hands its arguments on to Saverdock. Being a
// separate program, it can also replace Saverdock's executable while that is not running.
#include "starter/command_line.h"
#include "starter/registry.h"
#include "starter/update.h"

#include <windows.h>

namespace {

constexpr char kInstallPathValue[] =
    R"(HKEY_CURRENT_USER\Software\Quillmoor Software\Saverdock 2\InstallPath)";
constexpr char kCaption[] = "Quillmoor Saverdock";
constexpr DWORD kExitGraceMs = 1000;

/// Gives the process a moment to end by itself.
void StopProcess(DWORD id)
{
    const HANDLE process = OpenProcess(SYNCHRONIZE | PROCESS_QUERY_INFORMATION | PROCESS_TERMINATE, TRUE, id);
    if (!process)
        return;
    if (WaitForSingleObject(process, kExitGraceMs) == WAIT_TIMEOUT) {
        TerminateProcess(process, 1);
        WaitForSingleObject(process, kExitGraceMs);
    }
    CloseHandle(process);
}

bool StartProgram(const std::string& program, const std::string& arguments, bool wait)
{
    std::string commandLine = '"' + program + "\" " + arguments;
    STARTUPINFOA startup{.cb = sizeof startup};
    PROCESS_INFORMATION process{};
    if (!CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                        &process))
        return false;
    if (wait)
        WaitForSingleObject(process.hProcess, INFINITE);
    CloseHandle(process.hThread);
    CloseHandle(process.hProcess);
    return true;
}

int ReportNotInstalled()
{
    MessageBoxA(nullptr,
                "Quillmoor Saverdock was installed by the other user.\r\n"
                "To launch the program you need to login under the other user name\r\n"
                "or install the manager under the current user name\r\n"
                "that will not affect operation of the manager.",
                kCaption, MB_ICONHAND);
    return 1;
}

} // namespace

int WINAPI WinMain(HINSTANCE, HINSTANCE, LPSTR arguments, int)
{
    const std::string folder = RegReadString(kInstallPathValue);
    const TLaunch launch = ParseCommandLine(GetCommandLineA());
    const bool restart = launch.processId != 0, fullScreen = launch.mode == LaunchMode::FullScreen;

    if (restart)
        StopProcess(launch.processId);

    // Without a folder the paths would lead to the root of the drive, where any user can plant a program.
    if (folder.empty())
        return ReportNotInstalled();

    const TInstallation installation(folder);
    if (!fullScreen && UpdateIsPending(installation) && !ApplyUpdate(installation))
        MessageBoxA(nullptr, "Unable to copy Manager.exe", kCaption, MB_OK);

    return StartProgram(installation.program, restart ? "/c" : arguments, fullScreen) ? 0
                                                                                      : ReportNotInstalled();
}
