/*
 * Paints the poster pixel by pixel. Each pixel becomes a point in poster units, and one brush
 * carries its colour through the scene from back to front. A later painter covers what the earlier
 * ones left, so the order of calls in PaintPoster is the order of depth. Shapes laid with Fill get
 * an edge one pixel soft at any picture size.
 */
#include "content/bake/shell/poster.h"

#include "content/bake/kit/noise.h"

#include <algorithm>

namespace {

constexpr float kHorizon = 0.6f;
constexpr Vec2 kSun = {0.02f, 0.545f};
constexpr Vec2 kLamp = {0.22f, 0.285f};
constexpr Vec3 kNight = Rgb(0x141A30);

/// Lays flat shapes over a colour. A shape is given by the distance to its edge, negative inside.
struct TBrush {
    Vec3 color;
    float pixel;

    void Fill(float distance, Vec3 paint, float opacity = 1)
    {
        // Full paint from half a pixel inside the edge, none from half a pixel outside, and half
        // of it on the edge itself.
        color = Lerp(color, paint, Saturate(0.5f - distance / pixel) * opacity);
    }
};

/// The distance to an upright trapezium about x = 0.
float Trapezium(Vec2 p, float top, float bottom, float topHalf, float bottomHalf)
{
    // Needs bottom > top, as their difference is a divisor. A topHalf of 0 makes a triangle, as
    // for the lighthouse roof.
    const float half = Lerp(topHalf, bottomHalf, Saturate((p.y - top) / (bottom - top)));
    return std::max({std::abs(p.x) - half, top - p.y, p.y - bottom});
}

Vec3 SkyAt(Vec2 p)
{
    Vec3 color = Lerp(Rgb(0x1B2A52), Rgb(0x5A4F86), SmoothStep(-0.05f, 0.3f, p.y));
    color = Lerp(color, Rgb(0xD9776A), SmoothStep(0.18f, 0.52f, p.y));
    color = Lerp(color, Rgb(0xFFB262), SmoothStep(0.4f, 0.63f, p.y));
    return Lerp(color, Rgb(0xFFDC96), 0.75f * Bell(Length({(p.x - kSun.x) * 0.6f, p.y - kSun.y, 0}), 0.14f));
}

void PaintSky(TBrush& brush, Vec2 p)
{
    brush.Fill(Length(p - kSun) - 0.062f, Rgb(0xFFF3CF));
    const float cloud = Fractal(Vec2{p.x * 2.2f, p.y * 26}, 4, 5) * Bell(p.y - 0.34f, 0.2f);
    brush.color = Lerp(brush.color, Lerp(Rgb(0xB56A80), Rgb(0xFFD29A), SmoothStep(0.15f, 0.5f, p.y)),
                       0.6f * SmoothStep(0.08f, 0.5f, cloud));
    const Vec2 ray = p - kLamp;
    // The beam leaves the lamp to both sides and widens with distance; the 0.006 keeps its width
    // above zero at the lamp itself.
    const float beam = Bell(ray.y - ray.x * 0.07f, 0.006f + std::abs(ray.x) * 0.07f) * Bell(ray.x, 0.5f);
    brush.color = Lerp(brush.color, Rgb(0xFFF0C4), 0.5f * beam);
}

void PaintSea(TBrush& brush, Vec2 p)
{
    const float below = std::max(p.y - kHorizon, 0.0f);
    // Runs from 1 / 0.035, about 29, at the horizon to about 2.3 at the poster's foot, so ripples
    // grow finer with distance. The 0.035 also prevents a division by zero for points in the sky.
    const float depth = 1 / (below + 0.035f);
    const float ripple = Fractal(Vec2{p.x * depth * 1.3f, depth * 7}, 3, 9);
    Vec3 sea = Lerp(Rgb(0x8A5A72), Rgb(0x27345C), SmoothStep(-0.03f, 0.12f, below + ripple * 0.03f));
    sea = Lerp(sea, kNight, SmoothStep(0.08f, 0.34f, below + ripple * 0.04f));
    const float path = Bell(p.x - kSun.x, 0.05f + below * 0.5f) * Bell(below, 0.13f);
    // Covers only what is below the horizon, and so cuts off the sun, whose disc reaches down to
    // 0.545 + 0.062 = 0.607.
    brush.Fill(kHorizon - p.y,
               Lerp(sea, Rgb(0xFFD48A), SmoothStep(0.35f, 0.9f, path + ripple * 0.9f * path)));
}

void PaintLighthouse(TBrush& brush, Vec2 p)
{
    const Vec2 q = p - kLamp;
    const Vec3 band = Fraction((q.y - 0.028f) / 0.088f) < 0.5f ? Rgb(0xF6DDC4) : Rgb(0xC2413A);
    const float shade = SmoothStep(-0.028f, 0.022f, q.x);
    brush.Fill(Trapezium(q, 0.02f, 0.27f, 0.019f, 0.036f), Lerp(band, band * Rgb(0x55507C), shade));
    brush.Fill(Trapezium(q, -0.016f, 0.018f, 0.015f, 0.015f), Rgb(0xFFF6D8));
    brush.Fill(Trapezium(q, 0.015f, 0.029f, 0.031f, 0.021f), kNight);
    brush.Fill(Trapezium(q, -0.042f, -0.015f, 0, 0.023f), kNight);
    brush.color = Lerp(brush.color, Rgb(0xFFF6D8), 0.8f * Bell(Length(q), 0.018f));
}

void PaintIsland(TBrush& brush, Vec2 p)
{
    const Vec2 house = p - Vec2{0.33f, 0.5f};
    // The nearest of three shapes is their union, so walls, roof and chimney are filled at once
    // and show no seams.
    brush.Fill(std::min({Trapezium(house, 0.018f, 0.07f, 0.036f, 0.036f),
                         Trapezium(house, -0.004f, 0.02f, 0.026f, 0.043f),
                         Trapezium(house - Vec2{0.018f, 0}, -0.014f, 0, 0.004f, 0.004f)}),
               kNight);
    brush.Fill(Trapezium(house - Vec2{-0.012f, 0}, 0.026f, 0.037f, 0.005f, 0.005f), Rgb(0xFFC46A));

    const float rise = SmoothStep(0.07f, 0.19f, p.x) * SmoothStep(0.8f, 0.3f, p.x);
    // At the tower the rise is 1 and the top about 0.537, which hides the tower's foot at 0.555.
    // Where the rise is 0 the top sinks to the shore line or below, and the land ends.
    const float top = 0.645f - 0.108f * rise + 0.007f * Fractal(Vec2{p.x * 30, 0.5f}, 3, 2);
    const float shore = 0.638f + 0.004f * Noise(Vec2{p.x * 25, 3.5f});
    brush.Fill(std::max(top - p.y, p.y - shore), kNight);
}

void PaintGull(TBrush& brush, Vec2 p, Vec2 where, float span)
{
    const Vec2 q = (p - where) * (1 / span);
    const float out = std::abs(q.x);
    const float wing = std::abs(q.y + 0.2f * q.x + 0.3f * std::sin(std::min(out, 1.0f) * 2.5f));
    // The wings were shaped with their tips at 1, so the distance is scaled back to poster units,
    // in which Fill measures a pixel.
    brush.Fill(std::max(wing - 0.09f * (1 - out), out - 1) * span, kNight, 0.9f);
}

} // namespace

TImage PaintPoster(int width, int height, TPosterView view)
{
    const float pixel = view.height / float(height);
    return TImage::Paint(width, height, [&](float u, float v) {
        const Vec2 p = view.centre + Vec2{(u - 0.5f) * float(width), (v - 0.5f) * float(height)} * pixel;
        TBrush brush = {SkyAt(p), pixel};
        PaintSky(brush, p);
        PaintSea(brush, p);
        PaintLighthouse(brush, p);
        PaintIsland(brush, p);
        PaintGull(brush, p, {-0.2f, 0.39f}, 0.03f);
        PaintGull(brush, p, {-0.28f, 0.43f}, 0.02f);
        PaintGull(brush, p, {-0.13f, 0.445f}, 0.015f);
        return ToVec4(brush.color, 1);
    });
}
