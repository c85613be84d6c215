// What people have built on the island.
#pragma once

#include "content/bake/show/lighting.h"

struct TStation {
    TPatches patches;
    Vec3 beacon, chimney, fire;
    std::vector<TLamp> lamps; ///< the small lanterns
};

/// The tower, the keeper's cottage, the fence along the path, the jetty and a camp fire, in place.
TStation BuildStation();
