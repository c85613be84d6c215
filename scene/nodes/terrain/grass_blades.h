// The geometry of a layer of grass, in the terrain's own coordinates.
#pragma once

#include "engine/render/vertex_layouts.h"
#include "scene/nodes/terrain/land_grid.h"

/// How many blades stand around each point of the grid.
using TGrassIntensities = TGridValues<uint8_t>;

struct TGrassSizes {
    float MinHgt = 1.5f, MaxHgt = 1.5f;
    float MinWd = 1, MaxWd = 1;
};

struct TGrassBlade {
    float height = 0, halfWidth = 0;
    float x = 0, z = 0;
};

inline constexpr size_t kMaxGrassBlades = 100000;

/// Random blades within half a cell of their points, row by row until there are kMaxGrassBlades.
std::vector<TGrassBlade> ScatterBlades(const TGrassIntensities& intensities, const TGrassSizes& sizes,
                                       const TLandGrid& grid);

/// Two crossed quads for each blade. A vertex's position is its offset from the blade's foot, and its normal
/// is that foot, on the ground.
std::vector<TLitVertex> BladeTriangles(std::span<const TGrassBlade> blades, const TLandGrid& grid);
