#pragma once

#include "engine/base/resource_ref.h"
#include "scene/nodes/water/wave_noise.h"

/// The moving ripples of an ocean, as a normal map that repeats. Needs shader model 2.
class TWaveMap {
public:
    TWaveMap();
    TWaveMap(const TWaveMap&) = delete;
    ~TWaveMap();

    void AdvanceTime(float dt);
    /// Draws the normal map of the present time. May be called inside or outside a scene.
    void Update();
    /// Red and blue hold the normal's tilt along x and z, with 0.5 for none.
    const TResourceRef& NormalMap() const { return normalMap_; }

    TRippleSettings Settings;

private:
    void UploadHeights() const;

    TWaveNoise noise_;
    double time_ = 0;
    TResourceRef heightTexture_, normalMap_, depth_;
    int quadSlot_ = -1;
};
