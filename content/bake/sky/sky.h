#pragma once

#include "content/bake/sky/cumulus.h"

/// The light that arrives from each direction under one climate.
class TSky {
public:
    explicit TSky(TClimate climate);

    /// `direction` is a unit vector; see TCumulus::Trace for `jitter`.
    Vec3 Light(Vec3 direction, float jitter) const;

private:
    Vec3 Air(Vec3 direction) const;
    Vec3 Disc(Vec3 direction) const;
    Vec3 BehindVeil(Vec3 light, Vec3 air, Vec3 direction) const;
    Vec3 BehindClouds(Vec3 light, Vec3 air, Vec3 direction, float jitter) const;
    float IslandCover(Vec3 direction) const;
    /// 1 towards the light's side of the horizon, -1 away from it.
    float Facing(Vec3 direction) const;

    TClimate climate_;
    Vec3 toLight_;
    std::vector<TCumulus> clouds_; ///< the farthest first
};
