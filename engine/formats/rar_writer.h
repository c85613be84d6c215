#pragma once

#include "engine/formats/byte_writer.h"

#include <cstdint>
#include <string>

/// Lays out a RAR 2.0 archive of stored members. The same members always give the same bytes.
class TRarWriter {
public:
    TRarWriter();

    /// The most that one member can hold.
    static constexpr uint64_t kLargestContents = INT32_MAX;

    /// What a member of that name and size adds to the archive.
    static uint64_t MemberSize(std::string_view name, uint64_t contentsSize);
    /// Makes room for an archive of that many bytes in all, so that adding up to them copies nothing twice.
    /// std::bad_alloc when no block of memory can be that big, as in a 32-bit program beyond 2 GB.
    void Reserve(uint64_t bytes);

    /// `name` may use either separator. False, adding nothing, when the name or the contents exceed the
    /// format.
    [[nodiscard]] bool Add(std::string_view name, ByteView contents);
    /// The same for a file's contents, read straight into the archive. False, adding nothing, also when the
    /// file cannot be read, or holds more than its length when it was opened.
    [[nodiscard]] bool AddFile(std::string_view name, const std::string& path);

    /// A complete archive after every Add.
    const Bytes& Data() const { return archive_; }

private:
    /// Room for the header of a member named `name`, which FinishMember fills once its contents follow.
    [[nodiscard]] bool StartMember(std::string_view name);
    void FinishMember(std::string_view name, size_t headerAt);
    void WriteHeader(const TByteWriter& header);

    Bytes archive_;
};
