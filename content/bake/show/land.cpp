#include "content/bake/show/land.h"

namespace {

/// What the decal leaves uncovered is the tiles' grain, which keeps the ground sharp from near by.
constexpr float kDecalOpacity = 0.8f;

struct TSoilTexture {
    const char* file;
    uint32_t dark, light;
    int coarsest; ///< features across the tile
};
constexpr TSoilTexture kSoils[] = {{"sand.jpg", 0x98805C, 0xFFECC4, 32},
                                   {"turf.jpg", 0x081404, 0xB4C060, 24},
                                   {"rock.jpg", 0x302C28, 0xD0C4B0, 8}};

int PointsAlong(float length, float cell)
{
    return int(std::lround(length / cell)) + 1;
}

} // namespace

TPatch TLand::Patch() const
{
    const auto point = [size = size, height = height](float u, float v) {
        const Vec2 where = {(u - 0.5f) * size.x, (0.5f - v) * size.y};
        return Vec3{where.x, height(where), where.y};
    };
    return {point, PointsAlong(size.x, cell) - 1, PointsAlong(size.y, cell) - 1, paint};
}

std::vector<TLandPoint> TLand::Points() const
{
    const TPatch patch = Patch();
    std::vector<TLandPoint> points;
    for (int row = 0; row <= patch.rows; ++row) {
        for (int column = 0; column <= patch.columns; ++column) {
            const Vec3 at = patch.point(float(column) / float(patch.columns), float(row) / float(patch.rows));
            const auto fall = [&](Vec2 step) {
                return height(Vec2{at.x, at.z} - step) - height(Vec2{at.x, at.z} + step);
            };
            points.push_back({at, Normalize({fall({cell / 2, 0}), cell, fall({0, cell / 2})})});
        }
    }
    return points;
}

TStageNode TLand::AddTo(TStage& stage, const std::string& decal, const std::vector<TGrass>& grasses) const
{
    const std::vector<TLandPoint> points = Points();
    const TStageNode terrain = stage.Add("Terrain", "Ground");
    terrain->SetPoint({}).SetPoint({1, 1, 1}, "s");
    for (const TSoilTexture& texture : kSoils)
        terrain->Add("Material").Set("TexName", texture.file);
    terrain->Set("sizeX", size.x).Set("sizeZ", size.y);
    terrain->Set("NumX", PointsAlong(size.x, cell)).Set("NumZ", PointsAlong(size.y, cell));
    for (const TLandPoint& point : points)
        terrain->Add("LandCell").Set("TextIndex", int(soil(point))).Set("Height", point.position.y);
    terrain->Set("fgDistance", 5000);

    TElement& cover = terrain.AddGFX("Decals").Add("Decal");
    cover.Set("dx", size.x)
        .Set("dz", size.y)
        .Set("angle", 180)
        .Set("alpha", kDecalOpacity)
        .Set("TexName", decal);

    TElement& meadow = terrain.AddGFX("Grass");
    TDice dice(1);
    for (const TGrass& grass : grasses) {
        TElement& layer = meadow.Add("Grass").Set("TexName", grass.texture);
        layer.Set("MinHgt", grass.height.x).Set("MaxHgt", grass.height.y);
        layer.Set("MinWd", grass.width.x).Set("MaxWd", grass.width.y);
        for (const TLandPoint& point : points)
            layer.Set("Intencity", int(grass.density(point) + dice.Between(0, 1)));
    }
    return terrain;
}

void WriteSoils(const TBakeOutput& output)
{
    for (const TSoilTexture& soil : kSoils) {
        const TImage tile = TImage::Paint(256, 256, [&](float u, float v) {
            const auto layer = [&](int features) {
                return Noise(Vec2{u, v} * float(features), features, features);
            };
            const float grain =
                0.5f * layer(soil.coarsest) + 0.5f * layer(2 * soil.coarsest) + 0.4f * layer(96);
            return ToVec4(Lerp(Rgb(soil.dark), Rgb(soil.light), Saturate(0.5f + grain)), 1);
        });
        output.Write(std::string("Data/Textures/Terra/") + soil.file, EncodeJpeg(tile, 70));
    }
}
