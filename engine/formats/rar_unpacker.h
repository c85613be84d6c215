#pragma once

#include "engine/formats/huffman_code.h"
#include "engine/formats/rar_audio.h"

/// Decompresses a RAR 2.0 stream: one member, or the members of a solid run one after the other. The stream
/// is a row of blocks, each with Huffman codes of its own, that hold either literals and matches or audio
/// samples.
class TRarUnpacker {
public:
    /// Continues the stream by a member of `size` bytes. False when the data is damaged; the unpacker is then
    /// of no further use. A size that `packed` cannot hold is refused before memory is spent on it.
    bool Unpack(ByteView packed, size_t size);
    /// What the last Unpack produced. Ends the stream.
    Bytes TakeLastMember();

private:
    static constexpr size_t kMaxChannels = 4, kAudioSymbols = 257;

    enum class Stop { MemberEnd, BlockEnd, Damage };

    struct Match {
        uint32_t length, distance;
    };

    /// What a match may refer to in place of spelling itself out.
    struct RecentMatches {
        /// The latest first.
        std::array<uint32_t, 4> distances{};
        uint32_t length = 0;
    };

    bool ReadBlockHeader(TBitReader& bits);
    bool ReadCodeLengths(TBitReader& bits, size_t count);
    Stop DecodeMatches(TBitReader& stream, size_t end);
    Match ReadMatch(unsigned symbol, TBitReader& bits, const RecentMatches& recent) const;
    Stop DecodeAudio(TBitReader& bits, size_t end);
    void ReadTrailingHeader(TBitReader& bits);

    /// As much of the earlier members as a match can reach, then the current one.
    Bytes output_;
    size_t memberStart_ = 0, position_ = 0;

    bool inBlock_ = false;
    /// Kept between blocks, because a header gives them as differences.
    std::array<uint8_t, kMaxChannels * kAudioSymbols> codeLengths_{};
    THuffmanCode mainCode_, distanceCode_, lengthCode_;
    RecentMatches recent_;

    /// 0 in a block of matches.
    size_t channelCount_ = 0;
    size_t channel_ = 0;
    int sharedStep_ = 0;
    std::array<THuffmanCode, kMaxChannels> audioCodes_;
    std::array<TRarAudioChannel, kMaxChannels> channels_;
};
