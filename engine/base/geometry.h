// Boxes, view frusta and the picking tests.
#pragma once

#include "engine/base/matrix.h"

#include <array>
#include <optional>

using TBoxCorners = std::array<Vec3, 8>;

/// An axis-aligned box.
struct TBoundBox {
    float maxX = 0, minX = 0, maxY = 0, minY = 0, maxZ = 0, minZ = 0;
    bool operator==(const TBoundBox&) const = default;

    static constexpr TBoundBox Between(Vec3 low, Vec3 high)
    {
        return {high.x, low.x, high.y, low.y, high.z, low.z};
    }
    constexpr Vec3 Min() const { return {minX, minY, minZ}; }
    constexpr Vec3 Max() const { return {maxX, maxY, maxZ}; }
    constexpr Vec3 Size() const { return Max() - Min(); }
    constexpr Vec3 Centre() const { return Min() + Size() / 2; }
    constexpr TBoundBox MovedBy(Vec3 offset) const { return Between(Min() + offset, Max() + offset); }

    /// Grows the box to hold `point`.
    void Include(Vec3 point);
    /// In the order +++, ---, -++, +-+, ++-, +--, -+-, --+.
    TBoxCorners Corners() const;
};

/// The box around the transformed corners of `box`.
TBoundBox TransformBox(const TBoundBox& box, const Mat4& m);

/// Right, left, bottom, top, far and near, not normalised.
/// A point p is inside a plane when (p, 1) . plane >= 0.
using TFrustum = std::array<Vec4, 6>;

TFrustum FrustumPlanes(const Mat4& viewProjection);
/// False only when all the corners lie outside one plane.
bool CornersInFrustum(const TBoxCorners& corners, const TFrustum& planes);

struct TRay {
    Vec3 origin, direction;
};

/// The ray from the camera through a point of the screen, given in fractions of the viewport.
TRay ScreenRay(Vec2 point, const Mat4& inverseView, const Mat4& projection);

// These three treat the ray as a whole line: what lies behind its origin is met too.

/// The parameter at which the line meets the triangle, from either side.
std::optional<float> RayTriangle(const TRay& ray, Vec3 a, Vec3 b, Vec3 c);
/// Where the line meets the plane through `point`; nothing when it is parallel.
std::optional<Vec3> RayPlane(const TRay& ray, Vec3 point, Vec3 normal);
/// Whether the line crosses a face of the box, with a margin of 0.01.
bool RayHitsBox(const TBoundBox& box, const TRay& ray);
