#include "engine/base/bytes.h"

#include "engine/base/log.h"

#ifdef _WIN32
#include "engine/base/win32.h"

#include <io.h>
#else
#include <unistd.h>
#endif

#include <fcntl.h>
#include <sys/stat.h>

#include <array>
#include <cerrno>
#include <new>

namespace {

bool RenameOver(const std::string& from, const std::string& to)
{
#ifdef _WIN32
    return MoveFileExA(from.c_str(), to.c_str(), MOVEFILE_REPLACE_EXISTING);
#else
    return std::rename(from.c_str(), to.c_str()) == 0;
#endif
}

/// A new file beside `path` for its next contents, under a name that no file had, which it leaves in `name`:
/// the user's files there are never written or deleted for it, whatever their names. Null when none can be
/// made.
TFilePtr CreateWorkFile(const std::string& path, std::string& name)
{
    constexpr int kNames = 100; // more are left only by writes that a crash ended
    for (int number = 1; number <= kNames; ++number) {
        name = Format("%s.~%i.part", path.c_str(), number);
#ifdef _WIN32
        const int descriptor =
            _open(name.c_str(), _O_WRONLY | _O_CREAT | _O_EXCL | _O_BINARY, _S_IREAD | _S_IWRITE);
#else
        const int descriptor = open(name.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
#endif
        if (descriptor == -1) {
            if (errno == EEXIST)
                continue;
            return nullptr;
        }
        TFilePtr file(fdopen(descriptor, "wb"));
        if (!file) {
            close(descriptor);
            std::remove(name.c_str());
        }
        return file;
    }
    return nullptr;
}

} // namespace

std::optional<uint64_t> OpenFileSize(std::FILE* file)
{
#ifdef _WIN32
    struct _stat64 status {};
    if (_fstat64(_fileno(file), &status) != 0)
        return std::nullopt;
#else
    struct stat status {};
    if (fstat(fileno(file), &status) != 0)
        return std::nullopt;
#endif
    return uint64_t(status.st_size);
}

std::string NoMemoryFor(uint64_t bytes)
{
    constexpr uint64_t kMegabyte = 1 << 20;
    return Format("there is not enough memory for its %llu MB",
                  static_cast<unsigned long long>((bytes + kMegabyte - 1) / kMegabyte));
}

std::optional<Bytes> ReadFileBytes(const std::string& path)
{
    const TFilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    const uint64_t size = OpenFileSize(file.get()).value_or(0);
    Bytes bytes;
    try {
        // At its final size: a buffer that grew would need twice the file at the moment it moves.
        if (size > bytes.max_size())
            throw std::bad_alloc();
        bytes.resize(size_t(size));
        bytes.resize(std::fread(bytes.data(), 1, bytes.size(), file.get()));
        // What a file that is still growing has gained since its size was taken.
        std::array<uint8_t, 65536> chunk;
        while (const size_t count = std::fread(chunk.data(), 1, chunk.size(), file.get()))
            bytes.insert(bytes.end(), chunk.data(), chunk.data() + count);
    } catch (const std::bad_alloc&) {
        g_TextLog.Write("%s is not read: %s.", path.c_str(),
                        NoMemoryFor(std::max<uint64_t>(size, bytes.size())).c_str());
        return std::nullopt;
    }
    if (std::ferror(file.get()))
        return std::nullopt;
    return bytes;
}

bool IsReadOnlyFile(const std::string& path)
{
#ifdef _WIN32
    const DWORD attributes = GetFileAttributesA(path.c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && !(attributes & FILE_ATTRIBUTE_DIRECTORY) &&
           (attributes & FILE_ATTRIBUTE_READONLY);
#else
    struct stat status {};
    return stat(path.c_str(), &status) == 0 && S_ISREG(status.st_mode) && !(status.st_mode & S_IWUSR);
#endif
}

std::string NotSavedMessage(std::string_view what, const std::string& path)
{
    std::string text = std::string(what) + " could not be saved as " + path;
    if (IsReadOnlyFile(path))
        return text + ", since that file is read-only. Clear its read-only mark to replace it.";
    return text + '.';
}

bool WriteFileBytes(const std::string& path, ByteView bytes)
{
    // Windows refuses to rename over a read-only file, Wine does not: the mark holds on both.
    if (IsReadOnlyFile(path))
        return false;
    std::string unfinished;
    TFilePtr file = CreateWorkFile(path, unfinished);
    if (!file)
        return false;
    const bool written =
        bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file.get()) == bytes.size();
    if (std::fclose(file.release()) == 0 && written && RenameOver(unfinished, path))
        return true;
    std::remove(unfinished.c_str()); // the work file is the write's own
    return false;
}
