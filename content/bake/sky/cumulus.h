#pragma once

#include "content/bake/sky/climate.h"

/// Values on a lattice of unit cells, read with trilinear filtering. Positions outside it wrap around.
class TVolume {
public:
    /// `value(point)` fills it; every size is a power of two.
    template <class Value>
    TVolume(int sizeX, int sizeY, int sizeZ, Value value) : sizeX_(sizeX), sizeY_(sizeY), sizeZ_(sizeZ)
    {
        for (int z = 0; z < sizeZ; ++z)
            for (int y = 0; y < sizeY; ++y)
                for (int x = 0; x < sizeX; ++x)
                    values_.push_back(value(Vec3{float(x), float(y), float(z)}));
    }

    float Sample(Vec3 point) const;

private:
    int sizeX_, sizeY_, sizeZ_;
    std::vector<float> values_;
};

/// What a ray from the viewer gathers in a cloud.
struct TCloudSample {
    float lit = 0;     ///< the share of the direct light that it scatters along the ray
    float ambient = 0; ///< the same for the light of the sky
    float cover = 0;   ///< how much of the background it hides
};

/// A heap cloud: a pile of balls on a flat base, frayed by billows and lit by marching through it.
class TCumulus {
public:
    /// The viewer is at the origin; `place.azimuth` is from +z here.
    TCumulus(const TCloudPlace& place, Vec3 toLight, int seed);

    /// `jitter` in 0..1 shifts the steps, which turns their banding into grain.
    TCloudSample Trace(Vec3 direction, float jitter) const;
    float Distance() const { return Length(viewer_); }

private:
    Vec3 ToLocal(Vec3 direction) const;
    float Outline(Vec3 point) const;
    float Density(Vec3 point, float outline) const;
    float DepthTowardsLight(Vec3 point) const;

    // The cloud's own frame: x across the line of sight, z away from the viewer, the origin in its base.
    Vec3 forward_, viewer_, toLight_, low_, high_;
    float height_, billowSize_;
    TVolume outline_;
};
