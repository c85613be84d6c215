/*
 * Builds small things of wood and iron as lists of patches: a pier, a lantern, a camp fire and a
 * boat. Most are put together from turned shapes, struts and blocks near the origin and then moved
 * into place. The boat comes from THull, whose Point describes one side of the hull. Shell, Deck
 * and the seats all take their edges from it, so they fit whatever the hull's measures are.
 */
#include "content/bake/show/joinery.h"

#include "content/bake/show/finishes.h"
#include "content/bake/show/rocks.h"

namespace {

Vec3 Mirrored(Vec3 point)
{
    return {point.x, point.y, -point.z};
}

TPatch OtherSide(TPatch patch)
{
    // Mirroring alone would turn the surface inside out, so u runs backwards to turn it back. The
    // old function is copied into the capture before the new one replaces it.
    patch.point = [side = patch.point](float u, float v) { return Mirrored(side(1 - u, v)); };
    return patch;
}

} // namespace

TPatches Pier(float width, float length, float height)
{
    const TPaint pile = [timber = Weathered(0x6E5C48)](const TSpot& spot) {
        // Dark and wet below 0.2 m, with the full colour from 0.9 m up.
        return TFinish{timber(spot).albedo * (0.25f + 0.75f * SmoothStep(0.2f, 0.9f, spot.position.y))};
    };
    // Built along x, so that the boards lie across it.
    const float half = width / 2;
    TPatches pier = Block({0, height - 0.16f, -half}, {length, height, half}, Planks(0xA08C70, 0.26f));
    // At most one bay per 2.4 m, evenly spread: 10 m gives 4 bays with piles every 2.5 m. The
    // length must be at least 2.4, since the bays divide it.
    const int bays = int(length / 2.4f);
    for (int i = 0; i <= bays; ++i) {
        const float x = length * float(i) / float(bays), top = height + 0.35f + 0.3f * Hash(i);
        for (const float z : {-half - 0.05f, half + 0.05f})
            pier += Turned({{0, top + 0.03f}, {0.12f, top}, {0.14f, -1.2f}}, 6, pile).Moved({x, 0, z});
        pier += Strut({x, height - 0.2f, -half}, {x, 0, half}, 0.05f, pile);
    }
    return pier.Placed(Standing({}, -90));
}

TPatches Lantern(float size)
{
    const TPaint iron = Plain(0x24201E);
    const float radius = 0.32f * size, half = 0.4f * size;
    TPatches lantern = Turned({{0, 1.8f * half}, {1.4f * radius, half}, {0, half}}, 6, iron);
    lantern += Turned({{radius, half}, {0.8f * radius, -half}}, 6, Glowing({3, 1.5f, 0.4f}));
    return lantern += Turned({{radius, -half}, {0, -1.4f * half}}, 6, iron);
}

TPatches CampFire()
{
    const TPaint log = [](const TSpot& spot) {
        // Embers need both a bright spot in the noise and a place near the heart of the fire, so
        // the logs' outer ends stay dark.
        const float embers =
            SmoothStep(-0.2f, 0.5f, Noise(spot.position * 9)) * Bell(Length(spot.position), 0.55f);
        return TFinish{Linear(0x2A201A), 0, Vec3{2.5f, 0.5f, 0.05f} * embers};
    };
    TPatches fire;
    for (int i = 0; i < 8; ++i) {
        TPatch stone = Boulder(Bearing(45 * float(i), 0) * 0.8f, {0.27f, 0.24f, 0.27f}, Weathered(0x78706A));
        stone.columns = 5;
        fire += stone;
    }
    for (int i = 0; i < 5; ++i)
        fire +=
            Strut(Bearing(72 * float(i), 0) * 0.55f, Bearing(72 * float(i) + 150, 80) * 0.65f, 0.07f, log);
    for (const float bearing : {-50.0f, 200.0f}) {
        const TPatches seat =
            Turned({{0, 1.1f}, {0.22f, 1.1f}, {0.26f, -1.1f}, {0, -1.1f}}, 7, Weathered(0x9A8870));
        // The log is turned upright, so it is tipped on its side first and then set down. A slope
        // of 6 degrees over 2.2 m lifts it by 0.23, about its own radius.
        fire += seat.Placed(RotationZ(kPi / 2) * Standing(Bearing(bearing, 6) * 2.2f, bearing));
    }
    return fire;
}

// Gives the side towards -z: u runs from stern to bow, v from the rim to the keel. The plan is
// widest at u = 0.42, narrows to 0.63 at the stern and closes to 0 at the bow.
Vec3 THull::Point(float u, float v) const
{
    const float plan = u < 0.42f ? 1 - 2.1f * Square(0.42f - u) : 1 - std::pow((u - 0.42f) / 0.58f, 2.4f);
    const float sheer = freeboard * (1 + 1.25f * Square(u - 0.35f)), keel = -0.55f * freeboard;
    // Rounding can take the cosine just below 0 at the keel, and a fractional power of that would
    // be NaN, hence the max. The growing exponent makes the section full at the stern and sharp at
    // the bow.
    const float section = std::pow(std::max(std::cos(v * kPi / 2), 0.0f), 0.55f + 0.5f * u * u);
    return {length * (u - 0.5f) * (1 - 0.16f * v * v - 0.06f * v), Lerp(sheer, keel, v),
            -beam / 2 * plan * section};
}

TPatches THull::Shell(const TPaint& paint) const
{
    // The patches keep a copy of the hull, so they may outlive it.
    const THull hull = *this;
    const TPatch side = {[hull](float u, float v) { return hull.Point(u, v); }, 12, 5, paint};
    const auto transom = [hull](float u, float v) {
        return Lerp(Mirrored(hull.Point(0, v)), hull.Point(0, v), u);
    };
    // The transom has the sides' 5 rows, so their points coincide along the stern. The bow needs
    // no patch, as both sides meet there.
    return {{side, OtherSide(side), {transom, 1, 5, paint}}};
}

TPatch THull::Deck(float v, const TPaint& paint) const
{
    const auto point = [hull = *this, depth = v](float across, float along) {
        const Vec3 edge = hull.Point(along, depth);
        return Lerp(edge, Mirrored(edge), across);
    };
    return {point, 1, 12, paint};
}

TPatches Dinghy(uint32_t color)
{
    constexpr THull kHull = {3.8f, 1.5f, 0.42f};
    const TPaint strakes = [paint = Weathered(color), trim = Weathered(0xE4DCC8)](const TSpot& spot) {
        TFinish finish = (spot.uv.y < 0.12f ? trim : paint)(spot);
        // Eight strakes, each thickening to 1.5 cm at its lower edge.
        finish.relief = 0.015f * Fraction(spot.uv.y * 8);
        return finish;
    };
    const TPaint timber = Planks(0xA07C50, 0.14f);
    TPatches boat = kHull.Shell(strakes);
    // The same shell turned over gives the boat its inside.
    for (const TPatch& outside : kHull.Shell(timber).list)
        boat += Reversed(outside, timber);
    boat += kHull.Deck(0.5f, timber);
    for (const float u : {0.15f, 0.45f, 0.72f}) {
        // The hull's edge has the lower z, so it serves as the near corner and its mirror image as
        // the far one. The seat thus spans the hull at that u.
        const Vec3 edge = kHull.Point(u, 0.15f);
        boat += Block(edge - Vec3{0.14f, 0.04f, 0}, Mirrored(edge) + Vec3{0.14f, 0, 0}, Weathered(0xB89868));
    }
    return boat;
}
