#include "scene/nodes/water/wave_noise.h"

#include "engine/base/math.h"

#include <algorithm>
#include <cstdlib>
#include <numbers>

namespace {

constexpr int kTileSize = TWaveNoise::kTileSize;
constexpr int kOne = 16384;
constexpr int kVisibleOctaves = 4, kMaxOctaves = 32;
/// Far beyond any use, and small enough for the weights to stay finite.
constexpr float kMaxFalloff = 1000;

/// Wraps round at the edges.
constexpr size_t InTile(int x, int y)
{
    return size_t(y) % kTileSize * kTileSize + size_t(x) % kTileSize;
}

using THeights = std::array<std::array<int32_t, TWaveNoise::kSize>, TWaveNoise::kSize>;

/// Adds the tile, stretched to cells of 2^`kShift` texels. Each row blends the two rows of the tile once, and
/// then only the columns; the sum is the same as of blending each texel's four corners.
template <int kShift>
void AddStretched(const TWaveNoise::TTile& tile, THeights& heights)
{
    constexpr int cell = 1 << kShift, shift = kShift;
    for (int y = 0; y < TWaveNoise::kSize; ++y) {
        const int row = y >> shift, fy = y & (cell - 1);
        std::array<int32_t, kTileSize + 1> columns;
        for (int x = 0; x <= kTileSize; ++x)
            columns[size_t(x)] = (cell - fy) * tile[InTile(x, row)] + fy * tile[InTile(x, row + 1)];
        // (cell - fx) * a + fx * b is cell * a + fx * (b - a).
        int32_t* texel = heights[size_t(y)].data();
        for (int column = 0; column < TWaveNoise::kSize >> shift; ++column, texel += cell) {
            const auto left = size_t(column & (kTileSize - 1));
            const int32_t start = cell * columns[left], step = columns[left + 1] - columns[left];
            for (int fx = 0; fx < cell; ++fx)
                texel[fx] += (start + fx * step) >> 2 * shift;
        }
    }
}

} // namespace

std::vector<TWaveNoise::TTile> TWaveNoise::BuildNoise()
{
    std::vector<TTile> tiles(kTileCount);
    for (TTile& tile : tiles) {
        std::array<float, kTileSize * kTileSize> raw;
        std::ranges::generate(raw, [] { return (RandomFraction() - 0.5f) * 4; });
        for (int y = 0; y < kTileSize; ++y) {
            for (int x = 0; x < kTileSize; ++x) {
                float sum = 5 * raw[InTile(x, y)];
                for (int neighbour = 0; neighbour < 9; ++neighbour)
                    sum += raw[InTile(x + neighbour % 3 - 1, y + neighbour / 3 - 1)];
                tile[InTile(x, y)] = TruncToInt(sum / 14 * kOne);
            }
        }
    }
    return tiles;
}

TWaveNoise::TTile TWaveNoise::BlendTiles(double time, float weight) const
{
    time = std::isfinite(time) ? time - std::floor(time / kTileCount) * kTileCount : 0;
    const int first = TruncToInt(time);
    TTile blend{};
    // Three squared sines a third of their period apart have a constant sum, so the fade never pulses.
    for (int step = 0; step < 3; ++step) {
        const double sine = std::sin((time - first + 2 - step) * std::numbers::pi / 3);
        const int32_t share = TruncToInt(float(sine * sine * 2 / 3) * weight * kOne);
        const TTile& tile = tiles_[size_t(first + step) % tiles_.size()];
        for (size_t i = 0; i < blend.size(); ++i)
            blend[i] += tile[i] * share >> 15;
    }
    return blend;
}

void TWaveNoise::GenerateHeights(double time, const TRippleSettings& settings)
{
    const double falloff = Clamp(settings.falloff, 0, kMaxFalloff);
    double weightSum = 0;
    for (int i = 0; i < std::clamp(settings.octaves, kVisibleOctaves, kMaxOctaves); ++i)
        weightSum += std::pow(falloff, i);

    std::array<TTile, kVisibleOctaves> octaves;
    for (int i = 0; i < kVisibleOctaves; ++i)
        octaves[size_t(i)] =
            BlendTiles(time * std::pow(settings.octaveStep, i), float(std::pow(falloff, i) / weightSum));

    for (int y = 0; y < kSize; ++y)
        for (int x = 0; x < kSize; ++x)
            heights_[size_t(y)][size_t(x)] = octaves[3][InTile(x, y)];
    AddStretched<3>(octaves[0], heights_);
    AddStretched<2>(octaves[1], heights_);
    AddStretched<1>(octaves[2], heights_);
}

void TWaveNoise::WriteRow(int y, std::span<uint16_t> texels) const
{
    for (int x = 0; x < std::min(kSize, int(texels.size())); ++x)
        texels[size_t(x)] = uint16_t(HeightAt(x, y) - 0x8000);
}
