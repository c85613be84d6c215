// The terrain's base material, and a few textures with which to start a terrain in the editor.
#include "content/bake/kit/image.h"
#include "content/bake/kit/noise.h"
#include "content/bake/kit/output.h"

namespace {

constexpr int kSize = 256;

/// Noise that tiles, with `features` of them across the picture.
float Tiling(float u, float v, int features, int octaves, int seed)
{
    // The feature count is also the period of the noise, which is why it must be a whole number.
    // The callers give different seeds, so that their layers do not line up.
    return Fractal(Vec2{u, v} * float(features), octaves, seed, features);
}

Vec4 Sand(float u, float v)
{
    // Seven turns down and two across are whole numbers, so the ripples meet at the edges; the
    // tiling noise only bends them.
    const float ripples = std::sin(2 * kPi * (7 * v + 2 * u + 0.7f * Tiling(u, v, 3, 2, 1)));
    const float shade = 1 + 0.035f * ripples + 0.06f * Tiling(u, v, 4, 3, 2) + 0.1f * Tiling(u, v, 64, 2, 3);
    return ToVec4(Rgb(0xDCC79A) * shade, 1);
}

Vec4 Meadow(float u, float v)
{
    const Vec3 green = Lerp(Rgb(0x3E6A28), Rgb(0x8A9C42), SmoothStep(-0.7f, 0.7f, Tiling(u, v, 4, 4, 4)));
    return ToVec4(green * (1 + 0.4f * Tiling(u, v, 48, 2, 5)), 1);
}

Vec4 Stone(float u, float v)
{
    constexpr int kSlabs = 5;
    // The warp tiles as well, so it can bend the joints between slabs without opening a seam.
    const Vec2 warp{Tiling(u, v, 6, 3, 6), Tiling(u, v, 6, 3, 7)};
    const TCell slab = CellAt(Vec2{u, v} * kSlabs + warp * 0.3f, 8, kSlabs);
    const float crack = Lerp(0.55f, 1.0f, SmoothStep(0, 0.12f, slab.border));
    return ToVec4(Lerp(Rgb(0x7A756E), Rgb(0xA39A8B), slab.tag) * crack * (1 + 0.25f * Tiling(u, v, 12, 4, 9)),
                  1);
}

/// A patch of bare earth.
Vec4 Blot(float u, float v)
{
    const float radius = 2 * Length(Vec2{u - 0.5f, v - 0.5f});
    const float cover = SmoothStep(0.85f, 0.45f, radius + 0.25f * Tiling(u, v, 5, 4, 10));
    // The second fade reaches zero by 0.98 whatever the noise has done to the outline, so the
    // patch is never cut off by its square.
    return ToVec4(Rgb(0x6B5238) * (1 + 0.3f * Tiling(u, v, 24, 3, 11)),
                  cover * SmoothStep(0.98f, 0.85f, radius));
}

/// Leaves that fan out from the middle of the bottom edge.
TImage Tuft()
{
    constexpr int kLeaves = 24;
    // The clear texels are green too, or filtering would give the leaves a dark rim.
    TImage image(kSize, kSize, ToVec4(Rgb(0x6F9438), 0));
    // A fixed seed gives the same tuft on every bake. Adding or reordering draws changes all the
    // leaves after them.
    TDice dice(12);
    for (int leaf = 0; leaf < kLeaves; ++leaf) {
        // A leaf rooted left of the middle tends to lean left, which spreads the fan.
        const float root = dice.Between(-0.12f, 0.12f), lean = root * 2 + dice.Between(-0.11f, 0.11f);
        const float height = dice.Between(0.5f, 0.97f);
        const Vec3 tip = Lerp(Rgb(0x78A63C), Rgb(0xC2CC62), dice.Between(0, 1));
        for (int y = 0; y < kSize; ++y) {
            // Runs from 0 at the bottom edge to 1 at the leaf's tip and goes past 1 above it,
            // where the inner loop draws nothing.
            const float along = (1 - (float(y) + 0.5f) / kSize) / height;
            // The lean grows faster than the height, so the leaf curves: halfway up it has made
            // 0.375 of its lean. At most the tip lies at 0.5 + 0.12 + 0.35 = 0.97 of the width,
            // still inside the picture.
            const float centre = (0.5f + root + lean * along * (1 + along) / 2) * kSize;
            const float halfWidth = 4.5f * (1 - Square(along));
            for (int x = 0; x < kSize && along < 1; ++x) {
                // The part of the pixel that the leaf covers, which softens its sides. A pixel is
                // full once its centre lies half a pixel inside.
                const float cover = Saturate(halfWidth + 0.5f - std::abs(float(x) + 0.5f - centre));
                Vec4& pixel = image.At(x, y);
                // Blends alpha along with colour, and later leaves cover earlier ones.
                pixel = Lerp(pixel, ToVec4(Lerp(Rgb(0x4F7A2C), tip, along), 1), cover);
            }
        }
    }
    return image;
}

} // namespace

int main(int argc, char** argv)
{
    const TBakeOutput output(argc, argv);
    output.Write("Data/Textures/Terra/Black.bmp", EncodeBmp(TImage(4, 4, {0, 0, 0, 1})));
    output.Write("Data/Textures/Terra/Sand.jpg", EncodeJpeg(TImage::Paint(kSize, kSize, Sand)));
    output.Write("Data/Textures/Terra/Meadow.jpg", EncodeJpeg(TImage::Paint(kSize, kSize, Meadow)));
    output.Write("Data/Textures/Terra/Stone.jpg", EncodeJpeg(TImage::Paint(kSize, kSize, Stone)));
    output.Write("Data/Textures/Decals/Blot.tga", EncodeTga(TImage::Paint(kSize / 2, kSize / 2, Blot)));
    output.Write("Data/Textures/Grass/Tuft.tga", EncodeTga(Tuft()));
}
