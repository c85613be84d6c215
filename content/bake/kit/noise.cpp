/*
 * Builds repeatable gradient noise, layered noise and cell patterns from Hash, without any stored
 * state. Noise blends the gradients at the corners of the surrounding lattice cell, Fractal sums
 * scaled copies of it, and CellAt uses the same random vectors to place sites. Periods wrap only
 * the hashed cell numbers, never the distances, so patterns join without a step.
 */
#include "content/bake/kit/noise.h"

#include <algorithm>

namespace {

int Wrap(int cell, int period)
{
    // The remainder of a negative number is negative in C++, so the period is added once: cell -1
    // with period 4 gives -1, then 3.
    return period > 0 ? (cell % period + period) % period : cell;
}

float Ease(float t)
{
    // Slope and curvature are 0 at both ends, so neighbouring cells meet without a visible crease.
    return t * t * t * (t * (t * 6 - 15) + 10);
}

/// A random vector in the cube from -1 to 1, cut from one hash.
Vec3 Gradient(float hash)
{
    // Hash yields 24 bits, which this restores exactly; each byte then maps from 0..255 to -1..1.
    const int bits = int(hash * (1 << 24));
    return Vec3{float(bits & 0xFF), float(bits >> 8 & 0xFF), float(bits >> 16)} / 127.5f - Vec3{1, 1, 1};
}

} // namespace

float Noise(Vec2 point, int seed, int period)
{
    // Floor, unlike a cast, also works below zero: -0.25 lies in cell -1, at 0.75 inside it.
    const int x = int(std::floor(point.x)), y = int(std::floor(point.y));
    const Vec3 inside = {point.x - float(x), point.y - float(y), 0};
    const auto corner = [&](int dx, int dy) {
        return Dot(Gradient(Hash(Wrap(x + dx, period), Wrap(y + dy, period), seed)),
                   inside - Vec3{float(dx), float(dy), 0});
    };
    const float across = Ease(inside.x);
    return 1.6f * Lerp(Lerp(corner(0, 0), corner(1, 0), across), Lerp(corner(0, 1), corner(1, 1), across),
                       Ease(inside.y));
}

float Noise(Vec3 point, int seed)
{
    const int x = int(std::floor(point.x)), y = int(std::floor(point.y)), z = int(std::floor(point.z));
    const Vec3 inside = point - Vec3{float(x), float(y), float(z)};
    const auto corner = [&](int dx, int dy, int dz) {
        // Seeds are slices of one field, 1013 units apart along z.
        return Dot(Gradient(Hash(x + dx, y + dy, z + dz + seed * 1013)),
                   inside - Vec3{float(dx), float(dy), float(dz)});
    };
    const float across = Ease(inside.x), up = Ease(inside.y);
    const auto face = [&](int dz) {
        return Lerp(Lerp(corner(0, 0, dz), corner(1, 0, dz), across),
                    Lerp(corner(0, 1, dz), corner(1, 1, dz), across), up);
    };
    return 1.6f * Lerp(face(0), face(1), Ease(inside.z));
}

float Fractal(Vec2 point, int octaves, int seed, int period)
{
    float sum = 0;
    // The period grows with the scale, so every octave repeats over the same distance: period 4
    // becomes 8 at double detail. Three octaves can reach 1.75 times the range of Noise.
    for (int octave = 0, scale = 1; octave < octaves; ++octave, scale *= 2)
        sum += Noise(point * float(scale), seed + octave * 31, period * scale) / float(scale);
    return sum;
}

float Fractal(Vec3 point, int octaves, int seed)
{
    float sum = 0;
    for (int octave = 0, scale = 1; octave < octaves; ++octave, scale *= 2)
        sum += Noise(point * float(scale), seed + octave * 31) / float(scale);
    return sum;
}

TCell CellAt(Vec2 point, int seed, int period)
{
    const int left = int(std::floor(point.x)) - 1, top = int(std::floor(point.y)) - 1;
    float nearest = 9, second = 9, tag = 0;
    for (int y = top; y < top + 3; ++y) {
        for (int x = left; x < left + 3; ++x) {
            const Vec3 random = Gradient(Hash(Wrap(x, period), Wrap(y, period), seed)) * 0.5f;
            const float distance =
                Length(Vec2{float(x) + 0.5f + random.x, float(y) + 0.5f + random.y} - point);
            // Must run before `nearest` changes. With 0.4 and 0.7 so far, a distance of 0.3 moves
            // 0.4 into second place, while 0.5 would itself become second.
            second = std::min(second, std::max(distance, nearest));
            if (distance < nearest) {
                nearest = distance;
                tag = random.z + 0.5f;
            }
        }
    }
    return {nearest, second - nearest, tag};
}
