/*
 * Generates triangle shapes and edits them by value. The curved generators compute positions and
 * texture coordinates on a Grid, which has no normals, and pass it to Smoothed, which welds
 * coinciding points, drops collapsed triangles and makes the normals. Most edits go through
 * Edited, which copies the shape and changes its vertices; moves, scalings and rotations reach it
 * through Transformed. Smoothed renumbers the vertices, so indices taken before it do not hold
 * afterwards.
 */
#include "content/bake/kit/mesh_shape.h"

#include "engine/base/math.h"

#include <algorithm>
#include <map>

namespace {

/// A triangle as one of its corners sees it.
struct TCornerFace {
    Vec3 normal;
    float angle;
};

// Corners are taken cyclically from `corner`, so the normal points the same way from all three.
// The triangle must have three distinct corners, or there is no direction to normalise; Smoothed
// removes the others first. The clamp keeps rounding from pushing the cosine past 1, where acos
// gives NaN.
TCornerFace FaceAt(const TShape& shape, const std::array<size_t, 3>& triangle, size_t corner)
{
    const auto position = [&](size_t step) { return shape.vertices[triangle[(corner + step) % 3]].position; };
    const Vec3 a = Normalize(position(1) - position(0));
    const Vec3 b = Normalize(position(2) - position(0));
    return {Normalize(CrossProduct(a, b)), std::acos(Clamp(Dot(a, b), -1, 1))};
}

/// For each vertex, the first vertex that lies within `tolerance` of it.
std::vector<size_t> WeldPositions(const std::vector<TEMDVertex>& vertices, float tolerance)
{
    // Sorted along a skew axis, on which the rows of a regular grid do not pile up.
    constexpr Vec3 kAxis = {0.433f, 0.766f, 0.475f};
    // Holds only vertices that found no twin, keyed by their place along the axis. Chains
    // therefore do not creep: with a tolerance of 1, points at 0, 0.8 and 1.6 on a line weld the
    // second to the first, while the third stays separate.
    std::multimap<float, size_t> seen;
    std::vector<size_t> welded;
    for (const TEMDVertex& vertex : vertices) {
        // The axis is about one unit long, so two points are no farther apart along it than in
        // space. Searching one tolerance to either side is enough.
        const float along = Dot(vertex.position, kAxis);
        const auto last = seen.upper_bound(along + tolerance);
        const auto twin = std::find_if(seen.lower_bound(along - tolerance), last, [&](const auto& other) {
            return Length(vertices[other.second].position - vertex.position) <= tolerance;
        });
        // `welded` has one entry for each vertex already handled, so its size is the index of the
        // current one.
        welded.push_back(twin != last ? twin->second : seen.emplace(along, welded.size())->second);
    }
    return welded;
}

/// Surface's grid, before it has normals.
TShape Grid(int columns, int rows, const std::function<TEMDVertex(float u, int row)>& vertexAt)
{
    TShape shape;
    for (int row = 0; row <= rows; ++row)
        for (int column = 0; column <= columns; ++column)
            shape.vertices.push_back(vertexAt(float(column) / float(columns), row));
    // Each row has one vertex more than it has cells, so a closed surface has separate vertices at
    // u = 0 and u = 1 for the texture seam. With 2 columns the stride is 3, and the first cell
    // gives the triangles 0, 1, 3 and 1, 4, 3.
    const size_t stride = size_t(columns) + 1;
    for (size_t row = 0; row < size_t(rows); ++row) {
        for (size_t i = row * stride; i + 1 < (row + 1) * stride; ++i) {
            shape.triangles.push_back({i, i + 1, i + stride});
            shape.triangles.push_back({i + 1, i + stride + 1, i + stride});
        }
    }
    return shape;
}

TEMDVertex MakeVertex(Vec3 position, Vec2 uv)
{
    TEMDVertex vertex;
    vertex.position = position;
    vertex.uv[0] = uv;
    return vertex;
}

/// The point of a profile's (radius, y), a fraction `u` of the way round y.
Vec3 Turn(Vec2 profile, float u)
{
    return {profile.x * std::sin(2 * kPi * u), profile.y, -profile.x * std::cos(2 * kPi * u)};
}

} // namespace

