// The shipped screensaver seen from outside: how soon it shows the scene, its memory, and the idle preview.
#include "benchmarks/report.h"
#include "benchmarks/window.h"
#include "engine/base/bytes.h"
#include "tests/support/paths.h"

#include <array>
#include <cmath>
#include <psapi.h>

namespace {

constexpr double kPatienceSeconds = 60;

class TProcess {
public:
    explicit TProcess(std::string commandLine)
    {
        STARTUPINFOA startup{.cb = sizeof startup};
        CreateProcessA(nullptr, commandLine.data(), nullptr, nullptr, FALSE, 0, nullptr, nullptr, &startup,
                       &info_);
    }
    TProcess(const TProcess&) = delete;
    ~TProcess()
    {
        TerminateProcess(info_.hProcess, 0);
        WaitForSingleObject(info_.hProcess, INFINITE);
        CloseHandle(info_.hProcess);
        CloseHandle(info_.hThread);
    }

    bool Running() const { return WaitForSingleObject(info_.hProcess, 0) == WAIT_TIMEOUT; }

    double PeakMegabytes() const
    {
        PROCESS_MEMORY_COUNTERS memory{};
        return GetProcessMemoryInfo(info_.hProcess, &memory, sizeof memory)
                   ? double(memory.PeakWorkingSetSize) / 1e6
                   : NAN;
    }

    /// Of the main thread; Wine does not tell that of another process as a whole.
    double BusySeconds() const
    {
        FILETIME created, ended, kernel, user;
        if (!GetThreadTimes(info_.hThread, &created, &ended, &kernel, &user))
            return NAN;
        return (double(kernel.dwLowDateTime) + user.dwLowDateTime) / 1e7;
    }

private:
    PROCESS_INFORMATION info_{};
};

void Wait(double seconds)
{
    for (const double end = Now() + seconds; Now() < end; Sleep(5))
        PumpMessages();
}

/// A piece of the row through the middle of the 800 x 600 picture, from the X server's frame buffer.
using TPixelRow = std::array<uint32_t, 600>;

TPixelRow MiddleRow()
{
    constexpr long kBytesPerLine = 1280 * 4, kLines = 1024;
    TPixelRow row{};
    const TFilePtr screen(std::fopen(Format("Z:%s", std::getenv("VEIL_FRAMEBUFFER")).c_str(), "rb"));
    if (screen && std::fseek(screen.get(), (380 - kLines) * kBytesPerLine + 400, SEEK_END) == 0)
        std::fread(row.data(), sizeof row, 1, screen.get());
    return row;
}

bool IsRed(const TPixelRow& row)
{
    return (row[0] & 0xFFFFFF) == 0xFF0000;
}

/// The desktop and an empty window are of one colour.
bool IsPicture(const TPixelRow& row)
{
    return std::ranges::count(row, row[0]) < std::ssize(row) / 2;
}

template <class Condition>
bool WaitForScreen(Condition condition)
{
    for (const double end = Now() + kPatienceSeconds; Now() < end; Wait(0.004))
        if (condition(MiddleRow()))
            return true;
    return false;
}

/// The first picture is the loading screen, and whatever follows it is the scene.
bool WaitForScene()
{
    if (!WaitForScreen(IsPicture))
        return false;
    const TPixelRow loading = MiddleRow();
    return WaitForScreen([&](const TPixelRow& row) { return row != loading; });
}

struct TStart {
    double seconds, megabytes;
};

template <class WaitForFrame>
TStart MeasureStart(const std::string& commandLine, WaitForFrame waitForFrame)
{
    std::vector<double> seconds;
    double megabytes = 0;
    for (int run = 0; run < 5; ++run) {
        if (!WaitForScreen([](const TPixelRow& row) { return !IsRed(row) && !IsPicture(row); }))
            return {NAN, NAN};
        const double start = Now();
        const TProcess process(commandLine);
        seconds.push_back(waitForFrame() ? Now() - start : NAN);
        Wait(3);
        // The first run also fills the driver's shader cache, which happens once on a machine.
        if (run > 0)
            megabytes = std::max(process.PeakMegabytes(), megabytes);
    }
    return {Median(seconds), megabytes};
}

void MeasurePreview(const std::string& saver, TReport& report)
{
    constexpr double kSeconds = 10;
    const char* figure = "CPU use of the idle preview, percent";
    const HWND box = CreateBenchWindow();
    const TProcess preview(Format("%s /p %zu", saver.c_str(), size_t(box)));
    Wait(4);
    const double before = preview.BusySeconds();
    Wait(kSeconds);
    if (preview.Running() && GetWindow(box, GW_CHILD))
        report.AtMost(figure, (preview.BusySeconds() - before) / kSeconds * 100, 1);
    else
        report.Unmeasured(figure, "the preview did not stay");
}

/// The same display mode as the bare program's.
void ChooseSmallMode()
{
    const struct {
        const char* name;
        DWORD value;
    } settings[] = {{"UseDesktopSettings", 1}, {"Width", 800}, {"Height", 600}};
    const std::string file = SourcePath("content/SaverData/cfg/settings.txt");
    char key[512];
    GetPrivateProfileStringA("settings", "Reg_Path", "", key, sizeof key, file.c_str());
    for (const auto& [name, value] : settings)
        RegSetKeyValueA(HKEY_CURRENT_USER, key, name, REG_DWORD, &value, sizeof value);
}

} // namespace

int main()
{
    const auto quoted = [](const char* path) { return '"' + SourcePath(path) + '"'; };
    const std::string saver = quoted(VEIL_DIST_FOLDER "veilsaver.scr");
    ChooseSmallMode();
    GetDesktopWindow(); // starts Wine's desktop, so that neither program pays for it

    const TStart bare =
        MeasureStart(quoted(VEIL_BIN_FOLDER "bench_bare.exe"), [] { return WaitForScreen(IsRed); });
    const TStart show = MeasureStart(saver + " /s", WaitForScene);
    TReport report;
    report.AtMost("Start to the first scene frame against a bare program", show.seconds / bare.seconds, 3,
                  Format("%.2f s, %.2f s", show.seconds, bare.seconds));
    report.AtMost("Peak memory above the bare program, MB", show.megabytes - bare.megabytes, 150,
                  Format("%.0f MB, %.0f MB", show.megabytes, bare.megabytes));
    MeasurePreview(saver, report);
    return report.ExitCode();
}
