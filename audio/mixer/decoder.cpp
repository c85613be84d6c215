/*
 * Chooses a decoder by the first bytes of an image and, on request, runs it to the end and keeps
 * the frames in memory. The result is a TDecoder either way, so playback code treats streamed and
 * fully decoded sounds alike.
 */
#include "audio/mixer/decoder.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <vector>

namespace {

// 33,554,432 frames of 8 bytes, or 256 MiB; at 44,100 Hz that is about 760 seconds.
constexpr size_t kMaxWholeFrames = size_t(1) << 25;

class TDecodedSound final : public TDecoder {
public:
    TDecodedSound(std::vector<TFrame> frames, int rate) : frames_(std::move(frames)), rate_(rate) {}

    int Rate() const override { return rate_; }
    void Rewind() override { next_ = 0; }

    size_t Read(std::span<TFrame> frames) override
    {
        // `next_` never passes the size, so the subtraction cannot wrap; at the end it yields 0.
        const size_t count = std::min(frames.size(), frames_.size() - next_);
        std::copy_n(frames_.data() + next_, count, frames.data());
        next_ += count;
        return count;
    }

private:
    std::vector<TFrame> frames_;
    int rate_;
    size_t next_ = 0;
};

} // namespace

bool HasTag(TSoundImage image, size_t offset, const char (&tag)[5])
{
    // The size is tested first, so a short image is never read past its end.
    return image.size() >= offset + 4 && std::memcmp(&image[offset], tag, 4) == 0;
}

std::unique_ptr<TDecoder> OpenDecoder(TSoundImage image)
{
    return HasTag(image, 0, "OggS") ? OpenVorbis(image) : OpenWav(image);
}

std::unique_ptr<TDecoder> DecodeWhole(TSoundImage image)
{
    const auto decoder = OpenDecoder(image);
    if (!decoder)
        return nullptr;

    std::vector<TFrame> frames;
    std::array<TFrame, 1024> piece;
    // A read that fills less than `piece` is not the end; 0 is.
    while (const size_t count = decoder->Read(piece)) {
        if (frames.size() + count > kMaxWholeFrames)
            return nullptr;
        frames.insert(frames.end(), piece.data(), piece.data() + count);
    }
    if (frames.empty())
        return nullptr;
    // Growing may have left much spare capacity, which would otherwise be held as long as the
    // sound.
    frames.shrink_to_fit();
    return std::make_unique<TDecodedSound>(std::move(frames), decoder->Rate());
}
