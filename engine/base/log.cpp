#include "engine/base/log.h"

#ifdef _WIN32
#include "engine/base/modal_scope.h"
#include "engine/base/win32.h"

#include <fcntl.h>
#include <io.h>
#endif

constinit TLog g_TextLog;

namespace {

#ifdef _WIN32
/// Starts the file anew, for this program alone to write, others being able to read it. Null when it cannot,
/// with `inUse` set when that is because another program writes it; that one's file is then left as it is.
TFilePtr OpenOwnFile(const std::string& name, bool& inUse)
{
    // Windows refuses to write over a read-only file, Wine does not.
    if (IsReadOnlyFile(name))
        return nullptr;
    const HANDLE handle = CreateFileA(name.c_str(), GENERIC_WRITE, FILE_SHARE_READ, nullptr, CREATE_ALWAYS,
                                      FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE) {
        inUse = GetLastError() == ERROR_SHARING_VIOLATION;
        return nullptr;
    }
    const int descriptor = _open_osfhandle(intptr_t(handle), _O_WRONLY | _O_TEXT);
    if (descriptor == -1) {
        CloseHandle(handle);
        return nullptr;
    }
    TFilePtr file(_fdopen(descriptor, "w"));
    if (!file)
        _close(descriptor);
    return file;
}

/// "Log.txt" as "Log 2.txt".
std::string NumberedName(const std::string& name, int number)
{
    const size_t dot = name.find_last_of('.');
    const size_t stem =
        dot == std::string::npos || name.find_first_of("\\/", dot) != std::string::npos ? name.size() : dot;
    return name.substr(0, stem) + Format(" %i", number) + name.substr(stem);
}
#endif

} // namespace

void TLog::Open(const std::string& fileName)
{
    if (!Enabled)
        return;
    file_.reset(); // closed first: it may be the same file
#ifdef _WIN32
    // Two programs in one folder, such as an editor and a batch publish beside it, would wipe and garble each
    // other's log: the later one writes a numbered log of its own.
    constexpr int kNames = 9;
    bool inUse = false;
    file_ = OpenOwnFile(fileName, inUse);
    for (int number = 2; !file_ && inUse && number <= kNames; ++number) {
        inUse = false;
        file_ = OpenOwnFile(NumberedName(fileName, number), inUse);
    }
    if (!file_ && !TModalScope::IsUnattended()) { // which then goes on without a log
        const TModalScope box;
        MessageBoxA(nullptr, "Warning", "Cant create log  file", MB_OK);
    }
#else
    file_.reset(std::fopen(fileName.c_str(), "w"));
#endif
    Write("Log started\n");
}

void TLog::Write(const char* format, ...)
{
    constexpr size_t kLongestLine = 16380;
    if (!Enabled || !file_)
        return;
    va_list arguments;
    va_start(arguments, format);
    const std::string line = Cut(FormatV(format, arguments), kLongestLine);
    va_end(arguments);
    std::fprintf(file_.get(), "%s\n", line.c_str());
}

void TLog::Close()
{
    if (!Enabled)
        return;
    Write("Log finished");
    file_.reset();
}
