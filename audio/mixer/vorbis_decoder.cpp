#include "audio/mixer/decoder.h"

#include <algorithm>
#include <array>
#include <climits>
#include <numeric>
#include <vector>

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

constexpr size_t kPageHeaderSize = 27, kChecksumOffset = 22;
/// The decoder's whole memory, so that no header can make it ask for more. Stereo needs about a quarter.
constexpr int kArenaSize = 1 << 20;

constexpr auto kChecksumTable = [] {
    std::array<uint32_t, 256> table{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t value = byte << 24;
        for (int bit = 0; bit < 8; ++bit)
            value = value << 1 ^ (value >> 31 ? 0x04C11DB7u : 0);
        table[byte] = value;
    }
    return table;
}();

/// The size of the Ogg page that `bytes` starts with; 0 unless it is whole and its checksum is right.
size_t IntactPageSize(TSoundImage bytes)
{
    if (bytes.size() < kPageHeaderSize || !HasTag(bytes, 0, "OggS"))
        return 0;
    const size_t segmentCount = bytes[kPageHeaderSize - 1];
    if (bytes.size() < kPageHeaderSize + segmentCount)
        return 0;
    const TSoundImage segments = bytes.subspan(kPageHeaderSize, segmentCount);
    const size_t size = std::accumulate(segments.begin(), segments.end(), kPageHeaderSize + segmentCount);
    if (bytes.size() < size)
        return 0;

    uint32_t sum = 0;
    for (size_t i = 0; i < size; ++i) {
        const bool isChecksum = i >= kChecksumOffset && i < kChecksumOffset + 4;
        sum = sum << 8 ^ kChecksumTable[sum >> 24 ^ (isChecksum ? 0 : bytes[i])];
    }
    return sum == LittleEndian(bytes.subspan(kChecksumOffset, 4)) ? size : 0;
}

/// stb_vorbis ignores the checksums and is not safe on damaged data, so it only gets to see intact pages.
TSoundImage IntactPages(TSoundImage image)
{
    size_t end = 0;
    while (const size_t size = IntactPageSize(image.subspan(end)))
        end += size;
    return image.first(end);
}

class TVorbisDecoder final : public TDecoder {
public:
    explicit TVorbisDecoder(TSoundImage image)
    {
        const stb_vorbis_alloc memory{arena_.data(), kArenaSize};
        int error = 0;
        vorbis_.reset(stb_vorbis_open_memory(image.data(), int(image.size()), &error, &memory));
        if (vorbis_)
            info_ = stb_vorbis_get_info(vorbis_.get());
    }

    bool Ok() const { return vorbis_ && info_.sample_rate >= kMinRate && info_.sample_rate <= kMaxRate; }
    int Rate() const override { return int(info_.sample_rate); }

    void Rewind() override
    {
        stb_vorbis_seek_start(vorbis_.get());
        left_ = right_ = {};
    }

    size_t Read(std::span<TFrame> frames) override
    {
        if (left_.empty())
            DecodePacket();
        const size_t count = std::min(frames.size(), left_.size());
        for (size_t i = 0; i < count; ++i)
            frames[i] = {left_[i], right_[i]};
        left_ = left_.subspan(count);
        right_ = right_.subspan(count);
        return count;
    }

private:
    struct TCloser {
        void operator()(stb_vorbis* vorbis) const { stb_vorbis_close(vorbis); }
    };

    void DecodePacket()
    {
        float** channels = nullptr;
        const int count = stb_vorbis_get_frame_float(vorbis_.get(), nullptr, &channels);
        if (count <= 0)
            return;
        // With three channels, or five and more, the second one is the centre.
        const int right = info_.channels == 1 ? 0 : info_.channels == 2 || info_.channels == 4 ? 1 : 2;
        left_ = {channels[0], size_t(count)};
        right_ = {channels[right], size_t(count)};
    }

    std::vector<char> arena_ = std::vector<char>(kArenaSize);
    std::unique_ptr<stb_vorbis, TCloser> vorbis_;
    stb_vorbis_info info_{};
    /// What is left of the last packet, in the decoder's own memory.
    std::span<const float> left_, right_;
};

} // namespace

std::unique_ptr<TDecoder> OpenVorbis(TSoundImage image)
{
    const TSoundImage pages = IntactPages(image);
    if (pages.empty() || pages.size() > INT_MAX)
        return nullptr;
    auto decoder = std::make_unique<TVorbisDecoder>(pages);
    if (!decoder->Ok())
        return nullptr;
    return decoder;
}
