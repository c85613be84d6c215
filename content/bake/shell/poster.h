#pragma once

#include "content/bake/kit/image.h"

/// The part of the poster that a picture shows. The poster is one unit high, with x = 0 in its middle and
/// y = 0 at its top.
struct TPosterView {
    Vec2 centre;
    float height;
};

inline constexpr TPosterView kWholePoster = {{0, 0.5f}, 1};
/// The tower and the sun, bold enough for an icon.
inline constexpr TPosterView kEmblem = {{0.15f, 0.43f}, 0.44f};

/// A lighthouse before the setting sun, in the flat manner of a travel poster.
TImage PaintPoster(int width, int height, TPosterView view);
