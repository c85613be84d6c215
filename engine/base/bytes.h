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

/// Whether `path` is a file marked read-only (on Linux: without its owner's write permission).
bool IsReadOnlyFile(const std::string& path);

/// The message for a failed WriteFileBytes of `path`: "The scene could not be saved as PATH." with `what` in
/// front, and the cause when it is one that the user can mend (a read-only file).
std::string NotSavedMessage(std::string_view what, const std::string& path);

/// Writes to a new file beside `path` and then renames that over it, so an existing file is replaced only by
/// a complete one. The work file takes a name that no file has, and is gone afterwards: files beside `path`
/// stay as they are. A read-only file is not replaced: false.
[[nodiscard]] bool WriteFileBytes(const std::string& path, ByteView bytes);
