/*
 * Models the tower, the cottage and the small things around them as patches, and puts them in
 * place on the island. Each builder works about its own origin, with y 0 as the ground, and
 * BuildStation moves or turns the result to its site; the fence and the dry-stone walls instead
 * follow the ground directly in island coordinates. BuildStation sorts the parts into buildings
 * and furniture, and derives the beacon, the chimney top and the lamps from the same constants and
 * placements as the geometry, so that effects set there meet the models.
 */
#include "content/bake/show/station.h"

#include "content/bake/show/finishes.h"
#include "content/bake/show/island.h"
#include "content/bake/show/joinery.h"

namespace {

constexpr uint32_t kWhite = 0xEEE8DC, kRed = 0xB02E26, kIron = 0x2A2A2E, kStone = 0x989088;
constexpr Vec3 kLamplight = {1.7f, 0.8f, 0.2f};
constexpr float kShaftFoot = 1.4f, kGallery = 18.6f, kBeacon = 21;

/// A window or a door in a stone surround, standing on the origin in a wall that faces -z.
TPatches Opening(Vec2 size, const TPaint& paint)
{
    // No hole is made in the wall. The stone block stands in it, and the leaf lies 0.04 in front
    // of the block's face, which keeps the two from coinciding. A width of 0.55 gives a surround
    // 0.79 wide.
    const float half = size.x / 2;
    const TPaint stone = Weathered(0xB4AA9C);
    TPatches opening =
        Block({-half - 0.12f, 0, -0.05f}, {half + 0.12f, size.y + 0.16f, 0.3f}, stone).Sharpened(0.6f);
    opening += Block({-half - 0.2f, -0.12f, -0.18f}, {half + 0.2f, 0, 0.3f}, stone).Sharpened(0.6f);
    TPatch leaf =
        Face({-half, size.y, -0.09f}, {half, size.y, -0.09f}, {half, 0, -0.09f}, {-half, 0, -0.09f}, paint);
    leaf.sharpness = 1.8f;
    return opening += leaf;
}

float ShaftRadius(float y)
{
    // `up` runs from 0 at the foot to 1 at y 17.6. The radius is 3.05 at the foot, about 2.25
    // halfway and 1.85 at the top, where the collar in LanternRoom takes over with the same 1.85.
    // Saturate keeps the base of the power from going negative above that.
    const float up = (y - kShaftFoot) / (kGallery - 1 - kShaftFoot);
    return 1.85f + 0.75f * (1 - up) + 0.45f * std::pow(Saturate(1 - up), 4.0f);
}

TPatches Shaft()
{
    const TPaint bands = [white = Limewash(kWhite), red = Limewash(kRed)](const TSpot& spot) {
        // Five equal bands come out, white at both ends. At v 0.3 the fraction is 0.5 and `band`
        // 0, which is red; at v 0.1 `band` is 0.5, which is white. The edges of SmoothStep are
        // reversed so that small values give 1, and their narrow gap softens the border.
        const float band = std::abs(Fraction(spot.uv.y * 2.5f - 0.25f) - 0.5f);
        return Mix(white(spot), red(spot), SmoothStep(0.254f, 0.246f, band));
    };
    const auto point = [](float u, float v) {
        const float y = Lerp(kGallery - 1, kShaftFoot, v);
        return Bearing(-360 * u - 110, 0) * ShaftRadius(y) + Vec3{0, y, 0};
    };
    TPatches shaft = {{{point, 32, 8, bands}}};
    // The plinth starts inside the shaft, at radius 2.9 where the shaft has about 3.03, and comes
    // out beyond it at the foot, so the joint is hidden.
    shaft +=
        Turned({{2.9f, kShaftFoot + 0.15f}, {3.4f, kShaftFoot - 0.1f}, {3.55f, -1}}, 24, Masonry(kStone));

    // The opening first moves out to the wall on the -z side and then swings round the tower's
    // axis. In the other order it would turn on the spot and be shifted towards -z whatever its
    // bearing.
    const auto cut = [&](const TPatches& opening, float y, float radius, float degrees) {
        shaft += opening.Placed(TranslationMatrix({0, y, -radius}) * Standing({}, degrees));
    };
    // Each pair is a height and a bearing. The radius is looked up by height, so that the windows
    // follow the taper.
    for (const Vec2 window : {Vec2{5.6f, -70}, {9, 20}, {12.2f, -70}, {15.4f, 20}, {8.9f, 130}, {15.4f, 170}})
        cut(Opening({0.55f, 1.05f}, Window(2, 3, kLamplight * 0.8f)), window.x, ShaftRadius(window.x),
            window.y);
    // The porch reaches back to z -2.3, well inside the shaft, so no gap shows. The door's radius
    // of 3.9 is the porch's front and must change with it.
    shaft += Block({-1.1f, -1, -3.9f}, {1.1f, 2.8f, -2.3f}, Limewash(kWhite));
    shaft += Block({-1.25f, 2.8f, -4.05f}, {1.25f, 3, -2.3f}, Weathered(kStone));
    cut(Opening({1.05f, 2.1f}, Planks(0x2E5A52, 0.17f)), 0.15f, 3.9f, 0);
    return shaft;
}

TPatches Railing(float radius, float y, int posts)
{
    const TPaint iron = Plain(kIron);
    TPatches railing;
    for (int i = 0; i < posts; ++i) {
        const Vec3 foot = Bearing(360 * float(i) / float(posts), 0) * radius + Vec3{0, y, 0};
        railing += Strut(foot + Vec3{0, 1.1f, 0}, foot, 0.035f, iron, 3);
    }
    // The profile ends on its first point, which closes it into a thin triangular bar. The rails
    // run at half and at full post height.
    for (const float rail : {y + 0.55f, y + 1.1f})
        railing += Turned({{radius - 0.04f, rail},
                           {radius + 0.04f, rail + 0.03f},
                           {radius, rail - 0.05f},
                           {radius - 0.04f, rail}},
                          posts, iron)
                       .Sharpened(0.3f);
    return railing;
}

/// The gallery and all above it. The glazing is left out, so that the sky and the flare show through.
TPatches LanternRoom()
{
    const TPaint iron = Weathered(0x34343A), red = Weathered(kRed);
    // The glazed part spans 1.15 to either side of the beacon, from 19.85 to 22.15. Moving kBeacon
    // moves it all, while the gallery stays and the wall below the sill stretches.
    constexpr float kSill = kBeacon - 1.15f, kEaves = kBeacon + 1.15f;
    TPatches top =
        Turned({{1.5f, kGallery}, {2.85f, kGallery}, {2.85f, kGallery - 0.22f}}, 24, iron).Sharpened(0.6f);
    top += Turned({{2.85f, kGallery - 0.22f},
                   {2.45f, kGallery - 0.3f},
                   {2.05f, kGallery - 0.65f},
                   {1.85f, kGallery - 1}},
                  32, Weathered(kWhite));
    top += Railing(2.75f, kGallery, 20);
    top += Turned({{0, kSill}, {1.55f, kSill}, {1.55f, kGallery}}, 20, Weathered(kWhite));
    top += Turned({{0, kEaves + 2.1f},
                   {0.2f, kEaves + 1.9f},
                   {0.1f, kEaves + 1.6f},
                   {0.35f, kEaves + 1.4f},
                   {1.05f, kEaves + 1},
                   {1.5f, kEaves + 0.45f},
                   {1.62f, kEaves + 0.12f},
                   {1.85f, kEaves}},
                  20, red);
    top += Turned({{1.85f, kEaves}, {0, kEaves}}, 20, iron).Sharpened(0.5f);
    top += Strut({0, kEaves + 3.1f, 0}, {0, kEaves + 2, 0}, 0.03f, iron, 3);
    for (int i = 0; i < 10; ++i) {
        const Vec3 out = Bearing(36 * float(i), 0) * 1.48f;
        top += Strut(out + Vec3{0, kEaves, 0}, out + Vec3{0, kSill, 0}, 0.05f, iron);
    }
    // The lens stays inside the ball by which a flare measures whether it is hidden.
    const TPaint lens = [](const TSpot& spot) {
        // The sine gives rings of half to full strength, about 0.18 apart in height.
        const float prisms = 0.75f + 0.25f * std::sin(spot.position.y * 34);
        return TFinish{
            {}, 0, Vec3{3, 1.7f, 0.5f} * (prisms * (0.3f + Bell(spot.position.y - kBeacon, 0.45f)))};
    };
    top += Turned({{0, kBeacon + 0.95f},
                   {0.3f, kBeacon + 0.7f},
                   {0.42f, kBeacon + 0.25f},
                   {0.42f, kBeacon - 0.25f},
                   {0.3f, kBeacon - 0.75f}},
                  10, lens);
    return top += Turned({{0.3f, kBeacon - 0.75f}, {0.45f, kSill}}, 10, iron);
}

/// Walls and a pitched roof whose ridge runs along x.
TPatches House(float length, float depth, float eaves, float ridge)
{
    // The roof keeps its slope beyond the wall, so its edge drops below the eaves. For the main
    // house it falls 2.4 over 2.7, and an overhang of 0.3 puts `drip` at about 2.63 instead of
    // 2.9.
    const float x = length / 2, z = depth / 2, overhang = 0.3f, drip = eaves - overhang * (ridge - eaves) / z;
    const TPaint wall = Limewash(kWhite), board = Plain(0x3A3430);
    TPatch gable = Face({x, ridge, 0}, {x, ridge, 0}, {x, eaves, z}, {x, eaves, -z}, Weathered(0xE4DED2));
    gable.columns = gable.rows = 4; // a single cell would shear the picture
    TPatches half = {{Face({-x, eaves, -z}, {x, eaves, -z}, {x, -1, -z}, {-x, -1, -z}, wall),
                      Face({x, eaves, -z}, {x, eaves, z}, {x, -1, z}, {x, -1, -z}, wall), gable}};
    const Vec3 peak = {x + overhang, ridge + 0.12f, 0}, edge = {x + overhang, drip + 0.12f, -z - overhang};
    const auto opposite = [](Vec3 point) { return Vec3{-point.x, point.y, point.z}; };
    const TPatch roof = Face(opposite(peak), peak, edge, opposite(edge), Slates(0x5C5E6C));
    half += roof;
    // The roof's underside is a reversed copy set 0.1 lower, in the colour of the boards.
    half += TPatches{{Reversed(roof, board)}}.Sharpened(0.15f).Moved({0, -0.1f, 0});
    for (const auto& [from, to] :
         {std::pair{peak, edge}, {opposite(peak), opposite(edge)}, {edge, opposite(edge)}})
        half += Strut(from - Vec3{0, 0.05f, 0}, to - Vec3{0, 0.05f, 0}, 0.09f, board);
    // Up to here there is one long wall, one end and one slope; half a turn supplies the others.
    // Anything meant for both sides has to be added before this.
    return half += half.Placed(Standing({}, 180));
}

// Both the pot and the station's chimney point use this. The stack below it has its own numbers,
// centred on the same x of 3.7, and does not follow a change here.
constexpr Vec3 kChimneyTop = {3.7f, 6.9f, 0};

/// Its door faces -z.
TPatches Cottage()
{
    TPatches cottage = House(9, 5.4f, 2.9f, 5.3f);
    cottage += House(3.6f, 4, 2.2f, 3.8f).Moved({-6.2f, 0, 0.4f});
    cottage += Block({3.2f, 4.4f, -0.5f}, {4.2f, 6.3f, 0.5f}, Masonry(0xA88C78));
    cottage += Block({3.1f, 6.3f, -0.6f}, {4.3f, 6.45f, 0.6f}, Weathered(kStone));
    cottage += Turned({{0, 6.85f}, {0.16f, kChimneyTop.y}, {0.2f, 6.45f}}, 8, Weathered(0xB06A42))
                   .Moved({kChimneyTop.x, 0, 0});

    const TPatches window = Opening({0.95f, 1.15f}, Window(2, 2, kLamplight));
    for (const float x : {-2.7f, 2.7f}) {
        // The places repeat the sizes given to House: 2.7 is half the depth of 5.4, 4.5 half the
        // length of 9, and -8 the annex's end at -6.2 - 1.8. Resizing a house means moving its
        // openings.
        cottage += window.Moved({x, 1.05f, -2.7f});
        cottage += window.Placed(Standing({x, 1.05f, 2.7f}, 180));
    }
    cottage += window.Placed(Standing({-8, 0.8f, 0.4f}, 90));
    cottage += window.Placed(Standing({4.5f, 1.05f, -1}, -90));
    cottage += Opening({1, 2.05f}, Planks(0x2E5A52, 0.17f)).Moved({0, 0.12f, -2.7f});
    cottage += Turned({{0, 0.95f}, {0.33f, 0.95f}, {0.41f, 0.5f}, {0.33f, -0.1f}}, 9, Planks(0x80603E, 0.14f))
                   .Moved({-4.9f, 0, -2.2f});
    return cottage;
}

TPatches Fence()
{
    const TPaint post = Weathered(0x8C7A60);
    TPatches fence;
    Vec3 previous;
    for (int i = 0; i < 16; ++i) {
        const Vec3 foot = OnIsland(Footpath(0.1f + 0.054f * float(i)) + Vec2{1.6f, 0});
        const Vec3 top = foot + Vec3{0.2f * Hash(i) - 0.1f, 1.05f, 0.2f * Hash(i, 1) - 0.1f};
        fence += Strut(top, foot - Vec3{0, 0.3f, 0}, 0.07f, post);
        // A rope needs the post before it, so the first post has none and `previous` is updated
        // last.
        if (i > 0)
            fence += Rope(previous, top - Vec3{0, 0.15f, 0}, 0.22f, 0.025f, Plain(0xB8A480));
        previous = top - Vec3{0, 0.15f, 0};
    }
    return fence;
}

/// A dry-stone wall that follows the ground from `from` to `to`, bowed sideways by `bow`.
TPatch Wall(Vec2 from, Vec2 to, float bow)
{
    const float length = Length(to - from);
    const Vec2 aside = Vec2{from.y - to.y, to.x - from.x} * (1 / length);
    const auto point = [=](float u, float v) {
        constexpr Vec2 kSection[] = {{0.42f, -0.3f}, {0.24f, 0.85f}, {-0.24f, 0.85f}, {-0.42f, -0.3f}};
        // v runs over the three sides of the section: 0.5 gives side 1, halfway, which is the
        // middle of the top. The cap at 2 lets v = 1 end on the last corner instead of reading
        // past it.
        const int side = std::min(int(v * 3), 2);
        const Vec2 section = Lerp(kSection[side], kSection[side + 1], v * 3 - float(side));
        // The wall rises over its first and last 0.6 units. At the very ends `standing` is 0 and
        // the whole section sinks to 0.3 below the ground, so no open end shows.
        const float standing =
            SmoothStep(0, 0.6f, std::min(u, 1 - u) * length) * (1 + 0.2f * Noise(Vec2{u * length, 0.5f}));
        // The sideways term is 0 at both ends and equals `bow` in the middle, where 4 * 0.5 * 0.5
        // is 1.
        const Vec2 where = Lerp(from, to, u) + aside * (4 * bow * u * (1 - u) + section.x);
        return OnIsland(where) + Vec3{0, Lerp(-0.3f, section.y, standing), 0};
    };
    return {point, int(length * 1.3f), 3, Masonry(0x9C948A)};
}

/// Grazing, with its head towards +x.
TPatches Sheep()
{
    const TPaint fleece = [](const TSpot& spot) {
        return TFinish{Linear(0xDCD2BC), 0.025f * Noise(spot.position * 7), {}, 0.5f};
    };
    const TPaint face = Plain(0x2E2824);
    const auto plump = [](float radius) {
        // The low power makes blunt ends: a tenth of the way along, the radius is already about
        // 70% of the full one, yet it is 0 at both tips.
        return [=](float t) { return radius * std::pow(Saturate(4 * t * (1 - t)), 0.35f); };
    };
    TPatches sheep = {{Limb(
                           [](float t) {
                               return Vec3{1.15f * t - 0.6f, 0.6f, 0};
                           },
                           plump(0.33f), 7, 6, fleece),
                       Limb(
                           [](float t) {
                               return Vec3{0.42f + 0.36f * t, 0.62f - 0.5f * t, 0};
                           },
                           plump(0.11f), 5, 4, face)}};
    for (const float x : {-0.36f, 0.3f})
        for (const float z : {-0.14f, 0.14f})
            sheep += Strut({x, 0.4f, z}, {x, -0.25f, z}, 0.04f, face, 3);
    return sheep;
}

void AddLampPost(TStation& station, Vec3 foot)
{
    // The lantern and the light share this one point, so they cannot drift apart. `foot` is in
    // island coordinates, as nothing places the post afterwards.
    const Vec3 flame = foot + Vec3{0, 2.5f, 0};
    station.furniture +=
        Strut(flame - Vec3{0, 0.2f, 0}, foot - Vec3{0, 0.5f, 0}, 0.06f, Weathered(0x4A4038), 5);
    station.furniture += Lantern(0.45f).Moved(flame);
    station.lamps.push_back({flame, kLamplight * 1.6f});
}

} // namespace