// The added triangles are shifted past the vertices already here: after 4 vertices, the triangle
// 0, 1, 2 becomes 4, 5, 6. Nothing is welded.
TShape& TShape::operator+=(const TShape& other)
{
    const size_t first = vertices.size();
    vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
    for (const auto& [a, b, c] : other.triangles)
        triangles.push_back({first + a, first + b, first + c});
    return *this;
}

TShape TShape::Edited(const std::function<void(TEMDVertex&)>& edit) const
{
    TShape shape = *this;
    std::ranges::for_each(shape.vertices, edit);
    return shape;
}

TShape TShape::Transformed(const Mat4& m) const
{
    // The inverse transpose keeps normals perpendicular under uneven scaling. Stretching x by 2
    // turns the normal (0.707, 0.707, 0) into (0.447, 0.894, 0). The matrix must be invertible, so
    // no scale may be 0.
    const Mat4 normalMatrix = Transpose(Inverse(m));
    TShape shape = Edited([&](TEMDVertex& vertex) {
        vertex.position = TransformPoint(vertex.position, m);
        vertex.normal = Normalize(TransformNormal(vertex.normal, normalMatrix));
    });
    // Mirroring reverses the apparent order of the corners; swapping two of them makes the
    // triangle face outwards again.
    if (Determinant3x3(m) < 0)
        for (auto& triangle : shape.triangles)
            std::swap(triangle[1], triangle[2]);
    return shape;
}

TShape TShape::Moved(Vec3 offset) const
{
    return Transformed(TranslationMatrix(offset));
}

TShape TShape::Scaled(Vec3 scale) const
{
    return Transformed(ScalingMatrix(scale));
}

TShape TShape::Scaled(float scale) const
{
    return Scaled({scale, scale, scale});
}

TShape TShape::RotatedX(float degrees) const
{
    return Transformed(RotationX(degrees * kDegToRad));
}

TShape TShape::RotatedY(float degrees) const
{
    return Transformed(RotationY(degrees * kDegToRad));
}

TShape TShape::RotatedZ(float degrees) const
{
    return Transformed(RotationZ(degrees * kDegToRad));
}

// The old normals no longer fit after the move, so Smoothed replaces them, hand-made ones
// included. It also drops triangles that the move has collapsed.
TShape TShape::Deformed(const std::function<Vec3(Vec3)>& move, float creaseDegrees) const
{
    return Edited([&](TEMDVertex& vertex) { vertex.position = move(vertex.position); })
        .Smoothed(creaseDegrees);
}

TShape TShape::Flipped() const
{
    TShape shape = Edited([](TEMDVertex& vertex) { vertex.normal = -vertex.normal; });
    for (auto& triangle : shape.triangles)
        std::swap(triangle[1], triangle[2]);
    return shape;
}

TShape TShape::TwoSided() const
{
    return *this + Flipped();
}

