#include "engine/formats/rar_writer.h"

#include "engine/formats/crc32.h"
#include "engine/formats/rar_format.h"

#include <algorithm>
#include <array>
#include <cstdio>
#include <new>
#include <optional>

namespace {

constexpr uint8_t kPackedOnWindows = 2;
constexpr uint32_t kArchiveAttribute = 0x20;
/// 1 January 2000, in the format of MS-DOS.
constexpr uint32_t kFixedTime = (20u << 25) | (1u << 21) | (1u << 16);
/// A header from its second field on; Checked puts the check in front.
TByteWriter StartHeader(RarBlock type, uint16_t flags, size_t size)
{
    TByteWriter header;
    header.Write(type);
    header.Write(flags);
    header.Write(uint16_t(size));
    return header;
}

/// The header as it stands in the archive.
Bytes Checked(const TByteWriter& header)
{
    TByteWriter checked;
    checked.Write(uint16_t(Crc32(header.Data())));
    checked.Append(header.Data());
    return checked.Data();
}

/// The length of an open file, which may pass 4 GB, from its end; its position is left at the start. Nothing
/// when it has no end to seek to.
std::optional<uint64_t> LengthOf(std::FILE* file)
{
#ifdef _WIN32
    const int64_t length = _fseeki64(file, 0, SEEK_END) == 0 ? _ftelli64(file) : -1;
    const bool rewound = _fseeki64(file, 0, SEEK_SET) == 0;
#else
    const int64_t length = fseeko(file, 0, SEEK_END) == 0 ? ftello(file) : -1;
    const bool rewound = fseeko(file, 0, SEEK_SET) == 0;
#endif
    return length >= 0 && rewound ? std::optional(uint64_t(length)) : std::nullopt;
}

bool FitsTheFormat(std::string_view name)
{
    return !name.empty() && name.size() <= UINT16_MAX - kRarFileHeaderSize;
}

} // namespace

TRarWriter::TRarWriter()
{
    archive_.assign(kRarSignature.begin(), kRarSignature.end());
    TByteWriter header = StartHeader(RarBlock::Archive, 0, kRarArchiveHeaderSize);
    header.Append(Bytes(kRarArchiveHeaderSize - kRarBlockHeaderSize));
    WriteHeader(header);
}

uint64_t TRarWriter::MemberSize(std::string_view name, uint64_t contentsSize)
{
    return kRarFileHeaderSize + name.size() + contentsSize; // the header's size counts its check
}

void TRarWriter::Reserve(uint64_t bytes)
{
    if (bytes > archive_.max_size())
        throw std::bad_alloc();
    archive_.reserve(size_t(bytes));
}

bool TRarWriter::Add(std::string_view name, ByteView contents)
{
    if (contents.size() > kLargestContents)
        return false;
    const size_t headerAt = archive_.size();
    if (!StartMember(name))
        return false;
    archive_.insert(archive_.end(), contents.begin(), contents.end());
    FinishMember(name, headerAt);
    return true;
}

bool TRarWriter::AddFile(std::string_view name, const std::string& path)
{
    const TFilePtr file(std::fopen(path.c_str(), "rb"));
    const std::optional<uint64_t> length = file ? LengthOf(file.get()) : std::nullopt;
    const size_t headerAt = archive_.size();
    if (!length || *length > kLargestContents || !StartMember(name))
        return false;
    // A file that holds more than it did when it was opened is being written: it is refused as unreadable.
    const size_t contentsAt = archive_.size();
    std::array<uint8_t, 65536> chunk;
    bool grown = false;
    while (const size_t count = std::fread(chunk.data(), 1, chunk.size(), file.get())) {
        // The chunk that passes the length may also be the last one.
        grown = archive_.size() - contentsAt + count > *length;
        if (grown)
            break;
        archive_.insert(archive_.end(), chunk.data(), chunk.data() + count);
    }
    if (grown || std::ferror(file.get()) || !std::feof(file.get())) {
        archive_.resize(headerAt);
        return false;
    }
    FinishMember(name, headerAt);
    return true;
}

bool TRarWriter::StartMember(std::string_view name)
{
    if (!FitsTheFormat(name))
        return false;
    archive_.resize(archive_.size() + MemberSize(name, 0));
    return true;
}

void TRarWriter::FinishMember(std::string_view name, size_t headerAt)
{
    const size_t contentsAt = headerAt + MemberSize(name, 0);
    const ByteView contents(archive_.data() + contentsAt, archive_.size() - contentsAt);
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
    std::ranges::copy(Checked(header), archive_.begin() + std::ptrdiff_t(headerAt));
}

void TRarWriter::WriteHeader(const TByteWriter& header)
{
    const Bytes checked = Checked(header);
    archive_.insert(archive_.end(), checked.begin(), checked.end());
}