TStation BuildStation()
{
    const Vec3 tower = OnIsland(kTowerSite);
    const Mat4 cottage = Standing(OnIsland(kCottageSite), -80);
    TStation station = {.beacon = tower + Vec3{0, kBeacon, 0},
                        .chimney = TransformPoint(kChimneyTop, cottage),
                        .fire = OnIsland(kFireSite)};
    station.buildings += Shaft().Moved(tower);
    station.buildings += LanternRoom().Moved(tower);
    station.buildings += Cottage().Placed(cottage);
    station.furniture += Fence();
    station.furniture += Wall({-14, 5}, {-2.5f, 5.5f}, -1.2f);
    station.furniture += Wall({4.5f, 7}, {15, 13}, -1);
    for (const Vec2 where : {Vec2{7, 18}, {9.5f, 16.5f}, {10, 25}, {-9, -5}, {-11.5f, -2}, {-9.5f, -10}})
        station.furniture += Sheep().Placed(Standing(OnIsland(where), 47 * where.y));
    station.furniture += CampFire().Moved(station.fire);

    const Mat4 jetty = Standing({2, 0, -11}, 98);
    station.buildings += Pier(1.8f, 19, 1.3f).Placed(jetty);
    // The lamp stands on the deck, near its far end. Its numbers are tied to the 1.8, 19 and 1.3
    // given to Pier and share its placement.
    AddLampPost(station, TransformPoint({0.7f, 1.3f, 18.4f}, jetty));
    AddLampPost(station, OnIsland(Footpath(0.52f) + Vec2{-1.4f, 0}));
    // The boat is tilted about its own origin first and only then turned and set down, so that the
    // tilt does not shift it.
    station.furniture += Dinghy(0x3C6E8C).Placed(RotationX(0.2f) * RotationZ(0.1f) *
                                                 Standing(OnIsland({4.5f, -25}) + Vec3{0, 0.15f, 0}, 160));
    return station;
}
