// Whole files as bytes.
#pragma once

#include <cstdint>
#include <cstdio>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

using Bytes = std::vector<uint8_t>;
using ByteView = std::span<const uint8_t>;

inline std::string_view AsText(ByteView bytes)
{
    return {reinterpret_cast<const char*>(bytes.data()), bytes.size()};
}

inline ByteView AsBytes(std::string_view text)
{
    return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

struct TFileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};
using TFilePtr = std::unique_ptr<std::FILE, TFileCloser>;

/// The size of an open file, from the system rather than from a seek, so that it holds beyond 2 GB.
std::optional<uint64_t> OpenFileSize(std::FILE* file);

/// "there is not enough memory for its N MB", for a file or a text of that many bytes.
std::string NoMemoryFor(uint64_t bytes);

/// Nothing when the file cannot be opened or read, or when there is not the memory to hold it (logged, as
/// the program would otherwise end).
std::optional<Bytes> ReadFileBytes(const std::string& path);

/// Writes beside `path` and then renames, so an existing file is replaced only by a complete one.
[[nodiscard]] bool WriteFileBytes(const std::string& path, ByteView bytes);
