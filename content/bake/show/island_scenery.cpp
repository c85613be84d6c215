/*
 * Gathers what stands still on the island, lights it and adds it to the stage. AddIsland first
 * paints the ground and three atlases, then lists them all as casters of shadow, and only then
 * builds the lighting, so each is shaded by the others. The pictures, the surf and the grass all
 * draw on that one lighting. Grass and soil are chosen by the same covers that colour the ground,
 * so they agree with what is painted beneath them.
 */
#include "content/bake/show/island_scenery.h"

#include "content/bake/show/atlas.h"
#include "content/bake/show/island.h"
#include "content/bake/show/plants.h"
#include "content/bake/show/rocks.h"

namespace {

TLightRig EveningRig(const TStation& station)
{
    // Only the direction comes from the live light, so baked shadows fall the same way as the
    // light on things that move. The colours are the bake's own.
    TLightRig rig = {.toKey = kEveningLight.toKey,
                     .key = {1.85f, 0.86f, 0.3f},
                     .zenith = {0.24f, 0.29f, 0.46f},
                     .horizonTowards = {0.8f, 0.5f, 0.28f},
                     .horizonAway = {0.4f, 0.33f, 0.44f},
                     .bounce = {0.17f, 0.14f, 0.16f},
                     .lamps = station.lamps};
    // The fire's light sits 0.8 m above its base. Both lamps go into the rig's copy, and the
    // station's list stays as it was.
    rig.lamps.push_back({station.fire + Vec3{0, 0.8f, 0}, {5, 1.7f, 0.3f}});
    rig.lamps.push_back({station.beacon, {2.5f, 1.5f, 0.5f}});
    return rig;
}

Soil IslandSoil(const TLandPoint& point)
{
    const TGroundCover cover = IslandCover(point.position, point.normal);
    // Sand is tested first and wins where sand and rock are both strong, and so does anything
    // under the sea. The path has no soil of its own and counts as turf.
    return cover.sand > 0.5f || point.position.y < 0 ? Soil::Sand
           : cover.rock > 0.5f                       ? Soil::Rock
                                                     : Soil::Turf;
}

/// How gladly grass grows about a point: in drifts, and not where people walk or build.
float Lushness(const TLandPoint& point)
{
    const Vec2 where = {point.position.x, point.position.z};
    const TGroundCover cover = IslandCover(point.position, point.normal);
    const bool built = Length(where - kTowerSite) < 4.2f || Length(where - kCottageSite) < 4;
    // The covers are added up, so a little of each can be enough to keep grass away: sand 0.1 with
    // path 0.25 makes 0.35, and the place stays bare.
    if (built || Inland(where) < 3.5f || cover.sand + cover.rock + cover.path > 0.3f)
        return 0;
    return SmoothStep(-0.35f, 0.45f, Fractal(where * 0.16f, 2, 30));
}

std::vector<TGrass> Meadow(const TBakeOutput& output, const TLighting& lighting)
{
    // A yes or no, tested 0.2 m above the ground, so sunlit and shaded tufts never share a point.
    // The lambda holds the lighting by reference, and the densities returned here carry copies of
    // the lambda, so the lighting must outlive the grass that uses them.
    const auto sunny = [&](const TLandPoint& point) {
        return Dot(point.normal, kEveningLight.toKey) > 0.1f &&
               lighting.KeyExposure(point.position + Vec3{0, 0.2f, 0}) > 0.6f;
    };
    const auto inSun = [=](const TLandPoint& point) { return sunny(point) ? 6 * Lushness(point) : 0; };
    const auto inShade = [=](const TLandPoint& point) { return sunny(point) ? 0 : 3 * Lushness(point); };
    const auto thrift = [=](const TLandPoint& point) {
        // At most 40% of the sunlit grass's density, in patches picked by the noise.
        return inSun(point) * 0.4f * SmoothStep(0.1f, 0.4f, Noise(point.position * 0.2f, 31));
    };
    return {
        {WriteTuft(output, "sunlit", {Rgb(0x707430), Rgb(0xD4A050)}), {0.4f, 0.85f}, {0.9f, 1.5f}, inSun},
        {WriteTuft(output, "shaded", {Rgb(0x46522E), Rgb(0x84784C)}), {0.4f, 0.8f}, {0.9f, 1.5f}, inShade},
        {WriteTuft(output, "thrift", {Rgb(0x6C7430), Rgb(0x988C40), Rgb(0xFFB0B0)}),
         {0.45f, 0.7f},
         {0.7f, 1},
         thrift}};
}

// Three bushes to each of eight thickets, strewn up to 2 m from its centre along each axis. The
// seed is fixed, so each bake plants the same ones.
TPatches Gorse()
{
    TPatches bushes;
    TDice dice(32);
    for (const Vec2 thicket :
         {Vec2{-11, 6}, {-12, 24}, {7, 12}, {-11, -14}, {-3, -33}, {-6, 42}, {12, 29}, {-12, -28}})
        for (int i = 0; i < 3; ++i)
            bushes += Bush(OnIsland(thicket + Vec2{dice.Between(-2, 2), dice.Between(-2, 2)}),
                           dice.Between(0.8f, 1.6f));
    return bushes;
}

TProp WriteRocks(const TBakeOutput& output, const TAtlas& rocks, const TLighting& lighting)
{
    TPropFiles files(output, "rocks");
    TMeshBuilder mesh;
    const int stone = mesh.AddMaterial(files.WriteOpaque(rocks.Picture(lighting), 88));
    // The grain is a second layer on the stone's material, with files under a name of its own.
    mesh.AddLayer(stone, TPropFiles(output, "grain").WriteOpaque(RockGrain(), 80));
    mesh.Add(rocks.Shape(), stone);
    return files.WriteMesh(mesh);
}

} // namespace

