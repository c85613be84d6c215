/*
 * Builds the basic shapes as functions over the unit square rather than as lists of vertices. The
 * builders capture their inputs by value, because a patch's `point` is called after they have
 * returned. Block and Turned join several patches, while Strut and Rope hand Limb a centre line
 * and a radius.
 */
#include "content/bake/show/patch.h"

TPatches& TPatches::operator+=(const TPatches& other)
{
    list.insert(list.end(), other.list.begin(), other.list.end());
    return *this;
}

TPatches& TPatches::operator+=(TPatch patch)
{
    list.push_back(std::move(patch));
    return *this;
}

TPatches TPatches::Placed(const Mat4& placement) const
{
    TPatches placed = *this;
    // The new placement multiplies on the right, so nested calls build up as inner * outer.
    for (TPatch& patch : placed.list)
        patch.placement = patch.placement * placement;
    return placed;
}

TPatches TPatches::Sharpened(float factor) const
{
    TPatches sharpened = *this;
    for (TPatch& patch : sharpened.list)
        patch.sharpness *= factor;
    return sharpened;
}

Mat4 Standing(Vec3 position, float degrees)
{
    return WithTranslation(RotationY(degrees * kDegToRad), position);
}

TPatch Face(Vec3 topLeft, Vec3 topRight, Vec3 bottomRight, Vec3 bottomLeft, const TPaint& paint)
{
    const auto point = [=](float u, float v) {
        return Lerp(Lerp(topLeft, topRight, u), Lerp(bottomLeft, bottomRight, u), v);
    };
    return {point, 1, 1, paint};
}

TPatch Reversed(TPatch patch, const TPaint& paint)
{
    // `front` copies the old function before `point` is replaced. Flipping u keeps it running
    // right for a viewer on the other side.
    patch.point = [front = patch.point](float u, float v) { return front(1 - u, v); };
    patch.paint = paint;
    return patch;
}

// `low` must lie below `high` on each axis; swapping one pair mirrors the box and turns its faces
// inwards.
TPatches Block(Vec3 low, Vec3 high, const TPaint& paint)
{
    const Vec2 plan[] = {{low.x, low.z}, {high.x, low.z}, {high.x, high.z}, {low.x, high.z}};
    const auto corner = [&](int i, float y) { return Vec3{plan[i % 4].x, y, plan[i % 4].y}; };
    TPatches block;
    for (int i = 0; i < 4; ++i)
        block +=
            Face(corner(i, high.y), corner(i + 1, high.y), corner(i + 1, low.y), corner(i, low.y), paint);
    return block += Face(corner(3, high.y), corner(2, high.y), corner(1, high.y), corner(0, high.y), paint);
}

TPatches Turned(const std::vector<Vec2>& profile, int segments, const TPaint& paint)
{
    TPatches bands;
    // Three profile points give two bands, each with its own v from 0 to 1. Fewer than two points
    // give none.
    for (size_t i = 1; i < profile.size(); ++i) {
        const auto point = [upper = profile[i - 1], lower = profile[i]](float u, float v) {
            const Vec2 ring = Lerp(upper, lower, v);
            return Vec3{ring.x * std::sin(2 * kPi * u), ring.y, -ring.x * std::cos(2 * kPi * u)};
        };
        bands += TPatch{point, segments, 1, paint};
    }
    return bands;
}

TPatch Limb(const std::function<Vec3(float)>& centre, const std::function<float(float)>& radius, int sides,
            int segments, const TPaint& paint)
{
    const Vec3 chord = Normalize(centre(1) - centre(0));
    // A steep chord is crossed with x, since its product with y would shrink towards zero.
    const Vec3 aside = CrossProduct(chord, std::abs(chord.y) > 0.8f ? Vec3{1, 0, 0} : Vec3{0, 1, 0});
    const auto point = [=](float u, float v) {
        // The slope is measured 0.01 to either side, so `centre` must also work from -0.01 to
        // 1.01.
        const Vec3 along = Normalize(centre(v + 0.01f) - centre(v - 0.01f));
        const Vec3 first = Normalize(CrossProduct(along, aside)), second = CrossProduct(along, first);
        return centre(v) + (first * std::cos(2 * kPi * u) + second * std::sin(2 * kPi * u)) * radius(v);
    };
    return {point, sides, segments, paint};
}

TPatch Strut(Vec3 from, Vec3 to, float radius, const TPaint& paint, int sides)
{
    return Limb([=](float t) { return Lerp(from, to, t); }, [=](float) { return radius; }, sides, 1, paint);
}

TPatch Rope(Vec3 from, Vec3 to, float sag, float radius, const TPaint& paint)
{
    // 4t(1 - t) is 0 at both ends and 1 at t = 0.5, where the rope drops by the whole `sag`.
    const auto centre = [=](float t) { return Lerp(from, to, t) - Vec3{0, 4 * sag * t * (1 - t), 0}; };
    return Limb(
        centre, [=](float) { return radius; }, 3, 5, paint);
}
