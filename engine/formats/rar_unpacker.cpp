#include "engine/formats/rar_unpacker.h"

#include <algorithm>

namespace {

constexpr size_t kWindowSize = size_t{1} << 20;
/// More would not fit beside a scene in a 32-bit process.
constexpr size_t kMaxMemberSize = size_t{512} << 20;
/// One bit can repeat the longest match.
constexpr size_t kMaxBytesPerPackedByte = 8 * 260;
/// Matches are copied in whole chunks, so the output has this much room after its end.
constexpr size_t kCopyChunk = 16;

// The main code: the 256 literals, and then these.
constexpr unsigned kRepeatMatch = 256, kFirstRecentDistance = 257, kFirstPair = 261, kEndOfBlock = 269,
                   kFirstLength = 270, kMainSymbols = 298;
constexpr unsigned kEndOfAudioBlock = 256;

// The code in which a header gives the code lengths: the differences 0 to 15, and then these.
constexpr unsigned kRepeatLength = 16, kFewZeros = 17, kManyZeros = 18, kHeaderSymbols = 19;

/// A symbol that stands for a range of numbers; plain bits pick the one meant.
struct Range {
    uint32_t first, bits;

    uint32_t Read(TBitReader& reader) const { return first + reader.Take(bits); }
};

/// Ranges that follow each other without a gap.
template <size_t Count>
constexpr std::array<Range, Count> MakeRanges(uint32_t first, auto bitsOf)
{
    std::array<Range, Count> ranges{};
    for (int i = 0; i < int(Count); ++i) {
        ranges[size_t(i)] = {first, uint32_t(bitsOf(i))};
        first += 1u << bitsOf(i);
    }
    return ranges;
}

constexpr auto kLengths = MakeRanges<28>(2, [](int i) { return std::max(i / 4 - 1, 0); });
constexpr auto kDistances = MakeRanges<48>(1, [](int i) { return std::clamp(i / 2 - 1, 0, 16); });
constexpr auto kPairDistances = MakeRanges<8>(1, [](int i) { return std::clamp(i + 1, 2, 6); });

/// A short match far away would not pay, so lengths count from a higher start there.
uint32_t FarBonus(uint32_t distance)
{
    return uint32_t(distance >= 0x2000) + uint32_t(distance >= 0x40000);
}

/// May write up to kCopyChunk bytes too many.
void CopyMatch(uint8_t* to, size_t length, size_t distance)
{
    const uint8_t* from = to - distance;
    if (distance >= kCopyChunk) {
        for (size_t i = 0; i < length; i += kCopyChunk)
            std::memcpy(to + i, from + i, kCopyChunk);
    } else {
        for (size_t i = 0; i < length; ++i)
            to[i] = from[i];
    }
}

} // namespace

bool TRarUnpacker::Unpack(ByteView packed, size_t size)
{
    if (size > kMaxMemberSize || size / kMaxBytesPerPackedByte > packed.size())
        return false;
    if (position_ > 2 * kWindowSize) {
        output_.erase(output_.begin(), output_.begin() + ptrdiff_t(position_ - kWindowSize));
        position_ = kWindowSize;
    }
    memberStart_ = position_;
    const size_t end = position_ + size;
    output_.resize(end + kCopyChunk);

    TBitReader bits(packed);
    while (position_ < end) {
        if (!inBlock_ && !ReadBlockHeader(bits))
            return false;
        const Stop stop = channelCount_ != 0 ? DecodeAudio(bits, end) : DecodeMatches(bits, end);
        if (stop == Stop::Damage || bits.Overrun())
            return false;
        inBlock_ = stop == Stop::MemberEnd;
    }
    ReadTrailingHeader(bits);
    return true;
}

Bytes TRarUnpacker::TakeLastMember()
{
    output_.resize(position_);
    output_.erase(output_.begin(), output_.begin() + ptrdiff_t(memberStart_));
    return std::move(output_);
}

bool TRarUnpacker::ReadBlockHeader(TBitReader& bits)
{
    bits.Refill();
    const bool audio = bits.Take(1);
    if (const bool keepLengths = bits.Take(1); !keepLengths)
        codeLengths_ = {};
    channelCount_ = audio ? bits.Take(2) + 1 : 0;

    const ByteView lengths = codeLengths_;
    if (!audio)
        return ReadCodeLengths(bits, kMainSymbols + kDistances.size() + kLengths.size()) &&
               mainCode_.Build(lengths.first(kMainSymbols)) &&
               distanceCode_.Build(lengths.subspan(kMainSymbols, kDistances.size())) &&
               lengthCode_.Build(lengths.subspan(kMainSymbols + kDistances.size(), kLengths.size()));

    if (channel_ >= channelCount_)
        channel_ = 0;
    bool valid = ReadCodeLengths(bits, channelCount_ * kAudioSymbols);
    for (size_t i = 0; valid && i < channelCount_; ++i)
        valid = audioCodes_[i].Build(lengths.subspan(i * kAudioSymbols, kAudioSymbols));
    return valid;
}

