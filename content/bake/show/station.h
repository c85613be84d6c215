// What people have built on the island.
#pragma once

#include "content/bake/show/lighting.h"

struct TStation {
    TPatches buildings; ///< what the sea mirrors
    TPatches furniture;
    Vec3 beacon, chimney, fire;
    std::vector<TLamp> lamps; ///< the small lanterns
};

/// The tower, the keeper's cottage and jetty, and the small things about them, all in place.
TStation BuildStation();
