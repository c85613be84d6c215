/*
 * Shapes and paints rock from one idea: space split into slanted facets. Crag adds two sizes of
 * facet, and the boulder, stack and arch push a smooth form outwards by it. RockFinish uses finer
 * facets for colour and relief, in the same tilted frame, so small breaks follow the large ones.
 * RockGrain is separate, a flat tile drawn from cells and noise.
 */
#include "content/bake/show/rocks.h"

namespace {

constexpr float kSeaBed = -1.5f; ///< below the deepest trough

/// Space broken into cells, each a slanted facet at its own height in about 0..1; `bevel` blends their edges.
float Facets(Vec3 point, float bevel, int seed)
{
    // Taking off 0.5 picks the nearer neighbour on each axis: x = 3.2 looks at cells 2 and 3, x =
    // 3.7 at 3 and 4.
    const int left = int(std::floor(point.x - 0.5f)), low = int(std::floor(point.y - 0.5f)),
              near = int(std::floor(point.z - 0.5f));
    // 9 is more than any distance that can occur here, so both places get filled.
    float distances[2] = {9, 9}, heights[2] = {};
    for (int corner = 0; corner < 8; ++corner) {
        const int x = left + corner % 2, y = low + corner / 2 % 2, z = near + corner / 4;
        // A seed is a shift of 100 cells along z in the same hash, not a separate pattern.
        const float random = Hash(x, y, z + seed * 100);
        const Vec3 scatter = Vec3{Fraction(random * 17), Fraction(random * 293), Fraction(random * 4099)};
        const Vec3 offset = point - Vec3{float(x) + 0.2f, float(y) + 0.2f, float(z) + 0.2f} - scatter * 0.6f;
        float distance = Length(offset),
              height =
                  random + 0.8f * Dot(offset, Vec3{scatter.y, scatter.z, scatter.x} - Vec3{0.5f, 0.5f, 0.5f});
        // Keeps the two nearest in order, heights alongside. With 0.5 and 0.9 stored, a new 0.3
        // takes the first place and pushes 0.5 into the second.
        for (int rank = 0; rank < 2; ++rank) {
            if (distance < distances[rank]) {
                std::swap(distance, distances[rank]);
                std::swap(height, heights[rank]);
            }
        }
    }
    // On an edge the distances are equal and both sides give the mean of the two heights, so there
    // is no step. Once they differ by `bevel` the nearer facet stands alone; `bevel` must not be
    // zero.
    return Lerp(heights[0], heights[1], 0.5f * Saturate(1 - (distances[1] - distances[0]) / bevel));
}

/// The point as the rock sees it: its beds dip, and its joints do not follow the axes.
Vec3 Bedded(Vec3 point)
{
    // 0.8 and 0.6 form a pure turn about y, as 0.64 + 0.36 = 1, so blocks keep roughly their size.
    return {0.8f * point.x + 0.6f * point.z + 0.1f * point.y, point.y + 0.16f * point.z - 0.1f * point.x,
            0.8f * point.z - 0.6f * point.x};
}

} // namespace

float Crag(Vec3 point)
{
    const Vec3 bedded = Bedded(point);
    // Blocks of about 5 by 9 metres, broken by others of about 2.4. The weights add up to 1, which
    // keeps the range of Facets.
    return 0.68f * Facets(bedded * Vec3{0.2f, 0.11f, 0.2f}, 0.2f, 1) +
           0.32f * Facets(bedded * Vec3{0.42f, 0.45f, 0.42f}, 0.3f, 2);
}

TFinish RockFinish(const TSpot& spot)
{
    static const Vec3 kGrey = Linear(0x787678), kOchre = Linear(0xB49C84), kLichen = Linear(0xB8A460),
                      kWeed = Linear(0x35331F), kWet = Linear(0x3A3634);
    const Vec3 bedded = Bedded(spot.position);
    const float slabs = Facets(bedded * Vec3{0.7f, 1.5f, 0.7f}, 0.13f, 3);
    const float chips = Facets(bedded * Vec3{2.2f, 3.4f, 2.2f}, 0.25f, 4);
    const float beds = Fractal(bedded * Vec3{0.05f, 0.55f, 0.05f}, 4, 5);
    const float mottle = Fractal(spot.position * 0.6f, 4, 6);

    Vec3 albedo = Lerp(kGrey, kOchre, SmoothStep(-0.35f, 0.4f, beds + 0.3f * mottle));
    albedo = Lerp(albedo, kLichen, 0.5f * SmoothStep(0.3f, 0.7f, mottle + 0.3f * spot.normal.y));
    const float runnels = SmoothStep(0.1f, 0.6f, Fractal(spot.position * Vec3{0.55f, 0.07f, 0.55f}, 3, 7));
    albedo *= (0.42f + 0.6f * slabs + 0.3f * chips) * (1 - 0.5f * runnels);
    // The tide line is measured in the patch's own space, before placement, so moving a patch in
    // height moves its line too. The wet fades in from 2.8 down to 0.9; weed goes on after it,
    // from 1.0 down to 0.2.
    const float height = spot.position.y + 0.9f * mottle;
    albedo = Lerp(albedo, kWet * (0.7f + 0.6f * slabs), 0.85f * SmoothStep(2.8f, 0.9f, height));
    albedo = Lerp(albedo, kWeed, SmoothStep(1.0f, 0.2f, height));
    return {albedo, 0.3f * (slabs - 0.5f) + 0.1f * (chips - 0.5f) + 0.22f * beds};
}

