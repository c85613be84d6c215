/*
 * Defines the island as functions of place: how high the ground is, where its cliffs run and what
 * covers it. Upland gives the land before it is cut and Coast the line of the cut. IslandHeight
 * drops the terrain to the sea bed along that line, and Cliff builds separate patches from the
 * uncut height to cover the drop. IslandCover then shares out sand, rock and path, and
 * IslandFinish blends the matching materials. Seeds are fixed, so the same place gives the same
 * answer on each call.
 */
#include "content/bake/show/island.h"

#include "content/bake/show/finishes.h"
#include "content/bake/show/rocks.h"

namespace {

constexpr Vec2 kHalfAxes = {24, 48};
constexpr Vec2 kCove = {24, -16};
constexpr float kSeaBed = -2.5f;

/// The edge of the cliffs, at an angle in radians from +x towards +z.
Vec2 Coast(float angle)
{
    // The noise is sampled on the unit circle, so the coast closes on itself without a step after
    // a full turn.
    const Vec2 round = {std::cos(angle), std::sin(angle)};
    return Vec2{round.x * kHalfAxes.x, round.y * kHalfAxes.y} *
           (1 + 0.17f * Fractal(round * 1.7f + Vec2{4.3f, 1.2f}, 3, 11));
}

/// The height of the land before the sea cut its cliffs: a headland, a saddle with a cove, and a knoll.
float Upland(Vec2 where)
{
    float height =
        5 + 10.5f * Bell(Length(where - Vec2{4, 36}), 30) + 4.5f * Bell(Length(where - Vec2{-4, -40}), 15);
    height += 1.1f * Fractal(where * 0.07f, 3, 12);
    // Level ground for the tower: wholly flat within 5 m, half blended at 7.5 m, untouched beyond
    // 10 m. The cottage's blend below reaches 13 m, and the sites are nearly 20 m apart, so it
    // leaves the tower's flat ground alone.
    height = Lerp(height, 15.2f, SmoothStep(10, 5, Length(where - kTowerSite)));
    height = Lerp(height, 11.4f, SmoothStep(13, 6.5f, Length(where - kCottageSite)));

    const float fromCove =
        Length(Vec2{where.x - kCove.x, (where.y - kCove.y) * 1.15f}) + 1.5f * Noise(where * 0.1f, 13);
    // The shore lies 16 m from the cove's centre and slopes more steeply under water: 20 m gives a
    // height of 0.6, and 8 m gives -2.
    const float beach = (fromCove - 16) * (fromCove < 16 ? 0.25f : 0.15f);
    // Pure beach up to 20 m from the cove, pure upland from 38 m.
    return std::max(Lerp(beach, height, SmoothStep(20, 38, fromCove)), kSeaBed);
}

// Gives the distance in metres to a chain of 40 straight pieces that stands in for the curve. Each
// piece spans 1.05 m of z, so two pieces to either side of the point reach well past the 0.95 m at
// which the path has faded out. Farther away the answer may be too large, which changes nothing in
// the cover.
float FromFootpath(Vec2 where)
{
    constexpr int kPieces = 40;
    // Worked out once and then kept. The search below needs the points sorted by z, so Footpath
    // must go on rising in z with t.
    static const std::vector<Vec2> kPoints = [] {
        std::vector<Vec2> points;
        for (int i = 0; i <= kPieces; ++i)
            points.push_back(Footpath(float(i) / kPieces));
        return points;
    }();
    // It runs steadily along z, so only the pieces abreast of the point need measuring.
    const int abreast = int(std::ranges::lower_bound(kPoints, where.y, {}, &Vec2::y) - kPoints.begin());
    float nearest = 100;
    // Pieces are numbered by their end point, from 1. The clamps keep the end pieces in play for a
    // point beyond either end of the path.
    for (int i = std::max(abreast - 2, 1); i <= std::min(abreast + 2, kPieces); ++i) {
        const Vec2 from = kPoints[size_t(i - 1)], piece = kPoints[size_t(i)] - from;
        const float along = Saturate(Dot(where - from, piece) / Dot(piece, piece));
        nearest = std::min(nearest, Length(where - from - piece * along));
    }
    return nearest;
}

TFinish Turf(Vec2 where)
{
    static const Vec3 kLush = Linear(0x546A34), kDry = Linear(0x8E884A), kHeather = Linear(0x6A4C4C);
    const float drifts = Fractal(where * 0.11f, 4, 14), tussocks = Fractal(where * 1.3f, 3, 15);
    Vec3 albedo = Lerp(kLush, kDry, SmoothStep(-0.5f, 0.7f, drifts + 0.4f * tussocks));
    albedo = Lerp(albedo, kHeather,
                  0.7f * SmoothStep(0.3f, 0.6f, Fractal(where * 0.17f, 4, 16) + 0.3f * tussocks));
    return {albedo * (1 + 0.25f * tussocks), 0.055f * tussocks + 0.2f * Noise(where * 0.35f, 17), {}, 1};
}

TFinish Sand(Vec3 position)
{
    static const Vec3 kDry = Linear(0xD8C098), kWet = Linear(0x86745C), kWrack = Linear(0x463A26);
    const Vec2 where = {position.x, position.z};
    const float grain = Fractal(where * 1.6f, 3, 18),
                tide = position.y + 0.16f * Fractal(where * 0.3f, 3, 19);
    Vec3 albedo = Lerp(kWet, kDry, SmoothStep(0.3f, 0.6f, tide));
    // A line of wrack at a height of about 0.72, just above where the sand turns dry, broken up by
    // the grain.
    albedo = Lerp(albedo, kWrack, Bell(tide - 0.72f, 0.04f) * SmoothStep(-0.1f, 0.4f, grain));
    return {albedo * (1 + 0.07f * grain), 0.022f * grain * SmoothStep(0.3f, 0.9f, tide), {}, 0.45f};
}

/// One stretch of the cliffs: a lip that comes out of the turf, then the face, flaring into the sea.
TPatch Cliff(float from, float to)
{
    const auto point = [=](float u, float v) {
        constexpr float kLip = 0.22f;
        // Everything below depends on the angle and on v alone, never on the stretch, so
        // neighbouring stretches meet along their shared angle.
        const Vec2 edge = Coast(Lerp(from, to, u)), out = edge * (1 / Length(edge));
        const float lip = Saturate(v / kLip), face = Saturate((v - kLip) / (1 - kLip));
        // Starts 6 m inland and reaches the edge when the lip ends at v = 0.22. At the start the
        // crest lies 0.3 m under the upland, so the patch's border is buried in the turf.
        const Vec2 top = edge - out * (6 * (1 - lip));
        const float crest = Upland(top) - 0.45f * Square(1 - lip) + 0.15f - 0.7f * std::pow(lip, 4.0f);
        // 0 for a shore at sea level, 1 for cliffs of 9 m or more. It scales the flare and the
        // crags, so the cliffs die away towards the beach.
        const float tall = SmoothStep(0, 9, crest);
        const Vec2 plan = top + out * (tall * (1.6f * face + 3 * std::pow(face, 4.0f)));
        // The foot ends at least 1.5 m below the sea, so no gap shows at the waterline.
        const Vec3 plain = {plan.x, Lerp(crest - 0.7f * (1 - tall), std::min(crest, 0.0f) - 1.5f, face),
                            plan.y};
        const float craggy = SmoothStep(0.4f * kLip, 1.5f * kLip, v) * (1.5f + 4.6f * tall);
        return plain + Vec3{out.x, 0.25f * tall * (1 - face), out.y} * (craggy * (Crag(plain) - 0.22f));
    };
    // The grid follows the size: about a column per metre of coast, and rows by the height at the
    // middle. A crest of 15 m gets 8 + 13 = 21 rows.
    const Vec2 middle = Coast((from + to) / 2);
    return {point, int(Length(Coast(to) - Coast(from)) * 1.05f) + 2,
            8 + int(std::max(Upland(middle), 0.0f) * 0.9f), IslandFinish};
}

} // namespace

