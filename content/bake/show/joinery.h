// Small things that both scenes are furnished with.
#pragma once

#include "content/bake/show/patch.h"

/// A deck on piles, from the origin along +z, `height` above the water.
TPatches Pier(float width, float length, float height);
/// A ship's lantern about its flame.
TPatches Lantern(float size);
/// A ring of stones round burning logs, on the origin.
TPatches CampFire();

struct THull {
    float length, beam, freeboard;

    /// u runs from the stern to the bow, which is towards +x; v from the gunwale to the keel on the side of
    /// -z.
    Vec3 Point(float u, float v) const;
    /// Both sides and the transom, floating at y = 0.
    TPatches Shell(const TPaint& paint) const;
    /// A floor across the hull at the depth `v`.
    TPatch Deck(float v, const TPaint& paint) const;
};

/// An open boat, afloat at the origin.
TPatches Dinghy(uint32_t color);