TImage RockGrain()
{
    return TImage::Paint(256, 256, [](float u, float v) {
        const Vec2 point = {u, v};
        // The last argument of each pattern matches the scale of its point (22 is twice 11), so
        // that the tile repeats. Change them together.
        const Vec2 bent = point + Vec2{Fractal(point * 8, 3, 1, 8), Fractal(point * 8, 3, 2, 8)} * 0.025f;
        const TCell flake = CellAt({bent.x * 11, bent.y * 22}, 3, 11);
        const float crack = Bell(flake.border, 0.09f) * SmoothStep(-0.2f, 0.4f, Noise(point * 6, 4, 6));
        const float grey =
            0.51f + 0.09f * (flake.tag - 0.5f) + 0.11f * Fractal(point * 40, 2, 5, 40) - 0.16f * crack;
        return Vec4{grey, grey, grey, 1};
    });
}

TPatch Boulder(Vec3 foot, Vec3 size, const TPaint& paint)
{
    const auto point = [=](float u, float v) {
        const Vec3 out = Bearing(-360 * u, 90 - 125 * v);
        // Dividing by the cube root of the summed cubes swells the sphere towards a box: it stays
        // 1 along an axis but reaches about 1.2 on the diagonal.
        const Vec3 boxy =
            out / std::cbrt(Dot(out * out, {std::abs(out.x), std::abs(out.y), std::abs(out.z)}));
        return foot + boxy * size * (0.62f + 0.62f * Crag(foot * 7 + out * 3.6f));
    };
    const int columns = size.x > 1.6f ? 11 : 7;
    return {point, columns, columns / 2, paint};
}

TPatch SeaStack(Vec2 where, float radius, float height, const TPaint& paint)
{
    const auto point = [=](float u, float v) {
        constexpr float kCap = 0.16f;
        // The first 0.16 of v spreads the top out, with `down` at 0; the rest descends to the sea
        // bed, with `cap` at 1.
        const float down = Saturate((v - kCap) / (1 - kCap)), cap = std::sin(Saturate(v / kCap) * kPi / 2);
        const Vec3 out = Bearing(-360 * u, 0);
        const Vec3 axis = {where.x, Lerp(height, kSeaBed, down) - 0.3f * radius * Square(cap) * (1 - down),
                           where.y};
        const Vec3 plain = axis + out * (radius * cap * (0.4f + 0.45f * down + 0.4f * std::pow(down, 5.0f)));
        // At v = 0 `cap` is 0, so the sideways push vanishes and the whole row meets in one point.
        return plain +
               (out * cap + Vec3{0, 0.6f * (1 - down), 0}) * (radius * 0.75f * (Crag(plain * 1.3f) - 0.25f));
    };
    return {point, 20, 6 + int(height), paint};
}

TPatch SeaArch(Vec2 foot, Vec3 head, float radius, const TPaint& paint)
{
    // `foot.y` is a z coordinate. `head` must not be straight above `foot`, or `aside` has no
    // direction.
    const Vec3 span = {head.x - foot.x, 0, head.z - foot.y}, aside = Normalize(CrossProduct(span, {0, 1, 0}));
    const auto centre = [=](float t) {
        const float turn = t * kPi / 2;
        // Steep at the foot and level at the head: at t = 0.5 it has climbed 0.71 of the height
        // but crossed 0.17 of the span.
        return Vec3{foot.x, kSeaBed + (head.y - kSeaBed) * std::sin(turn), foot.y} +
               span * Square(t) * (0.35f + 0.65f * t);
    };
    const auto point = [=](float u, float v) {
        const Vec3 along = Normalize(centre(v + 0.01f) - centre(v - 0.01f));
        const Vec3 out = aside * std::cos(2 * kPi * u) + CrossProduct(along, aside) * std::sin(2 * kPi * u);
        // Thinnest at v = 0.6, with 0.55 of the radius, against about 1.16 at the foot and 0.82 at
        // the head.
        const Vec3 plain = centre(v) + out * (radius * (0.55f + 1.7f * Square(v - 0.6f)));
        return plain + out * (radius * 0.8f * (Crag(plain * 1.2f) - 0.15f));
    };
    return {point, 18, 22, paint};
}
