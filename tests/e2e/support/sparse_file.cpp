/*
 * Creates or overwrites a file, writes its first bytes and then sets its length without writing
 * the rest.
 */
#include "tests/e2e/support/sparse_file.h"

#include "engine/base/win32.h"

bool WriteSparseFile(const std::string& path, uint64_t size, std::string_view head)
{
    const HANDLE file = CreateFileA(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return false;
    DWORD written = 0;
    // `size` counts from the start and includes the head: 10 with a head of 4 leaves 6 bytes.
    const bool made =
        WriteFile(file, head.data(), DWORD(head.size()), &written, nullptr) && written == head.size() &&
        SetFilePointerEx(file, LARGE_INTEGER{.QuadPart = LONGLONG(size)}, nullptr, FILE_BEGIN) &&
        SetEndOfFile(file);
    CloseHandle(file);
    return made;
}
