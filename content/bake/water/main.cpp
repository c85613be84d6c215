// The textures that the water nodes load until a scene names others.

#include "content/bake/kit/image.h"
#include "content/bake/kit/noise.h"
#include "content/bake/kit/output.h"
#include "engine/base/matrix.h"
#include "engine/base/text.h"
#include "engine/formats/dds_writer.h"

namespace {

// Averages blocks of two by two, each texel adding a quarter. Both sides must be even, and the new
// image must start out as zeros, since the loop adds to it.
TImage Halved(const TImage& image)
{
    TImage half(image.Width() / 2, image.Height() / 2);
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            half.At(x / 2, y / 2) = half.At(x / 2, y / 2) + image.At(x, y) * 0.25f;
    return half;
}

// Appends row after row, so the order of the calls sets the order of the faces in the file.
void AppendTexels(TDdsImage& file, const TImage& image)
{
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            file.texels.push_back(PackColor(image.At(x, y)));
}

/// Sea green under a swaying net of foam, which is all that its red channel holds. Repeats in both directions
/// and as `phase` goes from 0 to 1.
Vec4 FoamyWater(Vec2 point, float phase)
{
    // The phase becomes a point on a circle, so 1 lands where 0 began and the animation closes
    // without a jump.
    const float cosine = std::cos(2 * kPi * phase), sine = std::sin(2 * kPi * phase);
    const auto sway = [&](int seed) {
        return 0.05f * Fractal(point * 5, 3, seed, 5) +
               0.016f * (cosine * Noise(point * 4, seed + 10, 4) + sine * Noise(point * 4, seed + 20, 4));
    };
    // Both nets and patches are looked up at the swayed point, so the whole pattern drifts as one.
    const Vec2 swayed = point + Vec2{sway(1), sway(2)};
    const auto net = [&](int meshes, float width) {
        // Brightest on the borders between cells. The number of meshes must be whole for the net
        // to meet itself at the edges.
        return Bell(CellAt(swayed * float(meshes), meshes, meshes).border, width);
    };
    const float lace = 0.4f * net(5, 0.25f) + 0.33f * net(12, 0.3f) + 0.25f * net(29, 0.35f);
    const float patches = 0.85f + 0.6f * Fractal(swayed * 3, 3, 5, 3);
    const float foam = Saturate(lace * patches + 0.2f * Fractal(swayed * 32, 2, 6, 32) + 0.05f);
    return ToVec4(Lerp(Vec3{0.04f, 0.46f, 0.45f}, Vec3{0.95f, 1, 0.74f}, foam), 1);
}

void BakeWaterFrames(const TBakeOutput& output)
{
    constexpr int kFrames = 24, kSize = 128;
    std::string list;
    for (int frame = 0; frame < kFrames; ++frame) {
        const std::string name = Format("water%02i.tga", frame);
        // The last frame has phase 23/24, so returning to frame 0 is one more equal step and no
        // picture is shown twice.
        const auto shade = [&](float u, float v) { return FoamyWater({u, v}, float(frame) / kFrames); };
        output.Write("Data/Textures/Water2/" + name,
                     EncodeTga(Halved(TImage::Paint(2 * kSize, 2 * kSize, shade))));
        list += name + " 0.1\r\n";
    }
    output.Write("Data/Textures/Water2/water.ifl", AsBytes(list));
}

/// A fair day without a sun of its own, so that it suits either ocean's glitter.
Vec3 FairSky(Vec3 direction)
{
    // The sky below the horizon mirrors the one above.
    const float height = std::abs(direction.y);
    const Vec3 clear = Lerp(Rgb(0x3C70BC), Rgb(0xC8DAE8), std::pow(1 - height, 4.0f));
    // Projects the direction onto a flat layer of cloud, so clouds shrink towards the horizon. The
    // 0.25 keeps the scale finite there: 4.8 at the horizon against 0.96 overhead.
    const Vec2 overhead = Vec2{direction.x, direction.z} * (1.2f / (height + 0.25f));
    // Clouds fade out below a height of 0.15, where the pattern is squeezed the most.
    const float cloud = SmoothStep(0.05f, 0.55f, Fractal(overhead, 3, 7)) * SmoothStep(0, 0.15f, height);
    return Lerp(clear, Rgb(0xF0F0F0), 0.7f * cloud);
}

Bytes FairSkyCube()
{
    constexpr int kSize = 64;
    TDdsImage file{.width = kSize, .height = kSize, .cube = true};
    for (int face = 0; face < 6; ++face) {
        // The view turns world directions into the face's own. With no translation it is a pure
        // rotation, so its transpose is its inverse.
        const Mat4 faceToWorld = Transpose(CubeFaceView(face, {}));
        AppendTexels(
            file, TImage::Paint(kSize, kSize, [&](float u, float v) {
                // v grows downwards but y upwards, hence the flip. The middle of the picture gives
                // (0, 0, 1), straight through the face.
                return ToVec4(FairSky(Normalize(TransformNormal({2 * u - 1, 1 - 2 * v, 1}, faceToWorld))), 1);
            }));
    }
    return EncodeDds(file);
}

/// The soft shadow of a platform with round corners.
Vec4 PlatformShadow(float u, float v)
{
    // Fourth powers in place of squares make the lines of equal distance rounded squares: the
    // middle of an edge lies at 1 and a corner at only 1.19. The shadow is gone by 0.95, before
    // either.
    const float distance = std::pow(std::pow(2 * u - 1, 4.0f) + std::pow(2 * v - 1, 4.0f), 0.25f);
    return {0.01f, 0.03f, 0.04f, 0.7f * SmoothStep(0.95f, 0.6f, distance)};
}

} // namespace

int main(int argc, char** argv)
{
    const TBakeOutput output(argc, argv);
    BakeWaterFrames(output);
    output.Write("Data/Textures/cubemap.dds", FairSkyCube());
    output.Write("Data/Textures/Decals/cannon_plat.tga", EncodeTga(TImage::Paint(64, 64, PlatformShadow)));
}
