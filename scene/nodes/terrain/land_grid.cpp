/*
 * Turns grid points into places, normals and heights, and finds quads from a place or a ray. It
 * all rests on the shape, which Reshape accepts only when valid, so that no cell size is 0.
 * IsCutFromFirstCorner decides the diagonal for both SplitQuad and GetHeightAt; the two must
 * agree, or things set on the ground would float or sink.
 */
#include "scene/nodes/terrain/land_grid.h"

#include "engine/base/math.h"

#include <algorithm>

bool TGridShape::IsValid() const
{
    // Two points are the least that make a quad, and they keep the divisor NumX - 1 above 0.
    const auto isCount = [](int count) { return count >= 2 && count <= kMaxPoints; };
    // A NaN fails both comparisons and is rejected.
    const auto isSize = [](float size) { return size >= kMinSize && size <= kMaxSize; };
    return isCount(NumX) && isCount(NumZ) && isSize(sizeX) && isSize(sizeZ);
}

bool TLandGrid::Reshape(const TGridShape& shape)
{
    if (!shape.IsValid())
        return false;
    shape_ = shape;
    // Heights stay with their column and row, so a new size stretches the land instead of cropping
    // it.
    Resize(shape.NumX, shape.NumZ);
    return true;
}

Vec3 TLandGrid::Position(TGridPoint point) const
{
    return {float(point.column) * shape_.CellWidth() - shape_.sizeX / 2, (*this)[point].Height,
            shape_.sizeZ / 2 - float(point.row) * shape_.CellDepth()};
}

// Adds up the unscaled normals of the up to four quadrants around the point. Each adds width *
// depth to y, so the sum cannot be zero. With cells of 1 by 1 and ground rising 1 per column, an
// inner point gets (-4, 4, 0) before normalizing.
Vec3 TLandGrid::VertexNormal(TGridPoint point) const
{
    const float width = shape_.CellWidth(), depth = shape_.CellDepth();
    const float height = (*this)[point].Height;
    Vec3 sum;
    for (const int across : {-1, 1})
        for (const int down : {-1, 1}) {
            // If the diagonal neighbour is inside, so are the two points read below.
            if (!Contains({point.column + across, point.row + down}))
                continue;
            const float riseAcross = (*this)[{point.column + across, point.row}].Height - height;
            const float riseDown = (*this)[{point.column, point.row + down}].Height - height;
            sum += {float(-across) * depth * riseAcross, width * depth, float(down) * width * riseDown};
        }
    return Normalize(sum);
}

TGridPoint TLandGrid::QuadAt(float x, float z) const
{
    // The last quad is NumX - 2: on the default grid x = 60 gives 17, which becomes 16.
    return {std::clamp(TruncToInt((shape_.sizeX / 2 + x) / shape_.CellWidth()), 0, shape_.NumX - 2),
            std::clamp(TruncToInt((shape_.sizeZ / 2 - z) / shape_.CellDepth()), 0, shape_.NumZ - 2)};
}

float TLandGrid::GetHeightAt(float x, float z) const
{
    const TGridPoint quad = QuadAt(x, z);
    const Vec3 first = Position(quad);
    // In the quad's own units, from its first corner.
    const float across = Clamp((x - first.x) / shape_.CellWidth(), 0, 1);
    const float down = Clamp((first.z - z) / shape_.CellDepth(), 0, 1);
    const auto height = [&](int right, int below) {
        return (*this)[{quad.column + right, quad.row + below}].Height;
    };
    const float h00 = height(0, 0), h10 = height(1, 0), h01 = height(0, 1), h11 = height(1, 1);
    // Example: with h00 = 0, h10 = 2, h11 = 4, across = 0.75 and down = 0.25, the height is 0 +
    // 1.5 + 0.5 = 2.
    if (IsCutFromFirstCorner(quad))
        return across > down ? h00 + (h10 - h00) * across + (h11 - h10) * down
                             : h00 + (h01 - h00) * down + (h11 - h01) * across;
    return across + down < 1 ? h00 + (h10 - h00) * across + (h01 - h00) * down
                             : h11 + (h01 - h11) * (1 - across) + (h10 - h11) * (1 - down);
}

std::optional<TGridPoint> TLandGrid::PickQuad(const TRay& ray, const Mat4& world, float reach) const
{
    const auto corner = [&](int column, int row) { return TransformPoint(Position({column, row}), world); };
    std::optional<TGridPoint> nearest;
    for (int column = 0; column + 1 < shape_.NumX; ++column)
        for (int row = 0; row + 1 < shape_.NumZ; ++row) {
            const Vec3 first = corner(column, row), last = corner(column + 1, row + 1);
            for (const Vec3 side : {corner(column, row + 1), corner(column + 1, row)})
                if (const auto t = RayTriangle(ray, first, side, last); t && *t >= 0 && *t < reach) {
                    // Shrinking the reach makes each later hit count only if it is nearer.
                    reach = *t;
                    nearest = {column, row};
                }
        }
    return nearest;
}

bool IsCutFromFirstCorner(TGridPoint quad)
{
    return (quad.column + quad.row) % 2 == 0;
}

std::array<TGridTriangle, 2> SplitQuad(TGridPoint quad)
{
    const auto [column, row] = quad;
    const TGridPoint right{column + 1, row}, below{column, row + 1}, last{column + 1, row + 1};
    // The order of corners matters beyond the winding: ReferenceCorner expects the quad's first
    // corner in place 0 or 1, or else its last corner in place 2.
    if (IsCutFromFirstCorner(quad))
        return {{{quad, right, last}, {below, quad, last}}};
    return {{{below, quad, right}, {below, right, last}}};
}
