#pragma once

#include "content/bake/kit/image.h"
#include "content/bake/show/patch.h"

/// How far jointed, bedded rock stands out at a point, from 0 to about 1. Its blocks are some metres across.
float Crag(Vec3 point);
/// Bare stone, darkened with weed and wet towards the sea at y = 0.
TFinish RockFinish(const TSpot& spot);

/// The tile of cracks and pits for the effect "Rugged".
TImage RockGrain();

/// A boulder of these half sizes, most of it above `foot`.
TPatch Boulder(Vec3 foot, Vec3 size, const TPaint& paint);
/// A pillar that the sea has cut off from a cliff.
TPatch SeaStack(Vec2 where, float radius, float height, const TPaint& paint);
/// A bridge of rock that springs from the sea at `foot` and meets a cliff at `head`.
TPatch SeaArch(Vec2 foot, Vec3 head, float radius, const TPaint& paint);
