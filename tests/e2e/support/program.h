// Starting the shipped programs, and making variants of them. Link e2e_support.
#pragma once

#include "engine/base/bytes.h"
#include "tests/e2e/support/wait.h"

#include <map>

/// A file of the distribution of the same build as the test, 32-bit or 64-bit: "veilsaver.scr".
std::string DistPath(std::string_view relative);

/// A running program. One that is still running when the object goes is ended by force.
class TProgram {
public:
    /// It runs in the test's own folder, which has a copy of Data and SaverData. `creation` holds flags of
    /// CreateProcess.
    explicit TProgram(const std::string& path, const std::string& arguments = "", DWORD creation = 0);
    TProgram(const TProgram&) = delete;
    ~TProgram();

    DWORD Id() const { return process_.dwProcessId; }
    bool Running() const;
    /// The exit code; nothing when the program did not start or does not end.
    std::optional<DWORD> WaitForExit(int seconds = kPatienceSeconds) const;
    /// The processor time used so far.
    double BusySeconds() const;
    /// Holds its main thread still, once that has stopped, until Resume.
    bool Suspend() const;
    void Resume() const;

    /// A visible top-level window of this program, or null. A null class or title matches any.
    HWND Window(const char* windowClass, const char* title = nullptr) const;
    /// Waits for such a window; null when the program ends without one.
    HWND WaitForWindow(const char* windowClass, const char* title = nullptr) const;
    /// A dialog or message box.
    HWND WaitForDialog(const char* title = nullptr) const { return WaitForWindow("#32770", title); }

private:
    PROCESS_INFORMATION process_{};
};

/// Contents by member name.
using TPackMembers = std::map<std::string, Bytes>;

Bytes MakePack(const TPackMembers& members);
/// What the program at `path` carries; nothing without a pack.
TPackMembers ReadPackOf(const std::string& path);
/// A resource of the program at `path`; nothing when it has none such.
std::optional<Bytes> ReadResourceOf(const std::string& path, const char* type, int id);

/// Replaces a resource of the program at `path`, keeping its language. Empty `contents` remove it.
[[nodiscard]] bool ReplaceResource(const std::string& path, const char* type, int id, ByteView contents);
/// Copies a screensaver into the test's folder as `name`, with another pack or (empty) none, and gives its
/// path.
std::string CopyWithPack(const std::string& saver, const std::string& name, ByteView pack);

/// The names in the temporary folder, which the tests share with the programs they start.
std::vector<std::string> TemporaryFiles();
