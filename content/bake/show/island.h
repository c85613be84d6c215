// The lighthouse's island. The sea is at y = 0, and the sun sets roughly towards +x.
#pragma once

#include "content/bake/show/patch.h"

inline constexpr Vec2 kIslandSize = {54, 105}; ///< of its terrain, about the origin
inline constexpr Vec2 kTowerSite = {3, 33};
inline constexpr Vec2 kCottageSite = {-5, 15};
inline constexpr Vec2 kFireSite = {1.5f, -20};

/// Where the swell meets the outer rocks.
inline constexpr Vec3 kBreakers[] = {{39, 0, 23}, {3, 0, 70},    {28, 0, 33},
                                     {-5, 0, 86}, {-12, 0, -65}, {13, 0, 80}};

float IslandHeight(Vec2 where);
inline Vec3 OnIsland(Vec2 where)
{
    return {where.x, IslandHeight(where), where.y};
}

/// How far inside the edge of the cliffs a point lies; negative out at sea.
float Inland(Vec2 where);
/// The way from the beach (0) to the tower's door (1).
Vec2 Footpath(float t);

/// The shares of the ground's covers at a point, each 0..1; what they leave is turf.
struct TGroundCover {
    float sand, rock, path;
};
TGroundCover IslandCover(Vec3 position, Vec3 normal);
TFinish IslandFinish(const TSpot& spot);

/// The cliffs, which hide the terrain's own coarse edge, and the rocks that stand in the sea.
TPatches CoastRocks();
TPatches InlandBoulders();
