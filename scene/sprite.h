// The square that particles and billboards turn to the camera.
#pragma once

#include "engine/base/matrix.h"

struct TSpriteCorner {
    Vec3 position;
    Vec2 uv;
};

/// Two triangles from -1 to 1 in the plane z = 0.
inline constexpr TSpriteCorner kSpriteCorners[6] = {
    {{-1, -1, 0}, {0, 1}}, {{-1, 1, 0}, {0, 0}}, {{1, -1, 0}, {1, 1}},
    {{1, 1, 0}, {1, 0}},   {{1, -1, 0}, {1, 1}}, {{-1, 1, 0}, {0, 0}},
};

inline constexpr char kDefaultSpriteTexture[] = "particle.jpg";
inline constexpr char kSpriteTextureFolder[] = "Data/Textures/";

/// A sprite exactly there is not drawn.
constexpr bool IsInCameraPlane(Vec3 position, const Mat4& view)
{
    return TransformPoint(position, view).z == 0;
}
