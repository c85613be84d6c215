/*
 * Builds the boat from two meshes, the sails and the hull with its spars, and writes each with its
 * texture and a looping clip. Both take their corners from the same rig constants, so moving a
 * corner moves the spar and the sail together. The sails are written first because the hull's
 * locator for them is placed by their bounds. The hull goes through an atlas of patches, while the
 * sails are plain surfaces with a painted picture.
 */
#include "content/bake/show/boat.h"

#include "content/bake/show/atlas.h"
#include "content/bake/show/finishes.h"
#include "content/bake/show/joinery.h"

namespace {

constexpr THull kHull = {10, 3, 0.95f};

// The corners of the rig. The wind is from -z, so the boom and the bellies are towards +z.
constexpr Vec3 kMastHead = {1.2f, 12.6f, 0}, kHounds = {1.2f, 9.2f, 0}, kMastFoot = {1.2f, 0.8f, 0};
constexpr Vec3 kTack = {1.1f, 2.1f, 0}, kClew = {-4.9f, 2.5f, 1.7f};
constexpr Vec3 kThroat = {1.1f, 8.2f, 0}, kPeak = {-2.6f, 11.2f, 1.7f};
constexpr Vec3 kStemHead = {4.9f, 1.5f, 0}, kBowspritEnd = {7.4f, 1.8f, 0};
constexpr Vec3 kLantern = {-4.7f, 2.0f, -0.5f};

TPatches HullAndSpars()
{
    const TPaint topsides = [navy = Weathered(0x27405C), white = Plain(0xF0E8D8),
                             red = Plain(0x8C2E22)](const TSpot& spot) {
        const bool stripe = spot.uv.y < 0.1f || spot.position.y < 0.2f;
        // Red is tested first: at a height of 0.05 both tests hold and the hull is red, at 0.15 it
        // is white.
        return (spot.position.y < 0.08f ? red : stripe ? white : navy)(spot);
    };
    const TPaint spar = Weathered(0xA06C38), rope = Plain(0x4A4038);
    TPatches boat = kHull.Shell(topsides);
    boat += kHull.Deck(0.01f, Planks(0xC8A878, 0.16f));
    boat += Block({-2.2f, 0.9f, -0.8f}, {0.6f, 1.55f, 0.8f}, [wood = Weathered(0x8C5630)](const TSpot& spot) {
        if (spot.normal.y > 0.5f)
            return TFinish{Linear(0xE8E0D0)};
        // One porthole in the middle of every 0.93 along the wall, so the cabin's length of 2.8
        // has room for three. The height comes from the position, which keeps them level.
        const bool port =
            Length(Vec2{(Fraction(spot.Metres().x / 0.93f) - 0.5f) * 0.93f, spot.position.y - 1.28f}) < 0.13f;
        return port ? TFinish{Linear(0xFFE8A0)} : wood(spot);
    });
    boat += Strut(kMastHead, kMastFoot, 0.085f, spar, 6);
    boat += Strut(kTack, kClew, 0.07f, spar);
    boat += Strut(kThroat, kPeak, 0.055f, spar);
    boat += Strut({3.6f, 1.3f, 0}, kBowspritEnd, 0.07f, spar);
    boat += Strut(kLantern, kLantern - Vec3{0, 1, 0}, 0.03f, spar);
    boat += Lantern(0.36f).Moved(kLantern);
    // The low sharpness shrinks the ropes' share of the atlas, where their length would otherwise
    // take texels from the hull.
    for (const auto& [from, to] : {std::pair{kMastHead, kBowspritEnd},
                                   {kHounds, kStemHead},
                                   {kBowspritEnd, {4.5f, 0.2f, 0}},
                                   {kHounds, {0.7f, 1, 1.4f}},
                                   {kHounds, {0.7f, 1, -1.4f}},
                                   {kClew, {-4.6f, 1.1f, 0}}})
        boat += TPatches{{Strut(from, to, 0.018f, rope, 3)}}.Sharpened(0.1f);

    // The helmsman.
    const Mat4 seat = TranslationMatrix({-3.4f, 0.95f, -0.55f});
    boat += Turned({{0.08f, 0.85f}, {0.24f, 0.72f}, {0.27f, 0}}, 7, Plain(0xD8A028)).Placed(seat);
    boat +=
        Turned({{0, 1.12f}, {0.12f, 1.04f}, {0.12f, 0.92f}, {0.06f, 0.83f}}, 7, Plain(0xC09070)).Placed(seat);
    return boat;
}

// The picture has one strip more than this, plain red, for the pennant.
constexpr int kSails = 4;

/// Sails are drawn unlit, as the low sun shines through them from either side. They share one picture, each a
/// strip of it, with u from the luff to the leech.
TImage Canvas()
{
    return TImage::Paint(256, 256, [](float u, float v) {
        // The whole part is the strip and the fraction the way across it: u = 0.5 gives 2.5, the
        // middle of the third strip.
        const float strips = u * (kSails + 1), across = Fraction(strips);
        if (strips >= kSails)
            return ToVec4(Rgb(0xC8382A), 1);
        // Seams lie where the sum is near a whole number, about eleven down the sail, and climb
        // towards the leech because of the share of `across`.
        const float seams = SmoothStep(0.42f, 0.5f, std::abs(Fraction(v * 11 + across * 1.5f) - 0.5f));
        const float belly =
            SmoothStep(-0.15f, 0.75f, across + 0.12f * Noise(Vec2{strips * 2, v * 7 + across * 3}));
        const Vec3 light = Lerp(Linear(0xB87C74), Linear(0xFFCC9C), belly) * (1.2f - 0.3f * v * v);
        return ToVec4(Develop(light * (1 - 0.12f * seams)), 1);
    });
}

TShape Sails()
{
    TShape sails;
    int strip = 0;
    // A three-cornered sail passes the same point as head and peak, which shrinks its upper edge
    // to nothing. The pennant does so with peak and clew.
    const auto hoist = [&](Vec3 head, Vec3 peak, Vec3 clew, Vec3 tack, float belly) {
        const auto point = [&](float u, float v) {
            const Vec3 luff = Lerp(head, tack, v), leech = Lerp(peak, clew, v);
            // Zero at luff and leech, so the edges stay straight on their spars and stays. The
            // power moves the deepest point forward to u = 0.42. The second factor is 0.25 at head
            // and foot and 1 halfway down.
            const float draught = std::sin(kPi * std::pow(u, 0.8f)) * (0.25f + 3 * v * (1 - v));
            return Lerp(luff, leech, u) + Vec3{0, 0, belly * Length(leech - luff) * draught};
        };
        // Strips are handed out in the order of the calls below, so the pennant must be hoisted
        // last to get the red one. The margins of 0.06 keep a sail from picking up its neighbour's
        // colours.
        const float left = float(strip++);
        sails += Surface(4, 4, point)
                     .UVRect({(left + 0.06f) / (kSails + 1), 0.01f}, {(left + 0.94f) / (kSails + 1), 0.99f});
    };
    // A point on the line from mast head to bowsprit end, so that the jib's luff follows that
    // stay.
    const Vec3 jibHead = Lerp(kMastHead, kBowspritEnd, 0.1f), topHead = kMastHead - Vec3{0.1f, 0.3f, 0};
    hoist(kThroat, kPeak, kClew, kTack, 0.12f);
    hoist(topHead, topHead, kPeak + Vec3{0.1f, 0.15f, 0}, kThroat + Vec3{0, 0.3f, 0}, 0.06f);
    hoist(kHounds, kHounds, {1.2f, 2, 0.9f}, kStemHead + Vec3{-0.15f, 0.3f, 0}, 0.14f);
    hoist(jibHead, jibHead, {3.9f, 3.3f, 1.1f}, kBowspritEnd + Vec3{-0.15f, 0.25f, 0}, 0.14f);
    const Vec3 fly = kMastHead + Vec3{-1.7f, 0.2f, 0.7f};
    hoist(kMastHead + Vec3{0, 0.45f, 0}, fly, fly, kMastHead, 0);
    return sails.TwoSided();
}

Vec3 Flutter(Vec3 rest, float phase)
{
    // The topsail's head is 0.3 below the mast head, so only the pennant reaches this height.
    const bool pennant = rest.y >= kMastHead.y;
    // Sails are still at z = 0, where the luffs are, and from the clew's z of 1.7 onwards, and
    // swing most, by 0.09, halfway between. The pennant swings more the further it is from the
    // mast.
    const float reach = pennant ? 0.3f * rest.z : 0.09f * std::sin(kPi * Saturate(rest.z / kClew.z));
    // Phase enters in whole turns, one for sails and two for the pennant, so the end of the clip
    // meets its start.
    return rest +
           Vec3{0, 0, reach * std::sin(2 * kPi * phase * (pennant ? 2 : 1) + rest.x * 2.4f + rest.y * 0.5f)};
}

} // namespace

