/*
 * Indexes an in-memory archive once, at construction, and decompresses a member on request.
 * ReadHeaders walks the row of blocks, ReadBlock cuts each into header and data, and ReadMember
 * turns a file header into an entry of members_. Extract later looks a name up there and either
 * copies the stored bytes or has Unpack decode the packed views; both ways end in the same size
 * and CRC-32 test. Entries hold views, so the archive's bytes must stay in place.
 */
#include "engine/formats/rar_archive.h"

#include "engine/base/text.h"
#include "engine/formats/byte_reader.h"
#include "engine/formats/crc32.h"
#include "engine/formats/rar_format.h"
#include "engine/formats/rar_unpacker.h"

#include <algorithm>
#include <new>

namespace {

struct Block {
    uint16_t check;
    RarBlock type;
    uint16_t flags;
    /// From the block's first byte.
    ByteView header;
    ByteView data;
};

std::optional<Block> ReadBlock(ByteView rest)
{
    // Two readers run over the same bytes: `fields` moves through the header while `whole` steps
    // over it, so data taken from `whole` begins where the header ends.
    TByteReader fields(rest), whole(rest);
    Block block{fields.Read<uint16_t>(), fields.Read<RarBlock>(), fields.Read<uint16_t>()};
    block.header = whole.Take(fields.Read<uint16_t>());
    if (block.type == RarBlock::File || (block.flags & kRarHasData))
        block.data = whole.Take(fields.Read<uint32_t>());
    // A header must hold at least the fields just read: 7 bytes, or 11 with a data size. This also
    // guarantees that ReadHeaders advances with every block.
    if (!fields.Ok() || !whole.Ok() || block.header.size() < fields.Position())
        return std::nullopt;
    return block;
}

/// The check covers the header's first `size` bytes except itself. A comment inside the header has its own.
bool PassesCheck(const Block& block, size_t size)
{
    // The check is the low half of the CRC-32. The size test must come first: an archive header
    // may be shorter than the 13 bytes asked for.
    return size <= block.header.size() && uint16_t(Crc32(block.header.subspan(2, size - 2))) == block.check;
}

std::optional<TRarMember> ReadMember(const Block& block)
{
    TByteReader reader(block.header);
    TRarMember member{.packed = block.data, .flags = block.flags};
    // The 4 bytes after the common fields are the data size, which ReadBlock has already used.
    reader.Skip(kRarBlockHeaderSize + 4);
    member.size = reader.Read<uint32_t>();
    reader.Skip(1); // the packing system
    member.crc = reader.Read<uint32_t>();
    reader.Skip(4); // the time
    member.version = reader.Read<uint8_t>();
    member.method = reader.Read<uint8_t>();
    const auto nameSize = reader.Read<uint16_t>();
    reader.Skip(4); // the attributes
    // These 8 bytes are the upper halves of both sizes. They precede the name, which then starts
    // at 40 instead of 32.
    const bool over4GiB = (block.flags & kRarLarge) && reader.Read<uint64_t>() != 0;
    // Later formats add a Unicode spelling after a zero.
    const std::string_view name = AsText(reader.Take(nameSize));
    member.name = name.substr(0, name.find('\0'));

    const size_t checked = block.flags & kRarFileComment ? reader.Position() : block.header.size();
    if (!reader.Ok() || over4GiB || !PassesCheck(block, checked))
        return std::nullopt;
    return member;
}

// Folds ASCII letters only, so `ui/a.tga` matches `UI\A.TGA` while bytes above 127 must be equal.
char FoldNameChar(char c)
{
    if (IsPathSeparator(c))
        return '\\';
    return c >= 'a' && c <= 'z' ? char(c - 'a' + 'A') : c;
}

bool IsReadable(const TRarMember& member)
{
    return !member.IsFolder() && !(member.flags & (kRarSplit | kRarEncrypted)) &&
           member.version >= kRarOldestVersion && member.version <= kRarVersion;
}

/// Folders, stored members and empty ones take no part in a solid stream.
bool IsCompressed(const TRarMember& member)
{
    return !member.IsFolder() && member.method != kRarStored && member.size != 0;
}

} // namespace

bool TRarMember::IsFolder() const
{
    // All three bits must be set: 0xC0 alone is no folder.
    return (flags & kRarFolder) == kRarFolder;
}

// members_ is declared before intact_ and so already exists when ReadHeaders fills it; swapping
// the two fields would break this.
TRarArchive::TRarArchive(ByteView archive) : intact_(ReadHeaders(archive)) {}

bool TRarArchive::ReadHeaders(ByteView archive)
{
    if (!AsText(archive).starts_with(kRarSignature))
        return false;
    bool opened = false;
    for (ByteView rest = archive.subspan(kRarSignature.size()); !rest.empty();) {
        const std::optional<Block> block = ReadBlock(rest);
        if (!block)
            return false;
        if (!opened) {
            const size_t checked =
                block->flags & kRarArchiveComment ? kRarArchiveHeaderSize : block->header.size();
            if (block->type != RarBlock::Archive || !PassesCheck(*block, checked))
                return false;
            opened = true;
        } else if (block->type == RarBlock::File) {
            const std::optional<TRarMember> member = ReadMember(*block);
            if (!member)
                return false;
            members_.push_back(*member);
        } else if (block->type == RarBlock::End) {
            break;
        }
        rest = rest.subspan(block->header.size() + block->data.size());
    }
    // An end block is optional: data that stops exactly after a block is intact too.
    return opened;
}

std::optional<Bytes> TRarArchive::Extract(std::string_view name) const
{
    // A member may claim more than the process can hold, which a 32-bit one meets soon: it cannot be read.
    try {
        return ExtractMember(name);
    } catch (const std::bad_alloc&) {
        return std::nullopt;
    }
}

std::optional<Bytes> TRarArchive::ExtractMember(std::string_view name) const
{
    const auto member = std::ranges::find_if(members_, [&](const TRarMember& candidate) {
        return std::ranges::equal(candidate.name, name, {}, FoldNameChar, FoldNameChar);
    });
    if (member == members_.end() || !IsReadable(*member))
        return std::nullopt;
    std::optional<Bytes> bytes = IsCompressed(*member) ? Unpack(size_t(member - members_.begin()))
                                                       : Bytes(member->packed.begin(), member->packed.end());
    if (!bytes || bytes->size() != member->size || Crc32(*bytes) != member->crc)
        return std::nullopt;
    return bytes;
}

std::optional<Bytes> TRarArchive::Unpack(size_t index) const
{
    // A solid member continues the stream of those before it.
    size_t first = index;
    // Goes back to the nearest compressed member that starts a stream. With A, a folder, solid B
    // and solid C, asking for C walks from 3 to 0, and A and B are decoded first.
    while (first > 0 && (!IsCompressed(members_[first]) || (members_[first].flags & kRarSolid)))
        --first;

    const auto unpacker = std::make_unique<TRarUnpacker>();
    // One unreadable member fails the whole run, since later ones may refer to its output.
    for (const TRarMember& member : std::span(members_).subspan(first, index - first + 1))
        if (IsCompressed(member) && !(IsReadable(member) && unpacker->Unpack(member.packed, member.size)))
            return std::nullopt;
    return unpacker->TakeLastMember();
}
