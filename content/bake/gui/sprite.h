#pragma once

#include "content/bake/kit/image.h"

#include <functional>

/// 0xRRGGBB as an opaque colour.
constexpr Vec4 Rgb(uint32_t rgb)
{
    return {float(rgb >> 16 & 0xFF) / 255, float(rgb >> 8 & 0xFF) / 255, float(rgb & 0xFF) / 255, 1};
}

/// A small picture built from antialiased shapes. Positions are pixels, colours 0xRRGGBB.
class TSprite : public TImage {
public:
    /// Transparent. Filtering mixes `edge` into the rim of what is drawn, so it should be the rim's colour.
    TSprite(int width, int height, uint32_t edge);

    /// A rounded rectangle with a border of one pixel.
    TSprite& Box(Vec2 min, Vec2 max, float radius, uint32_t fill, uint32_t border);
    /// Only the border, `thickness` wide.
    TSprite& Outline(Vec2 min, Vec2 max, float radius, float thickness, uint32_t color);
    /// Lines with round ends through the points.
    TSprite& Stroke(const std::vector<Vec2>& points, float thickness, uint32_t color);
    TSprite& Polygon(const std::vector<Vec2>& corners, uint32_t color);

private:
    TSprite& Fill(uint32_t color, const std::function<bool(Vec2)>& inside);
};