TBoat WriteBoat(const TBakeOutput& output)
{
    TBoat boat;
    TPropFiles sailFiles(output, "sails");
    TMeshBuilder sails;
    sails.Add(Sails(), sails.AddMaterial(sailFiles.WriteOpaque(Canvas())), "Sails");
    // The name must match the one given to Add above.
    sailFiles.WriteClip(".efa", sails.EncodeVertexClip(1800, 150, {"Sails"}, Flutter));
    boat.sails = sailFiles.WriteMesh(sails);

    const TAtlas atlas(HullAndSpars(), 512, 256);
    TPropFiles hullFiles(output, "boat");
    TMeshBuilder hull;
    const int keel = hull.AddBone("keel", -1, {});
    hull.Add(atlas.Shape(), hull.AddMaterial(hullFiles.WriteOpaque(atlas.PictureInEvenLight())));
    boat.sailsLocator = hull.AddHelper("sails", keel, TranslationMatrix(boat.sails.bounds.Centre()));
    boat.lanternLocator = hull.AddHelper("lantern", keel, TranslationMatrix(kLantern));
    boat.bowLocator = hull.AddHelper("bow", keel, TranslationMatrix({3.8f, 0, 0}));
    // Roll swings between 0.075 and 0.145 radians, so the boat keeps heeling to one side. Pitch
    // and heave go through two cycles for each roll, and whole cycles let the clip repeat without
    // a jump.
    hullFiles.WriteClip(".esa", hull.EncodeBoneClip(9000, 150, [](int, float phase) {
        const float swell = 2 * kPi * phase;
        return RotationX(0.11f + 0.035f * std::sin(swell)) * RotationZ(0.03f * std::sin(2 * swell)) *
               TranslationMatrix({0, 0.1f * std::cos(2 * swell), 0});
    }));
    boat.hull = hullFiles.WriteMesh(hull);
    return boat;
}