float Inland(Vec2 where)
{
    // Dividing by the half axes recovers the angle that Coast expects, so the coast point lies on
    // the same ray from the origin. The distance is taken along that ray, not square to the coast.
    // Without noise, {0, 40} gives 48 - 40 = 8.
    return Length(Coast(std::atan2(where.y / kHalfAxes.y, where.x / kHalfAxes.x))) - Length(where);
}

float IslandHeight(Vec2 where)
{
    // Whole down to 3.5 m inside the edge and at the sea bed from 0.5 m. Halfway, at 2 m, an
    // upland of 9.5 gives 3.5.
    const float upland = Upland(where), drop = SmoothStep(3.5f, 0.5f, Inland(where));
    return Lerp(upland, kSeaBed, drop);
}

Vec2 Footpath(float t)
{
    const float z = Lerp(-12.0f, kTowerSite.y - 3, t);
    return {2.2f - 7 * Bell(z + 2, 7) + 2.2f * Bell(z - 21, 6), z};
}

TGroundCover IslandCover(Vec3 position, Vec3 normal)
{
    const Vec2 where = {position.x, position.z};
    const float ragged = Fractal(where * 0.45f, 4, 20), inland = Inland(where);
    const float sand =
        SmoothStep(2.3f, 1.8f, position.y + 0.7f * ragged) * SmoothStep(33, 29, Length(where - kCove));
    // Slopes steeper than about 52 degrees are all rock, and those under about 42 have none, give
    // or take the noise.
    const float steep = SmoothStep(0.74f, 0.62f, normal.y + 0.15f * ragged);
    const float spray =
        SmoothStep(5.5f, 4.5f, position.y + 2 * ragged) * SmoothStep(5, 3.5f, inland + 3 * ragged);
    // Sand fades out towards the edge, so that the faces of the cliffs stay rock even near the
    // cove.
    return {sand * SmoothStep(0, 2.5f, inland + ragged), std::max(steep, spray),
            SmoothStep(0.95f, 0.55f, FromFootpath(where) + 0.35f * ragged)};
}

