#pragma once

#include "engine/render/vertex_layouts.h"
#include "scene/nodes/terrain/land_grid.h"

/// The base material 0 included.
inline constexpr int kMaxTerraMaterials = 35;

/// A terrain's triangles, sorted by material. One whose corners differ is drawn opaque in the black base
/// material, and each corner's material is then added with an alpha that falls to 0 at the other corners.
struct TTerraPatch {
    /// Triangle lists, by material.
    using TLists = std::array<std::vector<TLitVertex>, kMaxTerraMaterials>;

    /// Keeps the lists' memory. With more than one material, every TextIndex must name one.
    void Build(const TLandGrid& grid, int materialCount);

    TLists opaque, blended;
};

/// With the texture coordinates of the ground's materials.
TLitVertex GroundVertex(const TLandGrid& grid, TGridPoint point);
