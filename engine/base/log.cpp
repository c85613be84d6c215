#include "engine/base/log.h"

#ifdef _WIN32
#include "engine/base/modal_scope.h"
#include "engine/base/win32.h"
#endif

constinit TLog g_TextLog;

void TLog::Open(const std::string& fileName)
{
    if (!Enabled)
        return;
    file_.reset(); // closed first: it may be the same file
    file_.reset(std::fopen(fileName.c_str(), "w"));
#ifdef _WIN32
    if (!file_) {
        const TModalScope box;
        MessageBoxA(nullptr, "Warning", "Cant create log  file", MB_OK);
    }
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
