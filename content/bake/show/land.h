#pragma once

#include "content/bake/show/patch.h"
#include "content/bake/show/stage.h"

/// The terrain's tiled textures, numbered as its cells name them.
enum class Soil { Sand = 1, Turf, Rock };

/// A point of the terrain's grid.
struct TLandPoint {
    Vec3 position, normal;
};

struct TGrass {
    std::string texture;
    Vec2 height, width; ///< ranges
    /// Tufts in the cell about a point; a fraction is a chance.
    std::function<float(const TLandPoint&)> density;
};

/// Ground about the origin: a terrain node, and over it one decal that carries its colours and baked light.
struct TLand {
    Vec2 size;
    float cell;
    std::function<float(Vec2)> height;
    std::function<Soil(const TLandPoint&)> soil;
    TPaint paint;

    /// What the decal's picture is painted from.
    TPatch Patch() const;
    std::vector<TLandPoint> Points() const;
    TStageNode AddTo(TStage& stage, const std::string& decal, const std::vector<TGrass>& grasses) const;
};

/// Writes the tiled textures.
void WriteSoils(const TBakeOutput& output);
