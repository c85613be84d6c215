// Scalar helpers, packed colours, random fractions and Bezier curves.
#pragma once

#include "engine/base/vector.h"

#include <cstdint>

inline constexpr float kPi = 3.14159265f;
inline constexpr float kDegToRad = 0.017453292f;
inline constexpr float kRadToDeg = 57.29578f;

/// Unlike std::clamp, NaN gives `low`.
constexpr float Clamp(float value, float low, float high)
{
    return value > high ? high : value > low ? value : low;
}

/// The integer part. A plain cast is undefined for what does not fit; this saturates, and NaN gives 0.
constexpr int TruncToInt(double value)
{
    return value >= INT32_MAX ? INT32_MAX : value <= INT32_MIN ? INT32_MIN : value == value ? int(value) : 0;
}

constexpr float SignOf(float value)
{
    return value > 0 ? 1.0f : value < 0 ? -1.0f : 0.0f;
}

/// The same direction in [0, 360); 0 for a value that is not finite.
float WrapDegrees(float degrees);

/// Moves `value` towards `target` by rate * dt without passing it.
void Approach(float& value, float target, float rate, float dt);

/// A cubic curve that runs backwards: t = 1 gives `p0` and t = 0 gives `p3`.
Vec3 BezierPoint(float t, Vec3 p0, Vec3 p1, Vec3 p2, Vec3 p3);

/// A new draw from the C library's generator, in [0, 1).
float RandomFraction();

/// The integer part of fraction * 255, held to 0..255.
constexpr uint32_t ColorByte(float fraction)
{
    return uint32_t(Clamp(fraction * 255, 0, 255));
}

/// The low byte of each argument, packed as a D3DCOLOR.
constexpr uint32_t Argb(uint32_t a, uint32_t r, uint32_t g, uint32_t b)
{
    return (a & 0xFF) << 24 | (r & 0xFF) << 16 | (g & 0xFF) << 8 | (b & 0xFF);
}

/// `rgba` times `intensity`, alpha included, as a D3DCOLOR.
constexpr uint32_t PackColor(Vec4 rgba, float intensity = 1)
{
    const Vec4 c = rgba * intensity;
    return Argb(ColorByte(c.w), ColorByte(c.x), ColorByte(c.y), ColorByte(c.z));
}
