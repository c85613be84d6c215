#include "engine/base/bytes.h"

#ifdef _WIN32
#include "engine/base/win32.h"
#endif

#include <array>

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

std::optional<Bytes> ReadFileBytes(const std::string& path)
{
    const TFilePtr file(std::fopen(path.c_str(), "rb"));
    if (!file)
        return std::nullopt;
    Bytes bytes;
    std::array<uint8_t, 65536> chunk;
    while (const size_t count = std::fread(chunk.data(), 1, chunk.size(), file.get()))
        bytes.insert(bytes.end(), chunk.data(), chunk.data() + count);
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
