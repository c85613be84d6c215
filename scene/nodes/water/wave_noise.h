#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <vector>

struct TRippleSettings {
    /// The ratio of each octave's weight to that of the one before.
    float falloff = 0.607f;
    /// The same for their speeds.
    float octaveStep = 1.27f;
    /// Held to 4..32. The first four are seen; more only make those weaker.
    int octaves = 8;
};

/// The height field of the ripples: four octaves of noise, each fading through a ring of random tiles. In
/// fixed point, with 16384 for 1. Needs no device and allocates only when it is made.
class TWaveNoise {
public:
    static constexpr int kSize = 128;
    static constexpr int kTileSize = 16;
    static constexpr int kTileCount = 256;

    using TTile = std::array<int32_t, kTileSize * kTileSize>;

    /// kTileCount smoothed tiles from the C library's random generator.
    static std::vector<TTile> BuildNoise();

    explicit TWaveNoise(std::vector<TTile> tiles = BuildNoise()) : tiles_(std::move(tiles)) {}

    void GenerateHeights(double time, const TRippleSettings& settings);
    int32_t HeightAt(int x, int y) const { return heights_[size_t(y)][size_t(x)]; }
    /// Fills a row of a 16-bit texture, in which 0x8000 is the height 0.
    void WriteRow(int y, std::span<uint16_t> texels) const;

private:
    TTile BlendTiles(double time, float weight) const;

    std::vector<TTile> tiles_;
    std::array<std::array<int32_t, kSize>, kSize> heights_{};
};
