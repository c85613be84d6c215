/*
 * Paints a square picture of foam whose alpha falls with the distance to the shore. ShoreDistances
 * looks for places where the scenery canvases cross y 0 and spreads distances around each into a
 * grid; PaintSurf then turns the grid into opacity and takes the colour from the light. Both must
 * map between world and picture alike, with +z at the top.
 */
#include "content/bake/show/surf.h"

namespace {

constexpr int kSize = 256;
constexpr float kReach = 6; ///< metres from the shore

/// Metres from each texel to the nearest waterline, up to kReach.
std::vector<float> ShoreDistances(const TSurfArea& area, const std::vector<const TCanvas*>& scenery)
{
    const float texel = area.side / kSize;
    const int radius = int(kReach / texel) + 1;
    std::vector<float> distances(kSize * kSize, kReach);
    // Only texels within reach of the point are visited: with a side of 128 a texel is 0.5 and the
    // radius 13. A point outside the picture can still touch its border texels, as the bounds are
    // clamped.
    const auto markShore = [&](Vec3 point) {
        const Vec2 at = Vec2{point.x - area.centre.x, area.centre.y - point.z} * (1 / texel) +
                        Vec2{kSize - 1, kSize - 1} * 0.5f;
        for (int y = std::max(int(at.y) - radius, 0); y <= std::min(int(at.y) + radius, kSize - 1); ++y) {
            for (int x = std::max(int(at.x) - radius, 0); x <= std::min(int(at.x) + radius, kSize - 1); ++x) {
                float& distance = distances[size_t(y) * kSize + size_t(x)];
                distance = std::min(distance, Length(Vec2{float(x), float(y)} - at) * texel);
            }
        }
    };
    for (const TCanvas* canvas : scenery)
        for (int y = 0; y < canvas->Height(); y += 3)
            for (int x = 0; x < canvas->Width(); x += 3)
                if ((canvas->At(x, y).position.y < 0) != (canvas->At(x + 3, y + 3).position.y < 0))
                    markShore(canvas->At(x, y).position);
    return distances;
}

} // namespace

TImage PaintSurf(const TSurfArea& area, const std::vector<const TCanvas*>& scenery, const TLighting& lighting)
{
    const std::vector<float> distances = ShoreDistances(area, scenery);
    const Vec3 sunlit = Rgb(0xF4D4B8), shaded = Rgb(0xA09CB4);
    return TImage::Paint(kSize, kSize, [&](float u, float v) {
        const float distance = distances[size_t(int(v * kSize)) * kSize + size_t(int(u * kSize))];
        if (distance >= kReach)
            return ToVec4(shaded, 0);
        const Vec2 where = area.centre + Vec2{u - 0.5f, 0.5f - v} * area.side;
        const float width = 1.7f + 1.5f * Fractal(where * 0.13f, 3);
        // Foam fades exponentially, and the second factor takes it to exactly 0 at kReach so that
        // no rim shows. At a width of 1.7, a distance of 1.7 leaves about 0.37.
        const float foam =
            std::exp(-distance / std::max(width, 0.6f)) * SmoothStep(kReach, kReach / 2, distance);
        return ToVec4(Lerp(shaded, sunlit, lighting.KeyExposure({where.x, 0.5f, where.y})), foam);
    });
}