TFinish IslandFinish(const TSpot& spot)
{
    static const Vec3 kGravel = Linear(0xB49C78);
    if (spot.position.y <= kSeaBed + 0.5f)
        return {Linear(0x35331F)};
    const Vec2 where = {spot.position.x, spot.position.z};
    const TGroundCover cover = IslandCover(spot.position, spot.normal);
    // Full rock replaces whatever lies under it, so the turf need not be worked out there. The
    // order of the layers matters: path over turf, rock over both, sand on top.
    TFinish finish = cover.rock < 1 ? Turf(where) : TFinish{};
    if (cover.path > 0)
        finish =
            Mix(finish, {kGravel * (1 + 0.3f * Noise(where * 4)), 0.4f * finish.relief - 0.03f, {}, 0.6f},
                cover.path);
    if (cover.rock > 0) {
        // Not blended in relief: a step at the border would shade as a crack.
        TFinish rock = RockFinish(spot);
        rock.relief *= cover.rock;
        finish = Mix(finish, rock, cover.rock);
    }
    return cover.sand > 0 ? Mix(finish, Sand(spot.position), cover.sand) : finish;
}

TPatches CoastRocks()
{
    constexpr int kStretches = 14;
    TPatches rocks;
    for (int i = 0; i < kStretches; ++i)
        rocks += Cliff(2 * kPi * float(i) / kStretches, 2 * kPi * float(i + 1) / kStretches);

    const Vec2 head = Coast(1.45f);
    rocks += SeaArch(head + Vec2{1, 17}, {head.x, 10.2f, head.y - 1}, 3.6f, IslandFinish);
    rocks += SeaStack({9, 80}, 3.8f, 11, RockFinish);
    rocks += SeaStack({-3, 88}, 2.4f, 5, RockFinish);
    rocks += SeaStack({36, 22}, 2.8f, 6.5f, RockFinish);
    rocks += SeaStack({-9, -64}, 3, 5.5f, RockFinish);

    TDice dice(21);
    for (int i = 0; i < 38; ++i) {
        // Out along the ray through the coast, 3.5 to 10 m beyond the edge.
        const Vec2 edge = Coast(dice.Between(0, 2 * kPi));
        const Vec2 where = edge * (1 + dice.Between(3.5f, 10) / Length(edge));
        // Squaring favours small ones: sizes run from 0.9 to 2.9, and half are below 1.4.
        const float size = 0.9f + 2 * Square(dice.Between(0, 1));
        if (Length(where - kCove) > 13)
            rocks += Boulder({where.x, 0, where.y},
                             Vec3{1, dice.Between(0.6f, 0.9f), dice.Between(0.8f, 1.3f)} * size, RockFinish);
    }
    return rocks;
}

TPatches InlandBoulders()
{
    TPatches rocks;
    // x and z are the place, y the size.
    for (const Vec3 stone : {Vec3{10, 1.3f, -31},
                             {7.5f, 0.7f, -29.5f},
                             {12, 1.7f, 0},
                             {9, 0.8f, -2},

                             {-9, 1.7f, -37},
                             {-6, 1.0f, -39},
                             {-12, 1.1f, -8},
                             {12, 1.2f, 22},
                             {13.5f, 0.7f, 19.5f},
                             {-10, 1.3f, 31},
                             {-14, 0.8f, -20},
                             {8, 0.7f, 9}})
        rocks += Boulder(OnIsland({stone.x, stone.z}), Vec3{1, 0.7f, 1.2f} * stone.y, RockFinish);
    return rocks;
}
