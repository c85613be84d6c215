// From the image of a sound file to stereo frames.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

using TSoundImage = std::span<const uint8_t>;

/// One instant of sound, nominally within -1 to 1. A mono file has the same value on both sides.
struct TFrame {
    float left = 0, right = 0;
};

class TDecoder {
public:
    virtual ~TDecoder() = default;

    /// Frames per second.
    virtual int Rate() const = 0;
    /// Fills the start of `frames` and says how many that took; 0 only at the end of the sound.
    virtual size_t Read(std::span<TFrame> frames) = 0;
    virtual void Rewind() = 0;
};

inline constexpr int kMinRate = 100, kMaxRate = 384000;

// These read from `image`, which must outlive the decoder, and give null for what they cannot decode. A file
// that is cut short or damaged part of the way plays up to there.

/// Integer samples of 8 to 32 bits or floats; of more than two channels the first two.
std::unique_ptr<TDecoder> OpenWav(TSoundImage image);
std::unique_ptr<TDecoder> OpenVorbis(TSoundImage image);
/// Either kind, told by its content.
std::unique_ptr<TDecoder> OpenDecoder(TSoundImage image);

/// Decodes `image` whole, so that playing costs next to nothing and `image` is no longer needed. Also null
/// for a sound without frames, or of more than about twelve minutes.
std::unique_ptr<TDecoder> DecodeWhole(TSoundImage image);

/// A little-endian number of up to 4 bytes.
constexpr uint32_t LittleEndian(TSoundImage bytes)
{
    uint32_t value = 0;
    for (size_t i = 0; i < bytes.size(); ++i)
        value |= uint32_t(bytes[i]) << (8 * i);
    return value;
}

/// Whether the four letters of `tag` stand at `offset`.
bool HasTag(TSoundImage image, size_t offset, const char (&tag)[5]);
