// The shell on machines that this one is not: with several monitors, and with the password of Windows 9x.
#include "engine/base/text.h"
#include "shell/monitors.h"
#include "shell/ss_wrapper.h"
#include "shell/user_key.h"

#include <functional>
#include <gtest/gtest.h>
#include <map>

namespace {

constexpr DWORD kAttached = DISPLAY_DEVICE_ATTACHED_TO_DESKTOP;
constexpr DWORD kPrimary = kAttached | DISPLAY_DEVICE_PRIMARY_DEVICE;
constexpr DWORD kMirror = kAttached | DISPLAY_DEVICE_MIRRORING_DRIVER;

// The machine that the fakes below pretend to be. They are plain functions and cannot carry state,
// so they share this one object, which SetUp resets before each test.
struct Machine {
    std::string commandLine = "saver /s";
    DWORD platform = VER_PLATFORM_WIN32_WINDOWS;
    /// Device n is 640 x 480 and lies at x = 640 n.
    std::vector<DWORD> devices = {kPrimary};
    // Has to be set before a password is asked for: calling an empty std::function throws.
    std::function<bool(HWND)> verify;
    /// What was loaded, called and freed.
    std::vector<std::string> calls;
} machine;

BOOL WINAPI Verify(HWND owner)
{
    // Noted before the answer, so the attempt is listed whatever the test replies.
    machine.calls.push_back("verify");
    return machine.verify(owner);
}

DWORD WINAPI Change(LPCSTR provider, HWND parent, DWORD, void*)
{
    machine.calls.push_back(Format("change %s %d", provider, int(reinterpret_cast<intptr_t>(parent))));
    return 0;
}

// Named functions rather than lambdas: a lambda converts only to a function pointer of the compiler's own
// calling convention, and the 32-bit Windows functions are __stdcall.
LPSTR WINAPI FakeCommandLine()
{
    // The pointer leads into the string itself and holds until a test assigns another command
    // line.
    return machine.commandLine.data();
}

BOOL WINAPI FakeVersion(OSVERSIONINFOA* version)
{
    version->dwPlatformId = machine.platform;
    return TRUE;
}

HMODULE WINAPI FakeLoadLibrary(LPCSTR name)
{
    machine.calls.push_back(name);
    // A valid handle without loading a library. It is the test program's own, which
    // FakeFreeLibrary leaves alone.
    return GetModuleHandleA(nullptr);
}

FARPROC WINAPI FakeProcAddress(HMODULE, LPCSTR name)
{
    using Any = void (*)();
    const std::map<std::string, Any> functions = {{"VerifyScreenSavePwd", Any(Verify)},
                                                  {"PwdChangePasswordA", Any(Change)}};
    // at() throws for a name that is not in the table, so a request for another function cannot go
    // unnoticed.
    return FARPROC(functions.at(name));
}

BOOL WINAPI FakeFreeLibrary(HMODULE)
{
    machine.calls.push_back("free");
    return TRUE;
}

BOOL WINAPI FakeDisplayDevices(LPCSTR, DWORD index, DISPLAY_DEVICEA* device, DWORD)
{
    // FALSE past the last device is what ends the enumeration.
    if (index >= machine.devices.size())
        return FALSE;
    device->StateFlags = machine.devices[index];
    // The name carries the index to FakeDisplaySettings: device 2 is "c", which gives 640 * 2 =
    // 1280. A null name stands for the primary screen at 0.
    device->DeviceName[0] = char('a' + index);
    return TRUE;
}

BOOL WINAPI FakeDisplaySettings(LPCSTR name, DWORD, DEVMODEA* mode)
{
    mode->dmPosition = {name ? 640 * (name[0] - 'a') : 0, 0};
    mode->dmPelsWidth = 640;
    mode->dmPelsHeight = 480;
    return TRUE;
}

HMONITOR WINAPI FakeMonitorFromRect(LPCRECT, DWORD)
{
    // Whatever rectangle is asked about, the answer is a monitor that really exists, since the
    // invented ones have no handle.
    return MonitorFromPoint({}, MONITOR_DEFAULTTOPRIMARY);
}

TSystemCalls FakeSystem()
{
    return {.getCommandLine = FakeCommandLine,
            .getVersion = FakeVersion,
            .loadLibrary = FakeLoadLibrary,
            .getProcAddress = FakeProcAddress,
            .freeLibrary = FakeFreeLibrary,
            .enumDisplaySettings = FakeDisplaySettings,
            .enumDisplayDevices = FakeDisplayDevices,
            .monitorFromRect = FakeMonitorFromRect};
}

/// The left edges; -1 for a device that is not on the desktop.
std::vector<int> MonitorPlaces(const TSystemCalls& system, bool fallback = true)
{
    std::vector<int> places;
    for (const MonitorRecord& monitor : EnumMonitors(system, fallback))
        places.push_back(monitor.onDesktop ? monitor.area.left : -1);
    return places;
}

std::vector<HWND> SaverWindows()
{
    std::vector<HWND> windows;
    // Each search goes on behind the window found last, so the list runs from the topmost window
    // down.
    for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, "Kavro 3D Saver", nullptr));)
        windows.push_back(window);
    return windows;
}

