// What the skies and the scenery under them must agree on: where the light comes from, and how it is
// developed into a picture.
#pragma once

#include "content/bake/kit/noise.h"

#include <algorithm>

/// The unit vector `azimuth` degrees from +z towards +x and `elevation` degrees above the horizon.
inline Vec3 Bearing(float azimuth, float elevation)
{
    const float a = azimuth * kDegToRad, e = elevation * kDegToRad;
    return {std::cos(e) * std::sin(a), std::sin(e), std::cos(e) * std::cos(a)};
}

// Each ocean lays its glitter towards a fixed point of the sky, so the sun and the moon stand there.
inline constexpr float kSunAzimuth = 70;
inline constexpr float kMoonAzimuth = 20;
inline constexpr float kGlitterElevation = 5;

/// The amount of light that a screen shows as the colour 0xRRGGBB.
inline Vec3 Linear(uint32_t hex)
{
    const Vec3 color = Rgb(hex);
    return {std::pow(color.x, 2.2f), std::pow(color.y, 2.2f), std::pow(color.z, 2.2f)};
}

/// The screen colour of an amount of light: the inverse of Linear, but highlights roll off towards white.
inline Vec3 Develop(Vec3 light)
{
    constexpr float kKnee = 0.6f;
    const float spill = 0.06f * std::max(light.x + light.y + light.z - 2, 0.0f);
    for (int channel = 0; channel < 3; ++channel) {
        float value = std::max(light[channel] + spill, 0.0f);
        if (value > kKnee)
            value = 1 - (1 - kKnee) * std::exp((kKnee - value) / (1 - kKnee));
        light[channel] = std::pow(value, 1 / 2.2f);
    }
    return light;
}

/// The texture manager block-compresses a picture unless its name ends in "a" or "s", and that bands every
/// gradient. It tells formats by content, so a JPEG file with this extension arrives unharmed.
inline constexpr char kUnharmedJpeg[] = ".jps";
