/*
 * Computes the light from any direction by stacking layers from far to near. Light starts with the
 * air's gradient and halo, adds the disc or the stars, then passes the result through the high
 * veil, the heap clouds and the islands, each hiding part of what it is given. The plain air
 * colour goes along as well, since distant layers fade into it. Directions are unit vectors with y
 * up, and those at or below the horizon take a separate path that shows the sea.
 */
#include "content/bake/sky/sky.h"

#include "content/bake/kit/daylight.h"

namespace {

float DegreesBetween(Vec3 a, Vec3 b)
{
    // Goes by the chord, which stays precise at the small angles of the disc and the stars, where
    // the arc cosine of a dot product does not. A chord of 1 gives 60 degrees.
    return 2 * std::asin(Saturate(Length(a - b) / 2)) * kRadToDeg;
}

/// A Catmull-Rom curve through the column's colours: straight pieces would show as bands.
Vec3 ColumnAt(const TSkyColumn& column, float elevation)
{
    size_t i = 0;
    // Stops at the last piece at the latest. An elevation of 15 picks the piece from 11 to 24;
    // above 70 the last colour holds.
    while (i + 2 < column.size() && elevation > kColumnElevations[i + 1])
        ++i;
    const float span = kColumnElevations[i + 1] - kColumnElevations[i];
    const auto slope = [&](size_t at) {
        // Flat at the top, so the curve runs level into the constant colour above.
        if (at + 1 == column.size())
            return Vec3{};
        const size_t before = at ? at - 1 : 0;
        // Scaled to the piece, since t runs from 0 to 1 over it: for the knot at 11 on the piece
        // up to 24, the factor is 13 / 20.
        return (column[at + 1] - column[before]) *
               (span / (kColumnElevations[at + 1] - kColumnElevations[before]));
    };
    const float t = Saturate((elevation - kColumnElevations[i]) / span);
    return Lerp(column[i], column[i + 1], SmoothStep(0, 1, t)) + slope(i) * (t * Square(1 - t)) -
           slope(i + 1) * (t * t * (1 - t));
}

float Stars(Vec3 direction)
{
    // Cuts a sphere of radius 70 into unit cells, about 0.8 degrees wide, with one candidate star
    // in each.
    const Vec3 point = direction * 70;
    const int x = int(std::floor(point.x)), y = int(std::floor(point.y)), z = int(std::floor(point.z));
    const auto inside = [&](int cell, int draw) {
        // Neighbouring cells are not searched, so a star keeps 0.2 away from its cell's walls or
        // its glow would be cut off. Cells span -70 to 70, so steps of 200 keep the draws apart.
        return float(cell) + 0.2f + 0.6f * Hash(x, y, z + 200 * draw);
    };
    const Vec3 star = {inside(x, 1), inside(y, 2), inside(z, 3)};
    // A star far off the sphere could appear in a direction outside its own cell.
    if (std::abs(Length(star) - 70) > 0.25f)
        return 0;
    // The power makes bright stars rare: a draw of 0.5 leaves 0.008, one of 0.9 leaves 0.48.
    return 0.8f * std::pow(Hash(x, y, z), 7.0f) * Bell(DegreesBetween(Normalize(star), direction), 0.04f);
}

/// The thickness of the high cloud: drifts of small tufts, combed out by the wind. `detail` fades the tufts.
float VeilThickness(Vec2 km, float cover, float detail)
{
    // Turns the plane by 60 degrees. The unequal scales below then stretch the drifts and streaks
    // along wind.x.
    const Vec2 wind = {km.x * 0.5f - km.y * 0.87f, km.x * 0.87f + km.y * 0.5f};
    const float drifts =
        Fractal(Vec2{wind.x * 0.045f, wind.y * 0.11f} + Vec2{3.1f, 7.6f}, 4, 3) + cover - 0.55f;
    if (drifts < -0.4f)
        return 0;
    const Vec2 bent = wind + Vec2{Noise(wind * 0.4f, 8), Noise(wind * 0.4f, 9)} * 0.5f;
    const float tufts = Fractal(Vec2{bent.x * 3.4f, bent.y * 4.0f}, 4, 4);
    const float streaks = Fractal(Vec2{bent.x * 0.22f, bent.y * 0.9f}, 4, 7);
    const float tufted = SmoothStep(-0.3f, 0.3f, Noise(wind * 0.09f, 12));
    const float body = SmoothStep(-0.4f, 0.55f, drifts + 0.22f * streaks);
    return 0.5f * body * std::max(0.8f + 0.5f * streaks + (0.15f + 0.6f * tufted) * tufts * detail, 0.0f);
}

} // namespace

// The light's direction reads climate_, not the parameter, which has been moved from by then.
TSky::TSky(TClimate climate)
    : climate_(std::move(climate)), toLight_(Bearing(climate_.azimuth, kGlitterElevation))
{
    // Works on a copy, so climate_ keeps azimuths relative to the light while the clouds get
    // absolute ones. The whole degrees also seed the pile.
    for (TCloudPlace place : climate_.clouds) {
        place.azimuth += climate_.azimuth;
        clouds_.emplace_back(place, toLight_, int(place.azimuth));
    }
    std::ranges::stable_sort(clouds_, std::greater(), &TCumulus::Distance);
}

float TSky::Facing(Vec3 direction) const
{
    return direction.x * toLight_.x + direction.z * toLight_.z;
}

