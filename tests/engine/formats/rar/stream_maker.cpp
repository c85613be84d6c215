/*
 * Writes random compressed streams bit by bit and wraps them in a solid archive. StartBlock closes
 * the running block, then writes a header with new random code lengths, from which PutSymbol
 * derives the codes of the samples or matches that follow. The lengths, the channel and the open
 * block outlive TakeMember, so members have to be archived in the order they were taken. Samples
 * needs an audio block to be open, as it takes the channel modulo channels_.
 */
#include "tests/engine/formats/rar/stream_maker.h"

#include "engine/formats/byte_writer.h"
#include "engine/formats/crc32.h"
#include "engine/formats/rar_format.h"

#include <algorithm>
#include <utility>

namespace {

constexpr size_t kAudio = 257, kMain = 298, kDistances = 48, kLengths = 28;

unsigned LengthBits(unsigned range)
{
    return range < 8 ? 0 : range / 4 - 1;
}

/// A complete code, grown by splitting leaves at random.
Bytes RandomCodeLengths(size_t count, std::mt19937& random)
{
    // A split turns one leaf of length n into two of n + 1, so the code stays complete: {0}, then
    // {1, 1}, then {2, 1, 2} if the first is split.
    Bytes lengths = {0};
    while (lengths.size() < count)
        if (uint8_t& leaf = lengths[random() % lengths.size()]; leaf < 15)
            lengths.push_back(uint8_t{++leaf});
    return lengths;
}

void AppendBlock(TByteWriter& archive, RarBlock type, uint16_t flags, ByteView fields)
{
    TByteWriter header;
    header.Write(type);
    header.Write(flags);
    header.Write(uint16_t(kRarBlockHeaderSize + fields.size()));
    header.Append(fields);
    // The low half of a CRC-32 over all that follows it, so the header has to be finished first.
    archive.Write(uint16_t(Crc32(header.Data())));
    archive.Append(header.Data());
}

} // namespace

void TStreamMaker::Put(uint32_t value, unsigned count)
{
    // Highest bit first: Put(5, 3) on an empty stream leaves the byte 0xA0 with 5 bits free.
    while (count-- > 0) {
        if (freeBits_ == 0) {
            bytes_.push_back(0);
            freeBits_ = 8;
        }
        bytes_.back() |= uint8_t(((value >> count) & 1) << --freeBits_);
    }
}

void TStreamMaker::PutSymbol(unsigned symbol, size_t first, size_t count)
{
    const unsigned length = lengths_[first + symbol];
    int& code = codes_[first + symbol];
    // The canonical code, worked out at first use and kept until the next block. Shorter codes
    // come first, then lower symbols, and each takes up 1 << (length - otherLength) values of this
    // length. Lengths {2, 1, 2} give the codes 10, 0 and 11.
    if (code < 0) {
        code = 0;
        for (size_t other = 0; other < count; ++other)
            if (const unsigned otherLength = lengths_[first + other];
                std::pair(otherLength, other) < std::pair(length, size_t{symbol}))
                code += 1 << (length - otherLength);
    }
    Put(uint32_t(code), length);
}

void TStreamMaker::StartBlock(unsigned channels)
{
    // The end mark is in the old block's code, so it must go out before lengths_ and codes_
    // change.
    if (started_ && channels_ != 0)
        PutSymbol(256, channel_ * kAudio, kAudio);
    else if (started_)
        PutSymbol(269, 0, kMain);

    // Readers differ on what is kept of lengths that the last block did not use.
    const bool keepLengths = started_ && channels == channels_;
    if (!keepLengths)
        std::ranges::fill(lengths_, 0);
    started_ = true;
    channels_ = channels;
    channel_ = channel_ < channels || channels == 0 ? channel_ : 0;
    Put(channels != 0, 1);
    Put(keepLengths, 1);
    Put(channels - 1, channels != 0 ? 2 : 0);
    // The header's own code: 4 bits for the symbols below 13, and 5 for the rest.
    for (int i = 0; i < 19; ++i)
        Put(i < 13 ? 4 : 5, 4);
    size_t i = 0;
    for (const size_t count :
         channels != 0 ? std::vector(channels, kAudio) : std::vector{kMain, kDistances, kLengths}) {
        for (const uint8_t length : RandomCodeLengths(count, random_)) {
            // Lengths go out as differences modulo 16 from those before: 9 to 4 is -5, sent as 11.
            // The 4-bit codes use up 0 to 12, so the 5-bit ones start at 26 for symbol 13, hence
            // the added 13.
            const auto difference = uint32_t(length - std::exchange(lengths_[i++], length)) & 15;
            Put(difference < 13 ? difference : difference + 13, difference < 13 ? 4 : 5);
        }
    }
    codes_.assign(i, -1);
}

