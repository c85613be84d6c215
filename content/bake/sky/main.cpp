// The skies of the two scenes: the sides of each sky box, and the cube map that the water mirrors.

#include "content/bake/kit/daylight.h"
#include "content/bake/kit/image.h"
#include "content/bake/kit/output.h"
#include "content/bake/kit/parallel.h"
#include "content/bake/sky/sky.h"
#include "engine/base/text.h"
#include "engine/formats/dds_writer.h"

namespace {

/// A picture's place in space: its middle, and from there to its right and its lower edge.
struct TFace {
    Vec3 middle, right, down;
};

struct TSide {
    const char* name;
    TFace face;
    int width, height;
};

constexpr float kBoxHeight = 0.75f; ///< of the sky box, whose width is 1
constexpr TSide kSides[] = {
    {"front", {{0, 0, 1}, {-1, 0, 0}, {0, -kBoxHeight, 0}}, 2048, 1024},
    {"back", {{0, 0, -1}, {1, 0, 0}, {0, -kBoxHeight, 0}}, 2048, 1024},
    {"right", {{1, 0, 0}, {0, 0, 1}, {0, -kBoxHeight, 0}}, 2048, 1024},
    {"left", {{-1, 0, 0}, {0, 0, -1}, {0, -kBoxHeight, 0}}, 2048, 1024},
    {"up", {{0, kBoxHeight, 0}, {0, 0, 1}, {1, 0, 0}}, 512, 512},
    {"down", {{0, -kBoxHeight, 0}, {1, 0, 0}, {0, 0, -1}}, 64, 64},
};

constexpr TFace kCubeFaces[] = {
    {{1, 0, 0}, {0, 0, -1}, {0, -1, 0}}, {{-1, 0, 0}, {0, 0, 1}, {0, -1, 0}},
    {{0, 1, 0}, {1, 0, 0}, {0, 0, 1}},   {{0, -1, 0}, {1, 0, 0}, {0, 0, -1}},
    {{0, 0, 1}, {1, 0, 0}, {0, -1, 0}},  {{0, 0, -1}, {-1, 0, 0}, {0, -1, 0}},
};

/// The outermost texels lie on the edges themselves, so that neighbouring faces meet in the same colours.
template <class Light>
TImage Render(const TFace& face, int width, int height, Light light)
{
    TImage image(width, height);
    ParallelFor(height, [&](int y) {
        for (int x = 0; x < width; ++x) {
            const Vec3 direction = face.middle + face.right * (2 * float(x) / float(width - 1) - 1) +
                                   face.down * (2 * float(y) / float(height - 1) - 1);
            image.At(x, y) = ToVec4(Develop(light(Normalize(direction), Hash(x, y))), 1);
        }
    });
    return image;
}

/// Below the horizon it repeats the sky, for steep waves to mirror.
Bytes CubeMap(const TSky& sky)
{
    constexpr int kSize = 128;
    const auto blurred = [&](Vec3 direction, float jitter) {
        constexpr float kReach = 0.7f / kSize;
        Vec3 sum;
        for (const Vec3 offset : {Vec3{1, 1, 1}, Vec3{-1, -1, 1}, Vec3{-1, 1, -1}, Vec3{1, -1, -1}}) {
            const Vec3 ray = Normalize(direction + offset * kReach);
            sum += sky.Light({ray.x, std::abs(ray.y) + 1e-4f, ray.z}, jitter);
        }
        return sum / 4;
    };
    TDdsImage cube = {.width = kSize, .height = kSize, .cube = true};
    for (const TFace& face : kCubeFaces) {
        const TImage image = Render(face, kSize, kSize, blurred);
        for (int i = 0; i < kSize * kSize; ++i)
            cube.texels.push_back(PackColor(image.At(i % kSize, i / kSize)));
    }
    return EncodeDds(cube);
}

} // namespace

int main(int argc, char** argv)
{
    const TBakeOutput output(argc, argv);
    for (const TClimate& climate : {GoldenHour(), Moonrise()}) {
        const TSky sky(climate);
        const auto light = [&](Vec3 direction, float jitter) { return sky.Light(direction, jitter); };
        for (const TSide& side : kSides)
            output.Write(Format("Data/Textures/SkyBox/%s_%s%s", climate.name, side.name, kUnharmedJpeg),
                         EncodeJpeg(Render(side.face, side.width, side.height, light), 95));
        output.Write(Format("Data/Textures/%s_cube.dds", climate.name), CubeMap(sky));
    }
}