Vec3 TSky::Air(Vec3 direction) const
{
    const float elevation = std::asin(Saturate(direction.y)) * kRadToDeg, facing = Facing(direction);
    // The side column switches where facing is 0 and its weight is 0 too, so no seam shows. Facing
    // also shrinks to 0 overhead, where all bearings meet in the across column.
    const Vec3 color =
        Lerp(ColumnAt(climate_.across, elevation),
             ColumnAt(facing > 0 ? climate_.towards : climate_.away, elevation), Square(facing));
    const float angle = DegreesBetween(direction, toLight_);
    return color + climate_.halo * (0.35f * std::exp(-angle / 11) + 1.5f * std::exp(-angle / 2.6f));
}

Vec3 TSky::Disc(Vec3 direction) const
{
    const float angle = DegreesBetween(direction, toLight_);
    if (!climate_.night)
        return climate_.disc * (SmoothStep(0.85f, 0.6f, angle) + 0.25f * std::exp(-angle / 0.7f));
    // Stars are left out around the moon, so that none shines through it, and fade out near the
    // horizon.
    if (angle > 1.5f)
        return Vec3{0.85f, 0.9f, 1} * (Stars(direction) * SmoothStep(0.05f, 0.3f, direction.y));
    const float seas = SmoothStep(-0.25f, 0.5f, Fractal(direction * 55, 3, 6));
    return climate_.disc * (SmoothStep(1.45f, 1.36f, angle) * (1 - 0.62f * seas));
}

Vec3 TSky::BehindVeil(Vec3 light, Vec3 air, Vec3 direction) const
{
    constexpr float kHeight = 5, kEarthRadius = 2500; // a small earth keeps the far cloud from a mere line
    const float rise = kEarthRadius * direction.y;
    // The way to a shell 5 km up: 5 km overhead, about 158 km at the horizon.
    const float distance = std::sqrt(Square(rise) + 2 * kEarthRadius * kHeight) - rise;
    const Vec2 km = Vec2{direction.x, direction.z} * distance;
    const float detail = SmoothStep(60, 10, distance);
    const float thickness = VeilThickness(km, climate_.veilCover, detail);
    if (thickness <= 0)
        return light;

    // The low light catches the near side of each tuft and leaves the thick of the cloud in shade.
    const float ahead = VeilThickness(km + Vec2{toLight_.x, toLight_.z} * 0.1f, climate_.veilCover, detail);
    const float lit = Saturate(0.75f + 2.0f * (thickness - ahead)) * std::exp(-3.0f * ahead);
    const float angle = DegreesBetween(direction, toLight_);
    const Vec3 glow =
        Lerp(climate_.veilFar, climate_.veilNear, Bell(angle, 48)) * (1.2f + 1.6f * Bell(angle, 14));
    const Vec3 cloud = Lerp(air, climate_.cloudShade + glow * lit, std::exp(-distance / 110));
    // The veil leaves the disc itself clear and reaches its full strength 5 degrees away.
    return Lerp(light, cloud, (1 - std::exp(-22 * Square(thickness))) * SmoothStep(1, 5, angle) * 0.92f);
}

Vec3 TSky::BehindClouds(Vec3 light, Vec3 air, Vec3 direction, float jitter) const
{
    // Farthest first, as each cloud is painted over the result so far.
    for (const TCumulus& cloud : clouds_) {
        const TCloudSample sample = cloud.Trace(direction, jitter);
        if (sample.cover <= 0)
            continue;
        const Vec3 own = climate_.cloudLight * sample.lit + climate_.cloudShade * sample.ambient;
        const float clarity = std::exp(-cloud.Distance() / 120 * (1 + 4 * std::exp(-direction.y * 22)));
        // The sample's light is already weighted by cover, so the air has to be as well before the
        // two are mixed.
        light = light * (1 - sample.cover) + Lerp(air * sample.cover, own, clarity);
    }
    return light;
}

float TSky::IslandCover(Vec3 direction) const
{
    const float azimuth = std::atan2(direction.x, direction.z) * kRadToDeg - climate_.azimuth;
    // Takes the sine for the angle, which is close enough near the horizon.
    const float elevation = direction.y * kRadToDeg;
    float cover = 0;
    for (const TFarIsland& island : climate_.islands) {
        // Wraps to within 180 degrees, so an island across the seam of the bearings is still
        // found: 355 becomes -5.
        const float across = std::remainder(azimuth - island.azimuth, 360.0f) / (island.width / 2);
        if (std::abs(across) >= 1 || elevation > 2 * island.height)
            continue;
        const float ridge = 0.7f + 0.5f * Fractal(Vec2{across * 2.2f, 0.5f}, 6, int(island.azimuth));
        const float top = island.height * ridge * SmoothStep(1, 0.25f, std::abs(across));
        const float mist = 0.6f + 0.4f * Saturate(elevation / island.height);
        // Overlapping islands take the larger cover, as a sum could pass 1.
        cover = std::max(cover, Saturate((top - elevation) / 0.06f) * mist);
    }
    return cover;
}

Vec3 TSky::Light(Vec3 direction, float jitter) const
{
    // CubeMap mirrors its rays upwards and doesn't come here; the sky box's sides do.
    if (direction.y <= 0) {
        // Open sea, for wherever the ocean's tiles end short of the horizon.
        const Vec3 horizon = Air(Normalize({direction.x, 0, direction.z}));
        return Lerp(climate_.sea, horizon, 0.55f * std::exp(direction.y * 14));
    }
    const Vec3 air = Air(direction);
    const Vec3 light =
        BehindClouds(BehindVeil(air + Disc(direction), air, direction), air, direction, jitter);
    return Lerp(light, air * climate_.islandTint, IslandCover(direction));
}
