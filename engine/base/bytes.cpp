#include "engine/base/bytes.h"

#include "engine/base/log.h"

#ifdef _WIN32
#include "engine/base/win32.h"
#endif

#include <sys/stat.h>

#include <array>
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

bool WriteFileBytes(const std::string& path, ByteView bytes)
{
    const std::string unfinished = path + ".part";
    std::FILE* file = std::fopen(unfinished.c_str(), "wb");
    if (!file)
        return false;
    const bool written = bytes.empty() || std::fwrite(bytes.data(), 1, bytes.size(), file) == bytes.size();
    if (std::fclose(file) == 0 && written && RenameOver(unfinished, path))
        return true;
    std::remove(unfinished.c_str());
    return false;
}
