/*
 * Computes boxes, view planes and picking tests purely from the arguments, with no shared state.
 * For culling, the planes drawn from a view-projection matrix are tested against the eight corners
 * of a box. For picking, a screen point becomes a line in the world, which is then tried against
 * triangles or against the six face planes of a box.
 */
#include "engine/base/geometry.h"

#include <algorithm>

// A NaN coordinate leaves its two bounds as they are, because std::min and std::max return their
// first argument when the comparison fails.
void TBoundBox::Include(Vec3 point)
{
    *this = Between({std::min(minX, point.x), std::min(minY, point.y), std::min(minZ, point.z)},
                    {std::max(maxX, point.x), std::max(maxY, point.y), std::max(maxZ, point.z)});
}

TBoxCorners TBoundBox::Corners() const
{
    return {{{maxX, maxY, maxZ},
             {minX, minY, minZ},
             {minX, maxY, maxZ},
             {maxX, minY, maxZ},
             {maxX, maxY, minZ},
             {maxX, minY, minZ},
             {minX, maxY, minZ},
             {minX, minY, maxZ}}};
}

TBoundBox TransformBox(const TBoundBox& box, const Mat4& m)
{
    // Starts from a real corner, since a default box is the point at the origin and would pull the
    // origin into the result.
    const Vec3 first = TransformPoint(box.Min(), m);
    TBoundBox result = TBoundBox::Between(first, first);
    for (const Vec3 corner : box.Corners())
        result.Include(TransformPoint(corner, m));
    return result;
}

TFrustum FrustumPlanes(const Mat4& viewProjection)
{
    // With points as rows, Dot((p, 1), column) is one clip coordinate, so -w <= x <= w becomes the
    // two planes w + x and w - x.
    const Vec4 x = viewProjection.Column(0);
    const Vec4 y = viewProjection.Column(1);
    const Vec4 z = viewProjection.Column(2);
    const Vec4 w = viewProjection.Column(3);
    return {w - x, w + x, w + y, w - y, w - z, w + z};
}

bool CornersInFrustum(const TBoxCorners& corners, const TFrustum& planes)
{
    // A box beyond a corner of the view, but not wholly behind one plane, still counts as inside.
    return std::ranges::none_of(planes, [&](Vec4 plane) {
        return std::ranges::all_of(corners, [&](Vec3 corner) { return Dot(plane, ToVec4(corner, 1)) < 0; });
    });
}

TRay ScreenRay(Vec2 point, const Mat4& inverseView, const Mat4& projection)
{
    // The centre (0.5, 0.5) gives (0, 0, 1); y is negated because it runs down the screen. The
    // direction is not normalised.
    const Vec3 inView{(2 * point.x - 1) / projection.m[0][0], -(2 * point.y - 1) / projection.m[1][1], 1};
    return {inverseView.Translation(), TransformNormal(inView, inverseView)};
}

// Moller and Trumbore's test, made two-sided.
std::optional<float> RayTriangle(const TRay& ray, Vec3 a, Vec3 b, Vec3 c)
{
    const Vec3 edge1 = b - a;
    const Vec3 edge2 = c - a;
    const Vec3 p = CrossProduct(ray.direction, edge2);
    const float signedDeterminant = Dot(edge1, p);
    const float determinant = std::abs(signedDeterminant);
    // Near zero the line runs along the triangle's plane or the triangle has hardly any area. The
    // negated test also turns away NaN.
    if (!(determinant >= 0.0001f))
        return std::nullopt;

    // Flipping s for a triangle seen from behind lets both sides share the range checks below.
    // There u and v are still multiplied by the determinant, so only a hit costs a division.
    const Vec3 s = signedDeterminant > 0 ? ray.origin - a : a - ray.origin;
    const Vec3 q = CrossProduct(s, edge1);
    const float u = Dot(s, p);
    const float v = Dot(ray.direction, q);
    if (!(u >= 0 && v >= 0 && u + v <= determinant))
        return std::nullopt;
    return Dot(edge2, q) / determinant;
}

std::optional<Vec3> RayPlane(const TRay& ray, Vec3 point, Vec3 normal)
{
    // A parallel line divides by zero, and the infinite or NaN point that results is turned into
    // nothing.
    const Vec3 hit =
        ray.origin + ray.direction * (Dot(point - ray.origin, normal) / Dot(ray.direction, normal));
    return IsFinite(hit) ? std::optional(hit) : std::nullopt;
}

bool RayHitsBox(const TBoundBox& box, const TRay& ray)
{
    // A computed hit may miss its own face by a rounding error; the margin still accepts it.
    constexpr float kMargin = 0.01f;
    const auto inside = [&](Vec3 p) {
        return std::ranges::all_of(std::array{0, 1, 2}, [&](int axis) {
            return p[axis] >= box.Min()[axis] - kMargin && p[axis] <= box.Max()[axis] + kMargin;
        });
    };
    for (const Vec3 normal : {Vec3{1, 0, 0}, Vec3{0, 1, 0}, Vec3{0, 0, 1}})
        for (const Vec3 corner : {box.Max(), box.Min()})
            if (const auto hit = RayPlane(ray, corner, normal); hit && inside(*hit))
                return true;
    return false;
}
