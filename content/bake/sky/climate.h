#pragma once

#include "engine/base/vector.h"

#include <array>
#include <vector>

/// The clear sky from the horizon up, at the elevations of kColumnElevations.
using TSkyColumn = std::array<Vec3, 5>;
inline constexpr std::array<float, 5> kColumnElevations = {0, 4, 11, 24, 70};

/// Where a heap cloud stands. Lengths are kilometres.
struct TCloudPlace {
    float azimuth; ///< degrees from the light
    float distance;
    float base; ///< above the horizon
    float width, height;
};

/// A hazy island on the horizon. All in degrees.
struct TFarIsland {
    float azimuth; ///< from the light
    float width, height;
};

/// One sky. Colours are amounts of light.
struct TClimate {
    const char* name;
    float azimuth; ///< of the light: the sun or the moon
    TSkyColumn towards, across, away;
    Vec3 halo;
    Vec3 disc;
    bool night; ///< the disc is the moon, and there are stars

    Vec3 cloudLight, cloudShade;
    std::vector<TCloudPlace> clouds;
    Vec3 veilNear, veilFar; ///< the light on the high cloud, near the disc and opposite it
    float veilCover;        ///< 0 for none, 1 for overcast

    Vec3 islandTint; ///< multiplies the sky behind
    std::vector<TFarIsland> islands;
    Vec3 sea;
};

TClimate GoldenHour();
TClimate Moonrise();
