/*
 * Turns a height function into ground in two layers that have to agree: a terrain node with tiled
 * textures, and one decal over it that carries the baked colours. PointsAlong sets the same grid
 * for both. WriteDecal runs before AddTo, which needs the file name it gives back, and both rely
 * on the same cover.
 */
#include "content/bake/show/land.h"

namespace {

struct TSoilTexture {
    const char* file;
    uint32_t dark, light;
    int coarsest; ///< features across the tile
};
// The order follows Soil, which counts from 1: WriteDecal takes 1 off to find a row, and AddTo
// lists the materials in this order.
constexpr TSoilTexture kSoils[] = {{"beach.jpg", 0x98805C, 0xFFECC4, 32},
                                   {"turf.jpg", 0x081404, 0xB4C060, 24},
                                   {"crag.jpg", 0x302C28, 0xD0C4B0, 8}};

int PointsAlong(float length, float cell)
{
    return int(std::lround(length / cell)) + 1;
}

} // namespace

void TLiveLight::AddTo(TStage& stage) const
{
    stage.Add("AmbientLight", "Skylight")->SetPoint({0, 50, 0}).SetColor(ambient);
    stage.Add("DirectionLight", "Key light")->SetPoint(toKey * 60).SetRotation(Tilt(toKey)).SetColor(key);
}

TPatch TLand::Patch() const
{
    const auto point = [size = size, height = height](float u, float v) {
        // Rows run from +z to -z. Points, the decal's picture and the terrain's cells follow the
        // same order.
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
            // Positive where the ground drops towards +step, so the normal leans downhill: a rise
            // of 1 in 1 along x with cells of 1.5 gives (-1.5, 1.5, 0) before scaling. At the rim
            // `height` is asked half a cell beyond the ground.
            const auto fall = [&](Vec2 step) {
                return height(Vec2{at.x, at.z} - step) - height(Vec2{at.x, at.z} + step);
            };
            points.push_back({at, Normalize({fall({cell / 2, 0}), cell, fall({0, cell / 2})})});
        }
    }
    return points;
}

std::string TLand::WriteDecal(const TBakeOutput& output, const std::string& name, TImage picture) const
{
    // What Terra.fx works out at each point of the grid.
    std::vector<Vec3> lights, tiles;
    for (const TLandPoint& point : Points()) {
        const TSoilTexture& texture = kSoils[int(soil(point)) - 1];
        lights.push_back(light.ambient * (0.8f + 0.2f * point.normal.y) +
                         light.key * Saturate(Dot(point.normal, light.toKey)));
        // A tile is painted about the middle of its two colours, so the middle stands for its
        // average.
        tiles.push_back(Lerp(Rgb(texture.dark), Rgb(texture.light), 0.5f));
    }
    const int columns = PointsAlong(size.x, cell), rows = PointsAlong(size.y, cell);
    for (int y = 0; y < picture.Height(); ++y) {
        for (int x = 0; x < picture.Width(); ++x) {
            const Vec2 at = {float(x * (columns - 1)) / float(picture.Width()),
                             float(y * (rows - 1)) / float(picture.Height())};
            const auto between = [&](const std::vector<Vec3>& grid) {
                const Vec3* corner = &grid[size_t(int(at.y)) * size_t(columns) + size_t(int(at.x))];
                return Lerp(Lerp(corner[0], corner[1], Fraction(at.x)),
                            Lerp(corner[columns], corner[columns + 1], Fraction(at.x)), Fraction(at.y));
            };
            const Vec3 wanted = picture.At(x, y).xyz(), lit = between(lights);
            // The ground will show lit * (tile * (1 - cover) + decal * cover), and this is solved
            // for the decal. With a cover of 0.88, a wanted 0.3, a light of 0.5 and a tile of 0.5
            // it gives (0.6 - 0.06) / 0.88 = 0.61. The light and the cover are divisors, so
            // neither may be 0.
            const Vec3 unlit = {wanted.x / lit.x, wanted.y / lit.y, wanted.z / lit.z};
            picture.At(x, y) = ToVec4((unlit - between(tiles) * (1 - cover)) / cover, 1);
        }
    }
    output.Write("Data/Textures/Decals/" + name + kUnharmedJpeg, EncodeJpeg(picture, 93));
    return name + kUnharmedJpeg;
}

TShape TLand::Understudy() const
{
    const TPatch patch = Patch();
    return Surface(patch.columns / 2, patch.rows / 2, [&](float u, float v) {
        Vec3 point = patch.point(u, v);
        const auto dip = [&](Vec2 step) { return height(Vec2{point.x, point.z} + step * cell); };
        // A coarse cell spans about two fine ones, and its flat faces could rise above a hollow
        // between its corners. Taking the lowest of five heights, less 0.15, counters that.
        point.y = std::min({point.y, dip({1, 0}), dip({-1, 0}), dip({0, 1}), dip({0, -1})}) - 0.15f;
        return point;
    });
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

    TElement& picture = terrain.AddGFX("Decals").Add("Decal");
    picture.Set("dx", size.x).Set("dz", size.y).Set("angle", 180).Set("alpha", cover).Set("TexName", decal);

    TElement& meadow = terrain.AddGFX("Grass");
    TDice dice(1);
    for (const TGrass& grass : grasses) {
        TElement& layer = meadow.Add("Grass").Set("TexName", grass.texture);
        layer.Set("MinHgt", grass.height.x).Set("MaxHgt", grass.height.y);
        layer.Set("MinWd", grass.width.x).Set("MaxWd", grass.width.y);
        // A fractional density is rounded up by chance: 2.3 gives 3 tufts at about 30 points in
        // 100 and 2 at the rest. The fixed seed repeats the same meadow at the next bake.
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
                // The feature count serves as the period too, so that the noise joins up at the
                // tile's edges.
                return Noise(Vec2{u, v} * float(features), features, features);
            };
            const float grain =
                0.5f * layer(soil.coarsest) + 0.5f * layer(2 * soil.coarsest) + 0.4f * layer(96);
            return ToVec4(Lerp(Rgb(soil.dark), Rgb(soil.light), Saturate(0.5f + grain)), 1);
        });
        output.Write(std::string("Data/Textures/Terra/") + soil.file, EncodeJpeg(tile, 70));
    }
}
