#pragma once

#include "content/bake/show/land.h"
#include "content/bake/show/station.h"
#include "content/bake/show/surf.h"

/// The land is lit from higher than the sun stands, or it would lie all in shadow. The light is bright, since
/// no part of the ground can be brighter; kLiveTint takes that back from what moves.
inline const TLiveLight kEveningLight = {{0.86f, 0.8f, 0.9f}, Bearing(kSunAzimuth, 13), {1, 0.62f, 0.1f}};
inline constexpr Vec3 kLiveTint = {0.68f, 0.65f, 0.66f};

inline constexpr TSurfArea kSurfArea = {{0, 12}, 180};
inline constexpr char kSurfTexture[] = "surf.tga";

/// Bakes the evening's light into all of the island that stands still, and adds that to the stage. Also
/// writes the surf's texture.
void AddIsland(TStage& stage, const TBakeOutput& output, const TStation& station);
