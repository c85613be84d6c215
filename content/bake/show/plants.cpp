/*
 * Makes the plants in two ways. Grass and palm fronds are pictures, built up from tapering strokes
 * by DrawBlade over a transparent ground. Bushes and trunks are patches whose shape and paint are
 * sampled from noise in space. The palm crown joins both: its frond picture goes on bent strips,
 * skinned to bones that sway in a looping clip.
 */
#include "content/bake/show/plants.h"

namespace {

/// Draws a line that tapers to a point. `path` is in pixels and `color` in screen colours, both over 0..1.
template <class Path, class Color>
void DrawBlade(TImage& image, float radius, Path path, Color color)
{
    // Two dabs per pixel of the straight distance between the ends, plus one, so that `dabs` is
    // never zero in the division below.
    const int dabs = int(Length(path(1) - path(0)) * 2) + 1;
    for (int i = 0; i <= dabs; ++i) {
        // The reach shrinks from radius + 0.5 to 0.5 pixels: with a radius of 3 it is 2.75 at t =
        // 0.5. Coverage fades over the outermost pixel, which smooths the edge.
        const float t = float(i) / float(dabs), reach = radius * (1 - t * t) + 0.5f;
        const Vec2 centre = path(t);
        for (int y = int(centre.y - reach); y <= int(centre.y + reach) + 1; ++y)
            for (int x = int(centre.x - reach); x <= int(centre.x + reach) + 1; ++x)
                image.Blend(x, y,
                            ToVec4(color(t), Saturate(reach - Length(Vec2{float(x), float(y)} - centre))));
    }
}

/// The stalk runs down the middle, from the crown at the top to the tip.
TImage Frond()
{
    constexpr Vec3 kNear = Rgb(0x3C3A1C), kFar = Rgb(0x0C1C22), kMoonlit = Rgb(0x24424E);
    // Clear texels carry the leaf colour too, so that filtering at the edges brings in no foreign
    // tint.
    TImage image(128, 512, ToVec4(kFar, 0));
    TDice dice(3);
    for (float along = 0.1f; along < 0.95f; along += 0.021f) {
        const Vec3 color = Lerp(kNear, kFar, SmoothStep(0, 0.6f, along));
        for (const float side : {-1.0f, 1.0f}) {
            // The angle stays between 0 and pi, so `pow` never gets a negative base. At most 61
            // pixels from the middle at 64, the tips stay within 3..125.
            const float length =
                61 * std::pow(std::sin(kPi * (0.08f + 0.86f * along)), 0.6f) * dice.Between(0.82f, 1);
            const float sweep = (18 + 26 * along) * dice.Between(0.8f, 1.25f),
                        sheen = Square(dice.Between(0, 1));
            const auto path = [&](float t) {
                return Vec2{64 + side * length * t, 490 * along + sweep * t * (0.6f + 0.4f * t)};
            };
            DrawBlade(image, 3, path, [&](float t) { return Lerp(color, kMoonlit, sheen * t); });
        }
    }
    // The stalk is drawn last, to cover the roots of the leaflets.
    DrawBlade(
        image, 3,
        [](float t) {
            return Vec2{64, 505 * t};
        },
        [&](float t) { return Lerp(kNear, kFar, t); });
    return image;
}

} // namespace

std::string WriteTuft(const TBakeOutput& output, const std::string& name, const TTuftColors& colors)
{
    TImage image(128, 128, ToVec4(Lerp(colors.root, colors.tip, 0.6f), 0));
    TDice dice(2);
    for (int blade = 0; blade < 24; ++blade) {
        // Roots lie within 28..100 and lean by at most 26 pixels, which keeps the tips within
        // 2..126 of the 128.
        const float place = dice.Between(-1, 1), lean = place * 12 + dice.Between(-14, 14);
        const float height = dice.Between(60, 124) * (1 - 0.35f * Square(place)),
                    tone = dice.Between(0.7f, 1.1f);
        const auto path = [&](float t) {
            return Vec2{64 + place * 36 + lean * t * (0.3f + 0.7f * t), 128 - height * t};
        };
        // The colour follows the height in pixels, not the share of the blade: one of 55 pixels
        // ends half way to the tip colour.
        DrawBlade(image, 0.9f, path,
                  [&](float t) { return Lerp(colors.root, colors.tip * tone, t * height / 110); });
        // Every second blade gets a blossom, a short dab around its tip. Later blades may cover
        // it.
        if (colors.blossom && blade % 2 == 0)
            DrawBlade(
                image, 4.5f,
                [&](float t) {
                    return path(1) + Vec2{0, 4 - 3 * t};
                },
                [&](float) { return *colors.blossom * tone; });
    }
    output.Write("Data/Textures/Grass/" + name + ".tga", EncodeTga(image));
    return name + ".tga";
}