void AddIsland(TStage& stage, const TBakeOutput& output, const TStation& station)
{
    const TLand land = {kIslandSize, 1.5f, IslandHeight, IslandSoil, IslandFinish, kEveningLight, 0.72f};
    // A copy that collects whatever shares the furniture's atlas, the one model below that is
    // added without Mirror.
    TPatches unmirrored = station.furniture;
    unmirrored += InlandBoulders();
    unmirrored += Gorse().Sharpened(0.8f);

    const TCanvas ground(land.Patch(), 1024, 2048);
    const TAtlas rocks(CoastRocks(), 2048, 1024);
    const TAtlas buildings(station.buildings, 1024, 1024);
    const TAtlas furniture(unmirrored, 1024, 1024);
    // The list holds pointers, so the ground and the atlases must stay alive for as long as the
    // lighting is in use.
    std::vector<const TCanvas*> scenery = {&ground};
    for (const TAtlas* atlas : {&rocks, &buildings, &furniture})
        atlas->CastShadows(scenery);
    const TLighting lighting(EveningRig(station), scenery, 0.06f);

    const TImage surf = PaintSurf(kSurfArea, scenery, lighting);
    output.Write(std::string("Data/Textures/Decals/") + kSurfTexture, EncodeTga(surf));
    const std::string decal = land.WriteDecal(output, "island", PictureOf(ground, lighting));
    // Painted afresh on 128 by 128 texels for the coarse mesh that stands in for the terrain in
    // the mirror. It stays out of the shadow casters, since the fine ground is already among them.
    const TImage roughGround = PictureOf(TCanvas(land.Patch(), 128, 128), lighting);
    const TProp understudy = TPropFiles(output, "ground").WriteRigid(land.Understudy(), roughGround);
    const auto write = [&](const char* name, const TAtlas& atlas, int quality) {
        return TPropFiles(output, name).WriteRigid(atlas.Shape(), atlas.Picture(lighting), quality);
    };

    stage.BeginFolder("Island");
    stage.AddModel("Rocks", WriteRocks(output, rocks, lighting), {}, "Rugged").Mirror();
    stage.AddModel("Mirrored ground", understudy).Mirror();
    stage.AddModel("Station", write("station", buildings, 91)).Mirror();
    stage.AddModel("Furniture", write("furniture", furniture, 85));
    // The grass is made and used up within this call, while the lighting it refers to still
    // exists.
    land.AddTo(stage, decal, Meadow(output, lighting));
}
