#pragma once

#include "engine/base/bytes.h"

/// An entry as its header describes it. The views point into the archive.
struct TRarMember {
    std::string_view name;
    ByteView packed;
    uint32_t size = 0, crc = 0;
    uint16_t flags = 0;
    uint8_t version = 0, method = 0;

    bool IsFolder() const;
};

/// Reads a RAR 2.0 archive held in memory, which must outlive it. No data can make it crash or hang.
class TRarArchive {
public:
    /// Reads the headers. Of a damaged archive the members before the damage are found.
    explicit TRarArchive(ByteView archive);

    /// False when the data is no RAR archive of this generation, or its headers are damaged or cut short.
    bool Intact() const { return intact_; }
    /// In archive order, folders included.
    const std::vector<TRarMember>& Members() const { return members_; }

    /// The first member of that name, ignoring case and the kind of separator. Nothing when there is none, or
    /// it is a folder, encrypted, split over volumes, of another format version, or fails its CRC-32.
    std::optional<Bytes> Extract(std::string_view name) const;

private:
    bool ReadHeaders(ByteView archive);
    /// As Extract, but memory running out throws.
    std::optional<Bytes> ExtractMember(std::string_view name) const;
    std::optional<Bytes> Unpack(size_t index) const;

    std::vector<TRarMember> members_;
    bool intact_;
};