// Sums, for each corner, the normals of the faces around its welded point that lie within the
// crease angle of the corner's own face.
TShape TShape::Smoothed(float creaseDegrees) const
{
    // The tolerance follows the size of the shape, so that tiny and huge shapes weld alike.
    const std::vector<size_t> welded = WeldPositions(vertices, 1e-5f * Length(Bounds().Size()));
    auto solid = triangles;
    // Triangles with two corners on one point, as at the poles of a sphere, have no normal and
    // would spoil the sums.
    std::erase_if(solid, [&](const auto& t) {
        return welded[t[0]] == welded[t[1]] || welded[t[1]] == welded[t[2]] || welded[t[2]] == welded[t[0]];
    });
    std::vector<std::vector<TCornerFace>> facesAt(vertices.size());
    for (const auto& triangle : solid)
        for (size_t corner = 0; corner < 3; ++corner)
            facesAt[welded[triangle[corner]]].push_back(FaceAt(*this, triangle, corner));

    // The slack lets faces that are level but for rounding still count as one at 0 degrees.
    const float creaseCosine = std::cos(creaseDegrees * kDegToRad) - 1e-4f;
    TShape shape;
    // A vertex on a crease is split: one copy for each normal.
    std::map<std::tuple<size_t, float, float, float>, size_t> copies;
    for (const auto& triangle : solid) {
        auto& made = shape.triangles.emplace_back();
        for (size_t corner = 0; corner < 3; ++corner) {
            const Vec3 own = FaceAt(*this, triangle, corner).normal;
            Vec3 sum;
            // Weighting by angle makes the result independent of how a flat face is cut: one 90
            // degree corner counts as much as two of 45.
            for (const TCornerFace& face : facesAt[welded[triangle[corner]]])
                if (Dot(face.normal, own) >= creaseCosine)
                    sum += face.normal * face.angle;
            // The key uses the unwelded index, so vertices on a texture seam share a normal but
            // keep their own coordinates. Comparing the sums exactly works because the same faces
            // are always added in the same order.
            const auto [copy, isNew] =
                copies.try_emplace({triangle[corner], sum.x, sum.y, sum.z}, shape.vertices.size());
            if (isNew)
                shape.vertices.emplace_back(vertices[triangle[corner]]).normal = Normalize(sum);
            made[corner] = copy->second;
        }
    }
    return shape;
}

TShape TShape::UVRect(Vec2 topLeft, Vec2 bottomRight) const
{
    return Edited([&](TEMDVertex& vertex) {
        Vec2& uv = vertex.uv[0];
        uv = {Lerp(topLeft.x, bottomRight.x, uv.x), Lerp(topLeft.y, bottomRight.y, uv.y)};
    });
}

// Replaces any earlier binding of the whole shape, so bind the parts before adding them together.
TShape TShape::BoundTo(int bone) const
{
    return Skinned([&](Vec3) { return std::vector<TInfluence>{{bone, 1}}; });
}

TShape TShape::Skinned(const std::function<std::vector<TInfluence>(Vec3)>& weigh) const
{
    return Edited([&](TEMDVertex& vertex) {
        std::vector<TInfluence> influences = weigh(vertex.position);
        // Five weights of 4, 3, 2, 1 and 1 lose the last and become 0.4, 0.3, 0.2 and 0.1; the
        // stable sort settles ties by the given order. If nothing is left, the resize adds a
        // default influence, bone 0 with weight 1, so the total is not 0.
        std::erase_if(influences, [](const TInfluence& influence) { return influence.weight <= 0; });
        std::ranges::stable_sort(influences, std::greater(), &TInfluence::weight);
        influences.resize(std::clamp<size_t>(influences.size(), 1, vertex.weights.size()));
        float total = 0;
        for (const TInfluence& influence : influences)
            total += influence.weight;
        vertex.weights = {};
        vertex.bones = {};
        for (size_t i = 0; i < influences.size(); ++i) {
            // Bone indices are kept in 8 bits and must lie in 0..255.
            vertex.bones[i] = uint8_t(influences[i].bone);
            vertex.weights[i] = influences[i].weight / total;
        }
    });
}

TBoundBox TShape::Bounds() const
{
    if (vertices.empty())
        return {};
    TBoundBox box = TBoundBox::Between(vertices[0].position, vertices[0].position);
    for (const TEMDVertex& vertex : vertices)
        box.Include(vertex.position);
    return box;
}

TShape Surface(int columns, int rows, const std::function<Vec3(float, float)>& point, float creaseDegrees)
{
    const auto vertexAt = [&](float u, int row) {
        const float v = float(row) / float(rows);
        return MakeVertex(point(u, v), {u, v});
    };
    return Grid(columns, rows, vertexAt).Smoothed(creaseDegrees);
}

TShape Quad(Vec3 topLeft, Vec3 topRight, Vec3 bottomRight, Vec3 bottomLeft)
{
    return Surface(1, 1, [&](float u, float v) {
        return Lerp(Lerp(topLeft, topRight, u), Lerp(bottomLeft, bottomRight, u), v);
    });
}