/// Runs the shell to its end; `whenStarted` may look at its windows and post to them.
void RunShell(const std::function<void()>& whenStarted = [] {})
{
    CSSWrapper shell(FakeSystem());
    shell.CreateSaverWindow(GetModuleHandleA(nullptr));
    // Messages posted here wait in the queue until Run takes them.
    whenStarted();
    shell.Run();
    // However the show ended, no window and no render device may be left for the next run.
    EXPECT_TRUE(SaverWindows().empty());
    EXPECT_FALSE(g_RenderDevice.Device());
}

void PostKey()
{
    // at() throws when there is no saver window, rather than post to nowhere.
    PostMessageA(SaverWindows().at(0), WM_KEYDOWN, 'A', 0);
}

void UsePassword(bool on)
{
    // This setting lies in the user's registry and outlives a test, which is why SetUp switches it
    // off each time.
    TUserKey("Control Panel\\Desktop", KEY_WRITE).Write("ScreenSaveUsePassword", on);
}

using TCalls = std::vector<std::string>;

class OtherMachine : public testing::Test {
    void SetUp() override
    {
        machine = {};
        UsePassword(false);
    }
};

} // namespace

TEST_F(OtherMachine, MonitorsAreListedWithoutMirrorsAndUpToNine)
{
    machine.devices = {kAttached, kMirror, 0, kAttached, kPrimary};
    // The mirror at index 1 is left out, while the detached device at 2 is listed. The primary one
    // at index 4 is at 0, not 2560, because its settings are asked for without a name.
    EXPECT_EQ(MonitorPlaces(FakeSystem()), (std::vector{0, -1, 1920, 0}));

    machine.devices.assign(11, kAttached);
    machine.devices[1] = kMirror;
    // Ten devices remain without the mirror. The list stops at nine, so the one at 6400 is
    // missing.
    EXPECT_EQ(MonitorPlaces(FakeSystem()), (std::vector{0, 1280, 1920, 2560, 3200, 3840, 4480, 5120, 5760}));

    TSystemCalls singleScreen = FakeSystem();
    // Where the system lacks this function, the fallback alone decides between one screen at 0 and
    // none.
    singleScreen.enumDisplayDevices = nullptr;
    EXPECT_EQ(MonitorPlaces(singleScreen, true), std::vector{0});
    EXPECT_TRUE(MonitorPlaces(singleScreen, false).empty());
}

TEST_F(OtherMachine, EachMonitorGetsATopmostWindowOwnedByTheFirst)
{
    machine.devices = {kPrimary, kAttached, 0};
    RunShell([] {
        // Comes first, because a failed ASSERT leaves the lambda early and Run would then wait
        // without a key to end it.
        PostKey();
        const std::vector<HWND> windows = SaverWindows(); // an owned window lies above its owner
        ASSERT_EQ(windows.size(), 2u);
        RECT area;
        GetWindowRect(windows[0], &area);
        EXPECT_EQ(std::tuple(area.left, area.top, area.right, area.bottom), std::tuple(640, 0, 1280, 480));
        EXPECT_EQ(GetWindow(windows[0], GW_OWNER), windows[1]);
        for (const HWND window : windows)
            EXPECT_TRUE(GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_TOPMOST);
    });
}

TEST_F(OtherMachine, WithoutAMonitorTheShellEnds)
{
    machine.devices = {0};
    // No key is posted, so Run has to return by itself.
    RunShell([] { EXPECT_TRUE(SaverWindows().empty()); });
}

TEST_F(OtherMachine, OnlyTheRightPasswordEndsTheShow)
{
    UsePassword(true);
    // The count lives in the lambda and lasts from one call to the next. Each attempt posts the
    // key that brings on another, until the third is accepted.
    machine.verify = [attempts = 0](HWND owner) mutable {
        EXPECT_TRUE(g_RenderDevice.Device());
        SendMessageA(owner, WM_ACTIVATEAPP, FALSE, 0); // as the dialog causes; it must not ask again
        // Suspending must not get round the password: if it ended the show, fewer than three
        // attempts would be listed.
        PostMessageA(owner, WM_POWERBROADCAST, PBT_APMSUSPEND, 0);
        PostKey();
        return ++attempts == 3;
    };
    RunShell(PostKey);
    // The library is loaded once for all attempts and freed at the end.
    EXPECT_EQ(machine.calls, (TCalls{"PASSWORD.CPL", "verify", "verify", "verify", "free"}));
}

TEST_F(OtherMachine, NoPasswordIsAskedForWhenItIsOffOrOnLaterSystems)
{
    machine.verify = [](HWND) { return true; };
    RunShell(PostKey);
    UsePassword(true);
    machine.platform = VER_PLATFORM_WIN32_NT;
    RunShell(PostKey);
    // Empty in both runs: not even the library is loaded when the setting is off or the platform
    // is NT.
    EXPECT_EQ(machine.calls, TCalls());
}

TEST_F(OtherMachine, ThePasswordIsChangedByTheSystem)
{
    machine.commandLine = "saver /a 42";
    RunShell();
    // 42 is the parent window from the command line, handed through to the system's dialog.
    EXPECT_EQ(machine.calls, (TCalls{"MPR.DLL", "change SCRSAVE 42", "free"}));
}
