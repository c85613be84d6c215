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

/// The scene's light nodes, which the engine applies to the ground and to what moves.
struct TLiveLight {
    Vec3 ambient, toKey, key;

    void AddTo(TStage& stage) const;
};

/// Ground about the origin: a terrain node, and over it one decal that carries its colours and baked light.
struct TLand {
    Vec2 size;
    float cell;
    std::function<float(Vec2)> height;
    std::function<Soil(const TLandPoint&)> soil;
    TPaint paint;
    TLiveLight light;
    /// The decal's opacity. The rest is the tiles' grain, which keeps the ground sharp from near by.
    float cover;

    /// What the decal's picture is painted from.
    TPatch Patch() const;
    std::vector<TLandPoint> Points() const;
    /// Writes the decal that, lit and laid over the tiles, looks like `picture`. Gives its file name.
    std::string WriteDecal(const TBakeOutput& output, const std::string& name, TImage picture) const;
    /// A coarse copy, just under the ground, for the water to mirror in place of the terrain and all its
    /// grass.
    TShape Understudy() const;
    TStageNode AddTo(TStage& stage, const std::string& decal, const std::vector<TGrass>& grasses) const;
};

/// Writes the tiled textures.
void WriteSoils(const TBakeOutput& output);
