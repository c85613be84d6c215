/*
 * Starts programs, watches them through their process handle, finds their windows, and reads or
 * rewrites the resources in their files. TProgram holds the process and main thread handles from
 * CreateProcessA until its destructor. Its waiting methods poll through WaitUntil, so the test's
 * own windows keep answering meanwhile. For packs, CopyWithPack copies a program file and lets
 * ReplaceResource change the copy, while ReadPackOf takes the resource from ReadResourceOf and
 * unpacks it member by member.
 */
#include "tests/e2e/support/program.h"

#include "engine/formats/rar_writer.h"
#include "engine/system/files.h"
#include "engine/system/media_pack.h"
#include "tests/support/paths.h"

#include <algorithm>
#include <cstdio>
#include <gtest/gtest.h>

namespace {

using TModule = std::unique_ptr<HINSTANCE__, decltype(&FreeLibrary)>;

// Mapped as data, the file runs no code and loads none of its imports. The pointer frees the
// module, and does nothing when loading failed.
TModule OpenAsData(const std::string& path)
{
    return {LoadLibraryExA(path.c_str(), nullptr, LOAD_LIBRARY_AS_DATAFILE), FreeLibrary};
}

BOOL CALLBACK KeepLanguage(HMODULE, LPCSTR, LPCSTR, WORD language, LONG_PTR result)
{
    *reinterpret_cast<std::optional<WORD>*>(result) = language;
    // Stops at the first language; others of the same resource are not looked at.
    return FALSE;
}

std::optional<WORD> ResourceLanguage(const std::string& path, const char* type, int id)
{
    std::optional<WORD> language;
    if (const TModule module = OpenAsData(path))
        EnumResourceLanguagesA(module.get(), type, MAKEINTRESOURCEA(id), KeepLanguage,
                               reinterpret_cast<LONG_PTR>(&language));
    return language;
}

// FILETIME counts steps of 100 ns in two halves: a high half of 1 with a low half of 0 is 2^32
// steps, about 429.5 seconds.
double Seconds(FILETIME time)
{
    return double(uint64_t{time.dwHighDateTime} << 32 | time.dwLowDateTime) * 1e-7;
}

} // namespace

std::string DistPath(std::string_view relative)
{
    std::string path = SourcePath(VEIL_DIST_FOLDER) + std::string(relative);
    std::ranges::replace(path, '/', '\\');
    return path;
}

TProgram::TProgram(const std::string& path, const std::string& arguments, DWORD creation)
{
    // Under Wine, CreateProcess fails with ERROR_INTERNAL_ERROR when the new process ends before its start
    // is done, before any code of the program has run; it was seen once in a full run of the tests. Such a
    // start is tried again, a few times, and said.
    constexpr int kStarts = 3;
    for (int start = 1;; ++start) {
        // The quotes keep a path with spaces together as the program's first argument.
        std::string commandLine = '"' + path + '"' + (arguments.empty() ? "" : " ") + arguments;
        STARTUPINFOA startup{.cb = sizeof startup};
        if (CreateProcessA(path.c_str(), commandLine.data(), nullptr, nullptr, FALSE, creation, nullptr,
                           nullptr, &startup, &process_))
            return;
        const DWORD error = GetLastError();
        if (error != ERROR_INTERNAL_ERROR || start == kStarts) {
            // The test goes on after this. process_ keeps its null handles, which Running and the
            // destructor check for.
            ADD_FAILURE() << "cannot start " << path << ": error " << error;
            return;
        }
        std::fprintf(stderr, "%s ended before it began (error %lu); started again\n", path.c_str(), error);
        Sleep(1000);
    }
}

TProgram::~TProgram()
{
    if (!process_.hProcess)
        return;
    if (Running()) {
        TerminateProcess(process_.hProcess, 1);
        // TerminateProcess only starts the end; waiting lets the program be gone before the next
        // step of the test.
        WaitForExit();
    }
    CloseHandle(process_.hThread);
    CloseHandle(process_.hProcess);
}

bool TProgram::Running() const
{
    // A wait of zero only asks. Unlike a look at the exit code, it cannot mistake a program that
    // ended with 259 (STILL_ACTIVE) for a running one.
    return process_.hProcess && WaitForSingleObject(process_.hProcess, 0) == WAIT_TIMEOUT;
}

std::optional<DWORD> TProgram::WaitForExit(int seconds) const
{
    DWORD code = 0;
    // A program that never started counts as not running, so the wait ends at once and
    // GetExitCodeProcess fails on the null handle: the result is nothing.
    if (!WaitUntil([&] { return !Running(); }, seconds) || !GetExitCodeProcess(process_.hProcess, &code))
        return std::nullopt;
    return code;
}

