// The meshes by which the editor shows lights, cameras, sounds and emitters.
#include "content/bake/kit/image.h"
#include "content/bake/kit/mesh_builder.h"
#include "content/bake/kit/noise.h"
#include "content/bake/kit/output.h"

namespace {

// Markers are drawn unlit, so their light is painted on. The texture has one row for each paint, running
// from shadow to highlight, and a vertex picks its place in the row by its normal.

constexpr char kFolder[] = "Data/Editor/Meshes/";
constexpr char kTexture[] = "markers.tga";

enum class Paint { Pearl, Steel, Charcoal, Brass, Amber, Glow, Glass, Red, Teal, Wood, Count };

struct TRamp {
    uint32_t shadow, body, highlight;
};

constexpr TRamp kRamps[int(Paint::Count)] = {
    {0x596070, 0xC4C8D0, 0xFFFFFF}, {0x2C3644, 0x7E90A6, 0xDCE8F4}, {0x14161C, 0x3A3F4A, 0x7A8290},
    {0x4C3210, 0xB88A34, 0xFFE8A0}, {0x8A3A08, 0xF59A1E, 0xFFE08A}, {0xF0B040, 0xFFE68C, 0xFFFFF0},
    {0x0C2A50, 0x2E86D0, 0xB8ECFF}, {0x601010, 0xD83A30, 0xFFA090}, {0x0A3C44, 0x22A0A0, 0xA8F0E4},
    {0x3C1C10, 0x9A5630, 0xE0A878},
};

/// A power of two, so that no device has to resample the texture.
constexpr int kRows = 16;

TImage PaintRamps()
{
    constexpr int kCell = 16;
    constexpr float kBody = 0.62f;
    return TImage::Paint(kCell, kCell * kRows, [](float u, float v) {
        const TRamp& ramp = kRamps[int(v * kRows) % int(Paint::Count)];
        return ToVec4(u < kBody
                          ? Lerp(Rgb(ramp.shadow), Rgb(ramp.body), u / kBody)
                          : Lerp(Rgb(ramp.body), Rgb(ramp.highlight), Square((u - kBody) / (1 - kBody))),
                      1);
    });
}

TShape Painted(Paint paint, const TShape& shape)
{
    const Vec3 light = Normalize({-0.45f, 0.8f, -0.4f});
    return shape.Edited([&](TEMDVertex& vertex) {
        const float shade = 0.5f + 0.5f * Dot(vertex.normal, light);
        vertex.uv[0] = {Lerp(0.06f, 0.94f, shade), (float(paint) + 0.5f) / kRows};
    });
}

/// A profile of (radius, z), given from the front back, turned about z.
TShape LatheAlongZ(const std::vector<Vec2>& profile)
{
    return Lathe(profile).RotatedX(90);
}

/// Points along +y. Seen end-on it is a disc, which is what the sun measures its visibility with.
TShape Arrow()
{
    return Painted(Paint::Amber, Lathe({{0, 1}, {0.2f, 0.58f}, {0.19f, 0.56f}, {0, 0.58f}})) +
           Painted(Paint::Pearl, Cylinder(0.055f, 0.54f).Moved({0, 0.05f, 0})) +
           Painted(Paint::Amber, Sphere(0.085f, 16).Moved({0, 0.085f, 0}));
}

TShape Bulb()
{
    std::vector<Vec2> glass;
    for (int degrees = 0; degrees <= 130; degrees += 13)
        glass.push_back({0.3f * std::sin(float(degrees) * kDegToRad),
                         0.7f + 0.3f * std::cos(float(degrees) * kDegToRad)});
    glass.insert(glass.end(), {{0.17f, 0.42f}, {0.14f, 0.34f}, {0.13f, 0.26f}});

    TShape bulb = Painted(Paint::Glow, Lathe(glass)) +
                  Painted(Paint::Steel, Cylinder(0.125f, 0.21f).Moved({0, 0.06f, 0})) +
                  Painted(Paint::Charcoal, Lathe({{0.1f, 0.06f}, {0.05f, 0}, {0, 0}}));
    for (const float height : {0.11f, 0.18f, 0.25f})
        bulb += Painted(Paint::Steel, Torus(0.122f, 0.022f, 20, 6).Moved({0, height, 0}));
    return bulb;
}

TShape Lantern()
{
    const auto sixSided = [](const std::vector<Vec2>& profile) { return Lathe(profile, 6, 0); };
    TShape frame =
        sixSided({{0, 0.84f}, {0.07f, 0.82f}, {0.13f, 0.72f}, {0.31f, 0.63f}, {0.31f, 0.6f}, {0, 0.6f}}) +
        sixSided({{0, 0.11f}, {0.2f, 0.11f}, {0.2f, 0.07f}, {0.15f, 0.05f}, {0.22f, 0}, {0, 0}}) +
        Torus(0.08f, 0.016f, 20, 6).RotatedX(90).Moved({0, 0.9f, 0});
    for (int post = 0; post < 6; ++post)
        frame += Rod({0, 0.1f, -0.175f}, {0, 0.61f, -0.255f}, 0.018f).RotatedY(60 * float(post));
    return Painted(Paint::Brass, frame) + Painted(Paint::Glow, sixSided({{0.25f, 0.6f}, {0.17f, 0.11f}}));
}

/// Looks along +z.
TShape Camera()
{
    TShape camera =
        Painted(Paint::Teal, Box({0.36f, 0.46f, 0.76f})) +
        Painted(
            Paint::Charcoal,
            LatheAlongZ({{0.15f, 0.7f}, {0.21f, 0.78f}, {0.225f, 0.77f}, {0.13f, 0.56f}, {0.13f, 0.38f}})) +
        Painted(Paint::Glass, LatheAlongZ({{0, 0.745f}, {0.08f, 0.732f}, {0.15f, 0.7f}})) +
        Painted(Paint::Brass, Torus(0.13f, 0.022f, 24, 6).RotatedX(90).Moved({0, 0, 0.48f})) +
        Painted(Paint::Charcoal, Cylinder(0.06f, 0.12f).RotatedX(-90).Moved({0, 0.1f, -0.38f})) +
        Painted(Paint::Red, Sphere(0.035f, 10).Moved({0.11f, 0.17f, 0.38f}));
    const TShape reel =
        Painted(Paint::Charcoal, Cylinder(0.22f, 0.12f, 24).Moved({0, -0.06f, 0}).RotatedZ(90)) +
        Painted(Paint::Brass, Cylinder(0.07f, 0.16f).Moved({0, -0.08f, 0}).RotatedZ(90));
    return camera + reel.Moved({0, 0.43f, 0.2f}) + reel.Moved({0, 0.43f, -0.25f});
}

/// It has cones on both faces, since a sound has no direction.
TShape Speaker()
{
    const TShape cone = Painted(Paint::Brass, Torus(1, 0.12f, 24, 6).RotatedX(90).Moved({0, 0, 0.1f})) +
                        Painted(Paint::Charcoal, LatheAlongZ({{0.3f, 0.02f}, {1, 0.14f}})) +
                        Painted(Paint::Pearl, Sphere(0.36f, 14).Scaled({1, 1, 0.6f}));
    const TShape face =
        cone.Scaled(0.22f).Moved({0, -0.17f, 0.22f}) + cone.Scaled(0.11f).Moved({0, 0.28f, 0.22f});
    return Painted(Paint::Wood, Box({0.6f, 1, 0.44f})) + face + face.RotatedY(180);
}

} // namespace

int main(int argc, char** argv)
{
    const TBakeOutput output(argc, argv);
    output.Write(std::string(kFolder) + kTexture, EncodeTga(PaintRamps()));

    const std::pair<const char*, TShape> markers[] = {
        {"Sphere.EMD", Painted(Paint::Pearl, Sphere(0.5f))},
        {"arrow.EMD", Arrow()},
        {"Lamp.EMD", Bulb()},
        {"fonar.EMD", Lantern()},
        {"camera.EMD", Camera()},
        {"speaker.EMD", Speaker()},
    };
    for (const auto& [name, shape] : markers) {
        TMeshBuilder mesh;
        mesh.Add(shape, mesh.AddMaterial(kTexture, false));
        output.Write(std::string(kFolder) + name, mesh.Encode());
    }
}