TShape Box(Vec3 size)
{
    // The face belongs to a cube two units wide, hence the scaling by half the size. The six faces
    // are never smoothed together, so the edges stay hard.
    const TShape face = Quad({-1, 1, -1}, {1, 1, -1}, {1, -1, -1}, {-1, -1, -1});
    const TShape sides = face + face.RotatedY(90) + face.RotatedY(180) + face.RotatedY(270);
    return (sides + face.RotatedX(90) + face.RotatedX(-90)).Scaled(size / 2);
}

TShape Sphere(float radius, int segments)
{
    // A single row would have only the two poles and no area, so there are at least 2. The default
    // 24 segments give 12 rows of 15 degrees.
    return Surface(segments, std::max(segments / 2, 2), [&](float u, float v) {
        return Turn(Vec2{std::sin(kPi * v), std::cos(kPi * v)} * radius, u);
    });
}

TShape Lathe(const std::vector<Vec2>& profile, int segments, float creaseDegrees)
{
    // Distance along the profile up to each point. A cylinder of radius 1 and height 2 gives 0, 1,
    // 3, 4, so v is 0, 0.25, 0.75, 1. The profile needs at least two differing points, or the
    // total is 0.
    std::vector<float> along = {0};
    for (size_t i = 1; i < profile.size(); ++i)
        along.push_back(along.back() + Length(profile[i] - profile[i - 1]));
    const auto vertexAt = [&](float u, int row) {
        return MakeVertex(Turn(profile[size_t(row)], u), {u, along[size_t(row)] / along.back()});
    };
    return Grid(segments, int(profile.size()) - 1, vertexAt).Smoothed(creaseDegrees);
}

TShape Cylinder(float radius, float height, int segments)
{
    // The rim bends by 90 degrees and stays sharp at 80, while 16 sides bend by only 22.5 and come
    // out round. With 4 sides or fewer the wall is faceted too.
    return Lathe({{0, height}, {radius, height}, {radius, 0}, {0, 0}}, segments, 80);
}

TShape Torus(float radius, float thicknessRadius, int segments, int sides)
{
    return Surface(segments, sides, [&](float u, float v) {
        // v starts at the top of the ring and goes down its outer side first, which makes the
        // outside the visible one.
        const Vec2 round = {std::sin(2 * kPi * v), std::cos(2 * kPi * v)};
        return Turn(Vec2{radius, 0} + round * thicknessRadius, u);
    });
}

TShape Tube(const std::function<Vec3(float)>& centre, const std::function<float(float)>& radius, int segments,
            int sides)
{
    const auto timeOf = [&](int row) { return Clamp(float(row) / float(segments), 0, 1); };
    // Each ring's frame is carried over from the one before, so that the tube does not twist.
    std::vector<Mat4> frames;
    for (int row = 0; row <= segments; ++row) {
        // Points back towards the start, so that v runs down as Surface expects. The clamp in
        // timeOf makes the end rings use their one neighbour. The centres on either side of a ring
        // must differ, or there is no direction.
        const Vec3 up = Normalize(centre(timeOf(row - 1)) - centre(timeOf(row + 1)));
        const Vec3 guess = row > 0                 ? frames.back().Row(0)
                           : std::abs(up.x) < 0.9f ? Vec3{1, 0, 0}
                                                   : Vec3{0, 0, 1};
        Mat4& frame = frames.emplace_back(TranslationMatrix(centre(timeOf(row))));
        // Takes out the part of the guess along the path, leaving a side axis square to it. The
        // first guess avoids x when the path runs nearly along x, where almost nothing would
        // remain.
        frame.SetRow(0, Normalize(guess - up * Dot(guess, up)));
        frame.SetRow(1, up);
        frame.SetRow(2, CrossProduct(frame.Row(0), up));
    }
    const auto vertexAt = [&](float u, int row) {
        const float t = timeOf(row);
        return MakeVertex(TransformPoint(Turn({radius(t), 0}, u), frames[size_t(row)]), {u, t});
    };
    return Grid(sides, segments, vertexAt).Smoothed(130);
}

TShape Rod(Vec3 from, Vec3 to, float radius, int sides)
{
    return Tube([&](float t) { return Lerp(from, to, t); }, [&](float) { return radius; }, 1, sides);
}
