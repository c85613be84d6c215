#include "engine/formats/rar_writer.h"

#include "engine/formats/crc32.h"
#include "engine/formats/rar_format.h"

#include <algorithm>

namespace {

constexpr uint8_t kPackedOnWindows = 2;
constexpr uint32_t kArchiveAttribute = 0x20;
/// 1 January 2000, in the format of MS-DOS.
constexpr uint32_t kFixedTime = (20u << 25) | (1u << 21) | (1u << 16);

/// A header from its second field on; WriteHeader puts the check in front.
TByteWriter StartHeader(RarBlock type, uint16_t flags, size_t size)
{
    TByteWriter header;
    header.Write(type);
    header.Write(flags);
    header.Write(uint16_t(size));
    return header;
}

} // namespace

TRarWriter::TRarWriter()
{
    archive_.Append(AsBytes(kRarSignature));
    TByteWriter header = StartHeader(RarBlock::Archive, 0, kRarArchiveHeaderSize);
    header.Append(Bytes(kRarArchiveHeaderSize - kRarBlockHeaderSize));
    WriteHeader(header);
}

bool TRarWriter::Add(std::string_view name, ByteView contents)
{
    if (name.empty() || name.size() > UINT16_MAX - kRarFileHeaderSize || contents.size() > size_t{INT32_MAX})
        return false;
    std::string storedName(name);
    std::ranges::replace(storedName, '/', '\\');

    TByteWriter header = StartHeader(RarBlock::File, kRarHasData, kRarFileHeaderSize + name.size());
    header.Write(uint32_t(contents.size())); // packed
    header.Write(uint32_t(contents.size())); // unpacked
    header.Write(kPackedOnWindows);
    header.Write(Crc32(contents));
    header.Write(kFixedTime);
    header.Write(kRarVersion);
    header.Write(kRarStored);
    header.Write(uint16_t(name.size()));
    header.Write(kArchiveAttribute);
    header.Append(AsBytes(storedName));
    WriteHeader(header);
    archive_.Append(contents);
    return true;
}

void TRarWriter::WriteHeader(const TByteWriter& header)
{
    archive_.Write(uint16_t(Crc32(header.Data())));
    archive_.Append(header.Data());
}