TPatch Bush(Vec3 foot, float radius)
{
    const auto point = [=](float u, float v) {
        // From straight up at v = 0 to 20 degrees below level at v = 1, which takes the open rim
        // below `foot`. Noise is sampled by direction and place, so the seam closes and bushes at
        // different feet differ.
        const Vec3 out = Bearing(-360 * u, 90 - 110 * v);
        return foot + out * Vec3{1, 0.7f, 1} * (radius * (1 + 0.4f * Fractal(foot + out * 1.6f, 2)));
    };
    const TPaint leaves = [green = Linear(0x3A5226), yellow = Linear(0xD8B028)](const TSpot& spot) {
        // `clumps` drives both brightness and relief, so the raised parts are also the lighter
        // ones.
        const float clumps = Fractal(spot.position * 2.6f, 3);
        const float flowers =
            SmoothStep(0.3f, 0.5f, Noise(spot.position * 7) + 0.6f * Noise(spot.position * 0.8f));
        return TFinish{Lerp(green * (1 + clumps), yellow, 0.5f * flowers), 0.13f * clumps, {}, 0.7f};
    };
    return {point, 10, 4, leaves};
}

TPatch PalmTrunk(Vec3 foot, Vec3 crown)
{
    const auto centre = [=](float t) {
        // t runs from the crown down. The sideways share grows at a rate of 0.25 at the crown and
        // 1.75 at the foot, which makes the lean; the height falls evenly and ends 0.4 below
        // `foot`.
        Vec3 point = Lerp(crown, foot, t * (0.25f + 0.75f * t));
        point.y = Lerp(crown.y, foot.y - 0.4f, t);
        return point;
    };
    const TPaint bark = [albedo = Linear(0x94806A)](const TSpot& spot) {
        // A sawtooth with four rings to the metre: each brightens and swells by up to 2 cm, then
        // breaks off.
        const float ring = Fraction(spot.Metres().y * 4 + 0.4f * Noise(spot.position * 2));
        return TFinish{albedo * (0.6f + 0.5f * ring), 0.02f * ring};
    };
    // The radius is 0.13 at the crown, about 0.16 half way and 0.35 at the foot, as the eighth
    // power acts mainly near the ground.
    return Limb(
        centre, [](float t) { return 0.13f + 0.06f * t + 0.16f * std::pow(t, 8.0f); }, 7, 10, bark);
}

TProp WritePalmCrown(const TBakeOutput& output)
{
    constexpr int kFronds = 19;
    TPropFiles files(output, "lagoon_palm");
    TMeshBuilder mesh;
    const int leaves = mesh.AddMaterial(files.WriteWithAlpha(Frond()), false);
    const int heart = mesh.AddBone("heart", -1, {});
    for (int i = 0; i < kFronds; ++i) {
        // Frond 0 starts at 78 degrees, frond 9 at 30 and frond 18 at -18, so the crown goes from
        // upright to drooping.
        const float age = float(i) / (kFronds - 1), start = Lerp(78.0f, -18.0f, age),
                    length = 3.3f + 1.1f * Hash(i);
        const auto point = [&](float u, float v) {
            const Vec3 stalk = Bearing(0, start - (26 + 16 * Hash(i, 1)) * v * v - 10 * v) * (length * v);
            // The halves slope down from the stalk like a roof. This fold needs the two columns of
            // the mesh, which put a vertex at u = 0.5.
            return stalk + Vec3{1.35f * (0.5f - u), -1.05f * std::abs(0.5f - u), 0};
        };
        const int bone = mesh.AddBone("frond" + std::to_string(i), heart, {});
        const auto weigh = [&](Vec3 position) {
            // The weights add up to 1 and pass from the heart to the frond's bone with distance,
            // so the root stays put while the tip swings.
            const float free = Saturate(Length(position) / length);
            return std::vector<TInfluence>{{bone, free}, {heart, 1 - free}};
        };
        // Turning by the golden angle, 137.5 degrees, keeps successive fronds from lining up.
        mesh.Add(Surface(2, 6, point)
                     .RotatedZ(40 * Hash(i, 2) - 20)
                     .RotatedY(137.5f * float(i))
                     .Skinned(weigh)
                     .TwoSided(),
                 leaves);
    }
    // The clip must be written before the mesh, or WriteMesh would make no graph. Whole numbers of
    // beats bring each sine back to its start, so the loop has no jump; the hash sets the fronds
    // out of step.
    files.WriteClip(".esa", mesh.EncodeBoneClip(7000, 250, [&](int bone, float phase) {
        const auto gust = [&](float beats, int draw) {
            return std::sin(2 * kPi * (beats * phase + Hash(bone, draw)));
        };
        return bone == heart
                   ? Mat4()
                   : RotationX(0.05f * gust(2, 3)) * RotationZ(0.05f * gust(1, 4) + 0.02f * gust(3, 5));
    }));
    return files.WriteMesh(mesh);
}