bool TRarUnpacker::ReadCodeLengths(TBitReader& bits, size_t count)
{
    std::array<uint8_t, kHeaderSymbols> headerLengths;
    for (uint8_t& length : headerLengths) {
        bits.Refill();
        length = uint8_t(bits.Take(4));
    }
    THuffmanCode code;
    if (!code.Build(headerLengths))
        return false;

    for (size_t i = 0; i < count;) {
        bits.Refill();
        const unsigned symbol = code.Decode(bits);
        size_t run = 1;
        uint8_t length = 0;
        if (symbol < kRepeatLength) {
            length = (codeLengths_[i] + symbol) & 15;
        } else if (symbol == kRepeatLength && i > 0) {
            length = codeLengths_[i - 1];
            run = 3 + bits.Take(2);
        } else if (symbol == kFewZeros) {
            run = 3 + bits.Take(3);
        } else if (symbol == kManyZeros) {
            run = 11 + bits.Take(7);
        } else {
            return false;
        }
        for (; run > 0 && i < count; --run)
            codeLengths_[i++] = length;
    }
    return !bits.Overrun();
}

/// A distance of 0 tells of damage.
[[gnu::always_inline]] inline TRarUnpacker::Match TRarUnpacker::ReadMatch(unsigned symbol, TBitReader& bits,
                                                                          const RecentMatches& recent) const
{
    if (symbol >= kMainSymbols)
        return {};
    if (symbol >= kFirstLength) {
        const uint32_t length = kLengths[symbol - kFirstLength].Read(bits) + 1;
        const unsigned range = distanceCode_.Decode(bits);
        const uint32_t distance = range < kDistances.size() ? kDistances[range].Read(bits) : 0;
        return {length + FarBonus(distance), distance};
    }
    if (symbol >= kFirstPair)
        return {2, kPairDistances[symbol - kFirstPair].Read(bits)};
    if (symbol == kRepeatMatch)
        return {recent.length, recent.distances[0]};

    const uint32_t distance = recent.distances[symbol - kFirstRecentDistance];
    const unsigned range = lengthCode_.Decode(bits);
    if (range >= kLengths.size())
        return {};
    return {kLengths[range].Read(bits) + uint32_t(distance > 0x100) + FarBonus(distance), distance};
}

TRarUnpacker::Stop TRarUnpacker::DecodeMatches(TBitReader& stream, size_t end)
{
    // Locals, because a store of a byte would make the compiler read every member again.
    TBitReader bits = stream;
    RecentMatches recent = recent_;
    uint8_t* const output = output_.data();
    size_t position = position_;

    Stop stop = Stop::MemberEnd;
    while (position < end) {
        bits.Refill(); // the longest match takes 51 bits
        const unsigned symbol = mainCode_.Decode(bits);
        if (symbol < kRepeatMatch) {
            output[position++] = uint8_t(symbol);
            continue;
        }
        if (symbol == kEndOfBlock) {
            stop = Stop::BlockEnd;
            break;
        }
        const Match match = ReadMatch(symbol, bits, recent);
        if (match.distance == 0 || match.distance > position)
            return Stop::Damage;
        const size_t length = std::min<size_t>(match.length, end - position);
        CopyMatch(output + position, length, match.distance);
        position += length;
        recent = {{match.distance, recent.distances[0], recent.distances[1], recent.distances[2]},
                  match.length};
    }
    stream = bits;
    recent_ = recent;
    position_ = position;
    return stop;
}

TRarUnpacker::Stop TRarUnpacker::DecodeAudio(TBitReader& bits, size_t end)
{
    while (position_ < end) {
        bits.Refill();
        const unsigned symbol = audioCodes_[channel_].Decode(bits);
        if (symbol >= kEndOfAudioBlock)
            return symbol == kEndOfAudioBlock ? Stop::BlockEnd : Stop::Damage;
        output_[position_++] = channels_[channel_].Restore(uint8_t(symbol), sharedStep_);
        if (++channel_ == channelCount_)
            channel_ = 0;
    }
    return Stop::MemberEnd;
}

/// A block may end together with a member. The header of the next block then follows in this member's data.
void TRarUnpacker::ReadTrailingHeader(TBitReader& bits)
{
    // Anything shorter than five bytes, the one begun included, is padding.
    if (!inBlock_ || bits.BitsLeft() <= 32)
        return;
    bits.Refill();
    const bool blockEnds = channelCount_ != 0 ? audioCodes_[channel_].Decode(bits) == kEndOfAudioBlock
                                              : mainCode_.Decode(bits) == kEndOfBlock;
    if (blockEnds)
        inBlock_ = ReadBlockHeader(bits);
}
