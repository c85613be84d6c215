/*
 * Draws shapes by asking, for sample points spread over each pixel, whether they lie inside, and
 * blending the colour with the share that does. The shapes differ only in the test that they hand
 * to Fill, and boxes and strokes build theirs on a distance. Each call paints over the earlier
 * ones and returns the sprite, so the order in a chain decides what ends on top.
 */
#include "content/bake/gui/sprite.h"

#include "engine/base/math.h"

#include <algorithm>

namespace {

constexpr int kSamples = 8;

/// Negative inside.
float DistanceToBox(Vec2 point, Vec2 min, Vec2 max, float radius)
{
    // For a box from 0 to 12 with radius 3, the point {0.5, 6} gives beyond = {2.5, -3}, outside =
    // {2.5, 0} and the distance 2.5 + 0 - 3 = -0.5.
    const Vec2 beyond = {std::max(min.x - point.x, point.x - max.x) + radius,
                         std::max(min.y - point.y, point.y - max.y) + radius};
    const Vec2 outside = {std::max(beyond.x, 0.0f), std::max(beyond.y, 0.0f)};
    return Length(outside) + std::min(std::max(beyond.x, beyond.y), 0.0f) - radius;
}

float DistanceToLine(Vec2 point, Vec2 from, Vec2 to)
{
    const Vec2 line = to - from;
    return Length(point - Lerp(from, to, Clamp(Dot(point - from, line) / Dot(line, line), 0, 1)));
}

} // namespace

TSprite::TSprite(int width, int height, uint32_t edge) : TImage(width, height, ToVec4(Rgb(edge).xyz(), 0)) {}

TSprite& TSprite::Fill(uint32_t color, const std::function<bool(Vec2)>& inside)
{
    for (int y = 0; y < Height(); ++y) {
        for (int x = 0; x < Width(); ++x) {
            int covered = 0;
            for (int i = 0; i < kSamples * kSamples; ++i) {
                const int column = i % kSamples, row = i / kSamples;
                const Vec2 sample = {float(column) + 0.5f, float(row) + 0.5f};
                covered += inside(Vec2{float(x), float(y)} + sample * (1.0f / kSamples));
            }
            Blend(x, y, ToVec4(Rgb(color).xyz(), float(covered) / (kSamples * kSamples)));
        }
    }
    return *this;
}

TSprite& TSprite::Box(Vec2 min, Vec2 max, float radius, uint32_t fill, uint32_t border)
{
    // The border colour fills the whole shape and the fill covers all but the outer pixel. The
    // soft edge of the fill therefore mixes with the border, not with what lay below.
    Fill(border, [&](Vec2 point) { return DistanceToBox(point, min, max, radius) < 0; });
    return Fill(fill, [&](Vec2 point) { return DistanceToBox(point, min, max, radius) < -1; });
}

TSprite& TSprite::Outline(Vec2 min, Vec2 max, float radius, float thickness, uint32_t color)
{
    return Fill(color, [&](Vec2 point) {
        const float distance = DistanceToBox(point, min, max, radius);
        return distance < 0 && distance >= -thickness;
    });
}

TSprite& TSprite::Stroke(const std::vector<Vec2>& points, float thickness, uint32_t color)
{
    return Fill(color, [&](Vec2 point) {
        for (size_t i = 1; i < points.size(); ++i)
            if (DistanceToLine(point, points[i - 1], points[i]) < thickness / 2)
                return true;
        return false;
    });
}

TSprite& TSprite::Polygon(const std::vector<Vec2>& corners, uint32_t color)
{
    return Fill(color, [&](Vec2 point) {
        bool inside = false;
        // Starting from the last corner closes the shape. Repeating the first corner at the end
        // does no harm, as an edge without height is skipped.
        Vec2 from = corners.back();
        for (const Vec2 to : corners) {
            if ((from.y > point.y) != (to.y > point.y))
                inside ^= point.x < Lerp(from.x, to.x, (point.y - from.y) / (to.y - from.y));
            from = to;
        }
        return inside;
    });
}
