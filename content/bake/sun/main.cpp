// The sun's corona and lens flares. They are tinted and added to the picture, so each is nearly colourless
// and falls to black before its edge.
#include "content/bake/kit/image.h"
#include "content/bake/kit/noise.h"
#include "content/bake/kit/output.h"

namespace {

/// `light(radius, direction)`, where the radius is 1 at the middle of an edge.
template <class Light>
TImage PaintAboutCentre(int size, Light light)
{
    return TImage::Paint(size, size, [&](float u, float v) {
        const Vec2 point = {2 * u - 1, 2 * v - 1};
        const float radius = Length(point);
        const Vec3 color = light(radius, point * (1 / radius));
        // A faint glow spans few of the 256 levels; without dither they show as rings.
        const float dither = (Hash(int(u * float(size)), int(v * float(size))) - 0.5f) / 255;
        return ToVec4((color + Vec3{dither, dither, dither}) * SmoothStep(0.99f, 0.9f, radius), 1);
    });
}

/// A small disc in a bloom and a wide halo, with soft rays of uneven length.
Vec3 Corona(float radius, Vec2 direction)
{
    const float broad = Noise(direction * 2.3f + Vec2{5.2f, 1.7f}, 3);
    const float fine = Noise(direction * 11 + Vec2{0.4f, 8.3f}, 7);
    const float rays =
        Square(Saturate(0.45f + 0.55f * broad + 0.4f * fine)) * SmoothStep(0.03f, 0.2f, radius);

    const float core = 0.6f * Bell(radius, 0.065f) + 0.55f * std::exp(-radius / 0.12f);
    const float halo = (0.3f * std::exp(-radius / 0.38f) + 0.17f * rays * std::exp(-radius / 0.3f)) *
                       SmoothStep(1, 0.35f, radius);
    return Vec3{1, 1, 1} * core + Vec3{1, 0.93f, 0.88f} * halo;
}

/// The ghost of the aperture: a rounded hexagon, a little brighter at its rim.
Vec3 Ghost(float radius, Vec2 direction)
{
    const float edge = radius * (1 - 0.018f * std::cos(6 * std::atan2(direction.y, direction.x) + 1));
    const float light = SmoothStep(0.86f, 0.68f, edge) * (0.2f + 0.14f * Square(Square(edge / 0.8f)));
    return Vec3{0.85f, 1, 1} * light;
}

/// A thin ring that fans out into colours, red outermost, around a faint veil.
Vec3 Ring(float radius, Vec2)
{
    const Vec3 ring = {0.5f * Bell(radius - 0.75f, 0.1f), Bell(radius - 0.69f, 0.1f),
                       Bell(radius - 0.62f, 0.11f)};
    return ring * 0.17f + Vec3{0.6f, 0.9f, 1} * (0.07f * SmoothStep(0.8f, 0.4f, radius));
}

} // namespace

int main(int argc, char** argv)
{
    const TBakeOutput output(argc, argv);
    output.Write("Data/Textures/Sun/corona.tga", EncodeTga(PaintAboutCentre(256, Corona)));
    output.Write("Data/Textures/Sun/coronacircle.tga", EncodeTga(PaintAboutCentre(128, Ghost)));
    output.Write("Data/Textures/Sun/coronaringa.tga", EncodeTga(PaintAboutCentre(128, Ring)));
}
