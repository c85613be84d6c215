#pragma once

#include "content/bake/kit/image.h"
#include "content/bake/show/lighting.h"

/// The square of sea that a surf picture covers.
struct TSurfArea {
    Vec2 centre;
    float side;
};

/// Foam, seen from above with +z at the top: thick wherever the scenery meets the sea, and thinning outwards.
TImage PaintSurf(const TSurfArea& area, const std::vector<const TCanvas*>& scenery,
                 const TLighting& lighting);