void TStreamMaker::Samples(size_t count)
{
    for (size_t i = 0; i < count; ++i) {
        const size_t spread = size_t{1} << (i / 4096 % 9), drift = i / 20000;
        // The cast to a byte keeps 256, the end mark, out of the samples.
        PutSymbol(uint8_t(drift + random_() % spread), channel_ * kAudio, kAudio);
        channel_ = (channel_ + 1) % channels_;
    }
}

void TStreamMaker::AudioBlock(unsigned channels, size_t samples)
{
    StartBlock(channels);
    Samples(samples);
}

void TStreamMaker::PutMatchDistance()
{
    const auto range = unsigned(random_() % kDistances);
    PutSymbol(range, kMain, kDistances);
    // Range 10 is followed by 4 bits; 47 would have 22 and is held to 16.
    PutRandom(range < 4 ? 0 : std::min(range / 2 - 1, 16u));
}

void TStreamMaker::MatchBlock(size_t symbols)
{
    constexpr unsigned kPairBits[] = {2, 2, 3, 4, 5, 6, 6, 6};
    StartBlock(0);
    for (size_t i = 0; i < symbols; ++i) {
        // Four spelled-out matches come first, for the others to refer to.
        auto symbol = unsigned(i < 4 ? 270 : random_() % 3 ? 256 + random_() % 42 : random_() % 256);
        // 269 would end the block early.
        symbol = symbol == 269 ? 256 : symbol;
        PutSymbol(symbol, 0, kMain);
        if (symbol >= 270) {
            PutRandom(LengthBits(symbol - 270));
            PutMatchDistance();
        } else if (symbol >= 261) {
            PutRandom(kPairBits[symbol - 261]);
        } else if (symbol >= 257) {
            const auto range = unsigned(random_() % kLengths);
            PutSymbol(range, kMain + kDistances, kLengths);
            PutRandom(LengthBits(range));
        }
    }
}

Bytes TStreamMaker::TakeMember()
{
    // The rest of the last byte stays zero, and the next member begins with a byte of its own.
    freeBits_ = 0;
    return std::exchange(bytes_, {});
}

Bytes SolidArchive(const std::vector<TPackedMember>& members)
{
    TByteWriter archive;
    archive.Append(AsBytes(kRarSignature));
    AppendBlock(archive, RarBlock::Archive, kRarArchiveSolid, Bytes(6));
    for (size_t i = 0; i < members.size(); ++i) {
        TByteWriter fields;
        fields.Write(uint32_t(members[i].packed.size()));
        fields.Write(uint32_t(members[i].size));
        fields.Write(uint8_t{0});
        fields.Write(members[i].crc);
        fields.Write(uint32_t{0});
        fields.Write(kRarVersion);
        fields.Write(uint8_t{kRarStored + 3});
        fields.Write(uint16_t{1});
        fields.Write(uint32_t{0});
        fields.Write(char('0' + i));
        // The first member has nothing before it to continue, so it goes without the solid flag.
        AppendBlock(archive, RarBlock::File, kRarHasData | (i > 0 ? kRarSolid : 0), fields.Data());
        archive.Append(members[i].packed);
    }
    return archive.Data();
}
