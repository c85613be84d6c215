/*
 * Turns a RIFF/WAVE image held in memory into a decoder that yields stereo float frames. OpenWav
 * walks the chunks, ParseFormat vets the format, and the first data chunk that follows it with at
 * least one whole frame goes to a TWavDecoder. Samples are converted only as Read asks for them,
 * so rewinding just restores the unread part.
 */
#include "audio/mixer/decoder.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <optional>

namespace {

enum FormatTag : uint32_t { kInteger = 1, kFloat = 3, kExtensible = 0xFFFE };

struct TWavFormat {
    bool isFloat;
    size_t channels, sampleSize;
    int rate;

    size_t FrameSize() const { return channels * sampleSize; }
};

std::optional<TWavFormat> ParseFormat(TSoundImage chunk)
{
    if (chunk.size() < 16)
        return std::nullopt;
    const auto field = [&](size_t offset, size_t size) { return LittleEndian(chunk.subspan(offset, size)); };
    // The extensible form keeps its real tag at offset 24, hence the 26 bytes. A shorter chunk
    // keeps 0xFFFE and is refused below.
    const uint32_t tag = field(0, 2) == kExtensible && chunk.size() >= 26 ? field(24, 2) : field(0, 2);
    const uint32_t channels = field(2, 2), rate = field(4, 4), bits = field(14, 2);

    // The lower bound also refuses 0 bits, which would pass the modulo and give Read a frame size
    // of 0 to divide by.
    const bool known =
        tag == kInteger ? bits % 8 == 0 && bits >= 8 && bits <= 32 : tag == kFloat && bits == 32;
    if (!known || channels == 0 || rate < kMinRate || rate > kMaxRate)
        return std::nullopt;
    return TWavFormat{tag == kFloat, channels, bits / 8, int(rate)};
}

class TWavDecoder final : public TDecoder {
public:
    TWavDecoder(TWavFormat format, TSoundImage data) : format_(format), data_(data), rest_(data) {}

    int Rate() const override { return format_.rate; }
    void Rewind() override { rest_ = data_; }

    size_t Read(std::span<TFrame> frames) override
    {
        // Counts whole frames only, so a cut-off last frame is never read and the end shows as 0.
        const size_t count = std::min(frames.size(), rest_.size() / format_.FrameSize());
        for (TFrame& frame : frames.first(count)) {
            frame.left = SampleAt(0);
            frame.right = format_.channels > 1 ? SampleAt(format_.sampleSize) : frame.left;
            rest_ = rest_.subspan(format_.FrameSize());
        }
        return count;
    }

private:
    float SampleAt(size_t offset) const
    {
        const uint32_t bits = LittleEndian(rest_.subspan(offset, format_.sampleSize));
        if (format_.isFloat) {
            const float value = std::bit_cast<float>(bits);
            // NaN has to be caught first, because clamp would let it through.
            return std::isnan(value) ? 0 : std::clamp(value, -1.0f, 1.0f);
        }
        if (format_.sampleSize == 1) // the one size that is stored unsigned
            return (float(bits) - 128) / 128;
        // Moves the sample's sign bit to bit 31, so one scale fits 16, 24 and 32 bits: 0x4000 in
        // 16 bits becomes 0x40000000, which gives 0.5.
        return float(int32_t(bits << (32 - 8 * format_.sampleSize))) * 0x1p-31f;
    }

    TWavFormat format_;
    TSoundImage data_, rest_;
};

} // namespace

std::unique_ptr<TDecoder> OpenWav(TSoundImage image)
{
    if (!HasTag(image, 0, "RIFF") || !HasTag(image, 8, "WAVE"))
        return nullptr;

    std::optional<TWavFormat> format;
    for (TSoundImage rest = image.subspan(12); rest.size() >= 8;) {
        // A size that overruns the image is cut to what is left, so a truncated file still plays.
        const size_t size = std::min<size_t>(LittleEndian(rest.subspan(4, 4)), rest.size() - 8);
        const TSoundImage body = rest.subspan(8, size);
        if (HasTag(rest, 0, "fmt "))
            format = ParseFormat(body);
        else if (HasTag(rest, 0, "data") && format && size >= format->FrameSize())
            return std::make_unique<TWavDecoder>(*format, body);
        // A chunk of odd size is followed by a padding byte.
        rest = rest.subspan(std::min(8 + size + size % 2, rest.size()));
    }
    return nullptr;
}
