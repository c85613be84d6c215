// The textures of particles and billboards. Each fades to nothing inside its square, so no edge shows.
#include "content/bake/kit/image.h"
#include "content/bake/kit/noise.h"
#include "content/bake/kit/output.h"

namespace {

constexpr int kSize = 128;

/// `shade` takes a point from (-1, -1) to (1, 1).
TImage PaintSprite(Vec4 (*shade)(Vec2))
{
    return TImage::Paint(kSize, kSize, [&](float u, float v) { return shade({2 * u - 1, 2 * v - 1}); });
}

float Rim(Vec2 point)
{
    // Full out to 0.55 and zero from 0.95, so the middle of an edge, at 1, is already clear.
    return SmoothStep(0.95f, 0.55f, Length(point));
}

Vec4 Glow(Vec2 point)
{
    const float light = Bell(Length(point), 0.45f) * Rim(point);
    return {light, light, light, 1};
}

Vec4 Flame(Vec2 point)
{
    // The same swirl both bends the flame's outline and shifts the finer noise within it, so the
    // two move together.
    const Vec2 swirl{Fractal(point * 1.7f, 3, 11), Fractal(point * 1.7f, 3, 12)};
    const float body = Bell(Length(point + swirl * 0.45f), 0.52f);
    const float heat = Saturate(body * (0.85f + 0.7f * Fractal(point * 3 + swirl, 3, 13))) * Rim(point);
    // Green and blue fall faster than red as the heat drops, so the flame reddens outwards: heat 1
    // gives 0.85, 0.36 and 0.09, while heat 0.25 gives about 0.21, 0.045 and 0.006.
    return {0.85f * heat, 0.36f * std::pow(heat, 1.5f), 0.09f * heat * heat, 1};
}

Vec4 Spark(Vec2 point)
{
    const float distance = Length(point);
    const Vec3 light = Rgb(0xFFF0C8) * Bell(distance, 0.3f) + Rgb(0xE07018) * Bell(distance, 0.55f);
    return ToVec4(light * Rim(point), 1);
}

Vec4 Smoke(Vec2 point)
{
    const float billow = Fractal(point * 2.2f, 4, 21);
    // Billows push the outline out and hollows draw it in. The density can pass 1, hence the
    // Saturate below.
    const float density = SmoothStep(0.95f, 0.05f, Length(point) - 0.35f * billow) * (0.75f + 0.5f * billow);
    const float grey = 0.52f + 0.14f * billow;
    return {grey, grey, grey * 1.04f, 0.5f * Saturate(density) * Rim(point)};
}

/// Smoke or spray with the evening sun on it.
Vec4 Mist(Vec2 point)
{
    const Vec4 smoke = Smoke(point);
    // The opacity peaks at 1.3 * 0.5 = 0.65, so it needs no clamp.
    return ToVec4(smoke.xyz() * Vec3{1.75f, 1.52f, 1.36f}, 1.3f * smoke.w);
}

} // namespace

int main(int argc, char** argv)
{
    const TBakeOutput output(argc, argv);
    output.Write("Data/Textures/particle.jpg", EncodeJpeg(PaintSprite(Glow), 98));
    output.Write("Data/Textures/flame.jpg", EncodeJpeg(PaintSprite(Flame), 98));
    output.Write("Data/Textures/spark.jpg", EncodeJpeg(PaintSprite(Spark), 98));
    // Smoke and mist keep their shape in alpha, which JPEG cannot store; the three above are
    // opaque.
    output.Write("Data/Textures/smoke.tga", EncodeTga(PaintSprite(Smoke)));
    output.Write("Data/Textures/mist.tga", EncodeTga(PaintSprite(Mist)));
}
