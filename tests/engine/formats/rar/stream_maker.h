#pragma once

#include "engine/base/bytes.h"

#include <random>

/// Makes valid RAR 2.0 streams of random symbols under random codes. It does not know what they unpack to:
/// that is for two independent readers to agree on.
class TStreamMaker {
public:
    /// `samples` bytes. The errors drift slowly, so that the predictor's weights travel to their limits.
    void AudioBlock(unsigned channels, size_t samples);
    /// At least `symbols` bytes, by literals and every kind of match. The distances need 1 MiB before the
    /// block.
    void MatchBlock(size_t symbols);
    /// Ends the block and gives the header of one with `channels` (0 for matches), as the two above do first.
    void StartBlock(unsigned channels);
    /// Samples that continue the current audio block.
    void Samples(size_t count);
    /// What was made since the last call. The stream goes on, as a solid one does.
    Bytes TakeMember();

private:
    void Put(uint32_t value, unsigned count);
    void PutRandom(unsigned count) { Put(uint32_t(random_()), count); }
    /// `symbol` in the code whose lengths are the `count` from `first` on.
    void PutSymbol(unsigned symbol, size_t first, size_t count);
    void PutMatchDistance();

    std::mt19937 random_{7};
    Bytes bytes_;
    unsigned freeBits_ = 0;
    Bytes lengths_ = Bytes(4 * 257);
    std::vector<int> codes_;
    bool started_ = false;
    unsigned channels_ = 0, channel_ = 0;
};

struct TPackedMember {
    Bytes packed;
    size_t size;
    uint32_t crc;
};

/// A solid archive of compressed members named "0", "1" and so on.
Bytes SolidArchive(const std::vector<TPackedMember>& members);
