/*
 * Turns a quad in viewport fractions into four pixel vertices: one shared builder walks the
 * corners of the unit square, and each public function supplies only the mapping from corner to
 * viewport position.
 */
#include "engine/render/screen_quad.h"

#include "engine/base/math.h"

namespace {

/// `place` gives the viewport position of a corner of the unit square.
template <class Place>
TQuadStrip MakeStrip(const TScreenQuad& quad, const TViewport& viewport, Place place)
{
    const auto corner = [&](bool right, bool bottom) {
        return TScreenVertex{
            .position = viewport.ToPixels(place(Vec2{float(right), float(bottom)})),
            .z = quad.z,
            .color = quad.color,
            .uv = {right ? quad.uvMax.x : quad.uvMin.x, bottom ? quad.uvMax.y : quad.uvMin.y}};
    };
    return {corner(false, true), corner(false, false), corner(true, true), corner(true, false)};
}

} // namespace

TQuadStrip QuadStrip(const TScreenQuad& quad, const TViewport& viewport)
{
    return MakeStrip(quad, viewport, [&](Vec2 corner) {
        return quad.position + Vec2{corner.x * quad.size.x, corner.y * quad.size.y};
    });
}

TQuadStrip RotatedQuadStrip(const TScreenQuad& quad, float degrees, const TViewport& viewport)
{
    constexpr float kAspect = 4.0f / 3;
    const float cosine = std::cos(degrees * kDegToRad), sine = std::sin(degrees * kDegToRad);
    return MakeStrip(quad, viewport, [&](Vec2 corner) {
        // x is stretched to the units of y before the turn and shrunk back after it, or the quad
        // would shear. At 90 degrees a half width of 0.3 becomes a y offset of 0.4, which is 240
        // pixels either way at 800x600.
        const float x = (corner.x - 0.5f) * quad.size.x * kAspect, y = (corner.y - 0.5f) * quad.size.y;
        return quad.position + Vec2{(x * cosine - y * sine) / kAspect, x * sine + y * cosine};
    });
}