double TProgram::BusySeconds() const
{
    // These are the times of the main thread alone; work on other threads is not counted.
    FILETIME created{}, ended{}, kernel{}, user{};
    GetThreadTimes(process_.hThread, &created, &ended, &kernel, &user);
    return Seconds(kernel) + Seconds(user);
}

bool TProgram::Suspend() const
{
    if (SuspendThread(process_.hThread) == DWORD(-1))
        return false;
    // The thread stops on its way, and gives its context only once it has stopped.
    CONTEXT context{.ContextFlags = CONTEXT_CONTROL};
    return GetThreadContext(process_.hThread, &context);
}

// Suspensions are counted by the system: after two calls of Suspend the thread needs two of
// Resume.
void TProgram::Resume() const
{
    ResumeThread(process_.hThread);
}

HWND TProgram::Window(const char* windowClass, const char* title) const
{
    // Each search starts behind the last window found, so a match that belongs to another program
    // or is hidden is passed over and the search goes on.
    for (HWND window = nullptr; (window = FindWindowExA(nullptr, window, windowClass, title));) {
        DWORD owner = 0;
        GetWindowThreadProcessId(window, &owner);
        if (owner == Id() && IsWindowVisible(window))
            return window;
    }
    return nullptr;
}

HWND TProgram::WaitForWindow(const char* windowClass, const char* title) const
{
    HWND window = nullptr;
    // When the program ends, the wait succeeds too, but the last search has left `window` null.
    return WaitUntil([&] { return (window = Window(windowClass, title)) || !Running(); }) ? window : nullptr;
}

Bytes MakePack(const TPackMembers& members)
{
    TRarWriter writer;
    for (const auto& [name, contents] : members)
        EXPECT_TRUE(writer.Add(name, contents)) << name;
    return writer.Data();
}

TPackMembers ReadPackOf(const std::string& path)
{
    // A missing resource is treated as an empty pack. A member that cannot be extracted is left
    // out of the result without a failure.
    const Bytes pack = ReadResourceOf(path, kMediaResourceType, kMediaResourceId).value_or(Bytes());
    TPackMembers members;
    for (const std::string& name : ListMembers(pack))
        if (std::optional<Bytes> contents = ExtractMember(name, pack))
            members[name] = std::move(*contents);
    return members;
}

std::optional<Bytes> ReadResourceOf(const std::string& path, const char* type, int id)
{
    const TModule module = OpenAsData(path);
    const HRSRC resource = module ? FindResourceA(module.get(), MAKEINTRESOURCEA(id), type) : nullptr;
    if (!resource)
        return std::nullopt;
    // The bytes are copied because the locked pointer is valid only while `module` is loaded.
    const auto* data = static_cast<const uint8_t*>(LockResource(LoadResource(module.get(), resource)));
    return Bytes(data, data + SizeofResource(module.get(), resource));
}

bool ReplaceResource(const std::string& path, const char* type, int id, ByteView contents)
{
    const std::optional<WORD> language = ResourceLanguage(path, type, id);
    // Removing what is not there counts as done, and the file stays untouched.
    if (!language && contents.empty())
        return true;
    const HANDLE update = BeginUpdateResourceA(path.c_str(), FALSE);
    if (!update)
        return false;
    // Null data tells UpdateResourceA to delete the resource. The language is part of a resource's
    // identity: under another one, the new contents would be added beside the old.
    void* data = contents.empty() ? nullptr : const_cast<uint8_t*>(contents.data());
    const bool updated = UpdateResourceA(update, type, MAKEINTRESOURCEA(id),
                                         language.value_or(LANG_USER_DEFAULT), data, DWORD(contents.size()));
    // Called in both cases, since it also closes the update handle; after a failed update it
    // discards the change.
    return EndUpdateResourceA(update, !updated) && updated;
}

std::string CopyWithPack(const std::string& saver, const std::string& name, ByteView pack)
{
    std::string path = CurrentDirectory() + "\\" + name;
    EXPECT_TRUE(CopyFileA(saver.c_str(), path.c_str(), FALSE)) << saver;
    EXPECT_TRUE(ReplaceResource(path, kMediaResourceType, kMediaResourceId, pack)) << path;
    return path;
}

std::vector<std::string> TemporaryFiles()
{
    char folder[MAX_PATH] = "";
    GetTempPathA(MAX_PATH, folder);
    std::vector<std::string> names;
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((std::string(folder) + "*").c_str(), &entry);
    if (search == INVALID_HANDLE_VALUE)
        return names;
    do {
        // Skipping folders also drops the entries "." and "..".
        if (!(entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            names.emplace_back(entry.cFileName);
    } while (FindNextFileA(search, &entry));
    FindClose(search);
    std::ranges::sort(names);
    return names;
}
