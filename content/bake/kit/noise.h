// Repeatable randomness and the small curves that procedural pictures are made of.
#pragma once

#include "engine/base/math.h"

constexpr float Saturate(float value)
{
    return Clamp(value, 0, 1);
}

/// Eases from 0 at `from` to 1 at `to`; `from` may be the greater one.
constexpr float SmoothStep(float from, float to, float value)
{
    const float t = Saturate((value - from) / (to - from));
    return t * t * (3 - 2 * t);
}

constexpr float Square(float value)
{
    return value * value;
}

inline float Fraction(float value)
{
    return value - std::floor(value);
}

/// 1 at 0, falling to 1/e at `width`.
inline float Bell(float value, float width)
{
    return std::exp(-Square(value / width));
}

/// A colour written as 0xRRGGBB.
constexpr Vec3 Rgb(uint32_t hex)
{
    return Vec3{float(hex >> 16 & 0xFF), float(hex >> 8 & 0xFF), float(hex & 0xFF)} / 255;
}

/// A fraction in [0, 1) that depends on nothing but its arguments.
constexpr float Hash(int x, int y = 0, int z = 0)
{
    uint32_t h = uint32_t(x) * 0x8DA6B343u ^ uint32_t(y) * 0xD8163841u ^ uint32_t(z) * 0xCB1AB31Fu;
    h = (h ^ h >> 16 ^ 0x9E3779B9u) * 0x7FEB352Du;
    h = (h ^ h >> 15) * 0x846CA68Bu;
    return float((h ^ h >> 16) >> 8) / (1 << 24);
}

/// A stream of random numbers that is the same on every machine.
class TDice {
public:
    explicit TDice(int seed) : seed_(seed) {}

    float Between(float low, float high) { return Lerp(low, high, Hash(seed_, ++draws_, 977)); }

private:
    int seed_, draws_ = 0;
};

/// Smooth noise in about -1..1 with features one unit across. A positive `period` makes it repeat after that
/// many units along both axes.
float Noise(Vec2 point, int seed = 0, int period = 0);
float Noise(Vec3 point, int seed = 0);

/// `octaves` layers of Noise, each twice as fine and half as strong as the one before.
float Fractal(Vec2 point, int octaves, int seed = 0, int period = 0);
float Fractal(Vec3 point, int octaves, int seed = 0);

/// Where a point lies among random sites, one to a unit square.
struct TCell {
    float distance; ///< to the nearest site
    float border;   ///< how much farther the second nearest is: 0 on the line between two cells
    float tag;      ///< a random fraction that the whole cell shares
};
TCell CellAt(Vec2 point, int seed = 0, int period = 0);
