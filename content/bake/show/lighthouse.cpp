#include "content/bake/show/atlas.h"
#include "content/bake/show/boat.h"
#include "content/bake/show/gull.h"
#include "content/bake/show/island.h"
#include "content/bake/show/land.h"
#include "content/bake/show/plants.h"
#include "content/bake/show/rocks.h"
#include "content/bake/show/scenes.h"
#include "content/bake/show/station.h"
#include "content/bake/show/surf.h"
#include "engine/base/text.h"

namespace {

/// The land is lit from higher than the sun stands, or it would lie all in shadow.
const Vec3 kToSunlight = Bearing(kSunAzimuth, 13);
/// Bright, since no part of the ground can be brighter; kLiveTint takes that back from what moves.
const TLiveLight kLiveLight = {{0.86f, 0.8f, 0.9f}, kToSunlight, {1, 0.62f, 0.1f}};
constexpr Vec3 kLiveTint = {0.68f, 0.65f, 0.66f};
constexpr Vec3 kDownwind = {-0.45f, 0, -0.9f};
constexpr TSurfArea kSurfArea = {{0, 12}, 180};

TLightRig EveningLight(const TStation& station)
{
    TLightRig rig = {.toKey = kToSunlight,
                     .key = {1.85f, 0.86f, 0.3f},
                     .zenith = {0.24f, 0.29f, 0.46f},
                     .horizonTowards = {0.8f, 0.5f, 0.28f},
                     .horizonAway = {0.4f, 0.33f, 0.44f},
                     .bounce = {0.17f, 0.14f, 0.16f},
                     .lamps = station.lamps};
    rig.lamps.push_back({station.fire + Vec3{0, 0.8f, 0}, {5, 1.7f, 0.3f}});
    rig.lamps.push_back({station.beacon, {2.5f, 1.5f, 0.5f}});
    return rig;
}

Soil IslandSoil(const TLandPoint& point)
{
    const TGroundCover cover = IslandCover(point.position, point.normal);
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
    if (built || Inland(where) < 3.5f || cover.sand + cover.rock + cover.path > 0.3f)
        return 0;
    return SmoothStep(-0.35f, 0.45f, Fractal(where * 0.16f, 2, 30));
}

std::vector<TGrass> Meadow(const TBakeOutput& output, const TLighting& lighting)
{
    const auto sunny = [&](const TLandPoint& point) {
        return lighting.KeyExposure(point.position + Vec3{0, 0.35f, 0}) > 0.5f;
    };
    const auto inSun = [=](const TLandPoint& point) { return sunny(point) ? 6 * Lushness(point) : 0; };
    const auto inShade = [=](const TLandPoint& point) { return sunny(point) ? 0 : 3 * Lushness(point); };
    const auto thrift = [=](const TLandPoint& point) {
        return inSun(point) * 0.4f * SmoothStep(0.1f, 0.4f, Noise(point.position * 0.2f, 31));
    };
    return {
        {WriteTuft(output, "sunlit", {Rgb(0x7C8434), Rgb(0xF0B860)}), {0.4f, 0.85f}, {0.9f, 1.5f}, inSun},
        {WriteTuft(output, "shaded", {Rgb(0x445430), Rgb(0x7C7C4C)}), {0.4f, 0.8f}, {0.9f, 1.5f}, inShade},
        {WriteTuft(output, "thrift", {Rgb(0x7C8434), Rgb(0xB0A448), Rgb(0xFFB0B0)}),
         {0.45f, 0.7f},
         {0.7f, 1},
         thrift}};
}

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
    mesh.AddLayer(stone, TPropFiles(output, "grain").WriteOpaque(RockGrain(), 80));
    mesh.Add(rocks.Shape(), stone);
    return files.WriteMesh(mesh);
}

void AddIsland(TStage& stage, const TBakeOutput& output, const TStation& station)
{
    const TLand land = {kIslandSize, 1.5f, IslandHeight, IslandSoil, IslandFinish, kLiveLight, 0.72f};
    const TCanvas ground(land.Patch(), 1024, 2048);
    TPatches wilds = IslandRocks();
    const TAtlas rocks(wilds += Gorse(), 2048, 1024), buildings(station.patches, 1024, 1024);

    std::vector<const TCanvas*> scenery = {&ground};
    rocks.CastShadows(scenery);
    buildings.CastShadows(scenery);
    const TLighting lighting(EveningLight(station), scenery, 0.06f);

    output.Write("Data/Textures/Decals/surf.tga", EncodeTga(PaintSurf(kSurfArea, scenery, lighting)));

    stage.BeginFolder("Island");
    const std::string decal = land.WriteDecal(output, "island", PictureOf(ground, lighting));
    stage.AddModel("Rocks", WriteRocks(output, rocks, lighting), {}, "Rugged").Mirror();
    const TImage roughGround = PictureOf(TCanvas(land.Patch(), 128, 128), lighting);
    stage.AddModel("Mirrored ground", TPropFiles(output, "ground").WriteRigid(land.Understudy(), roughGround))
        .Mirror();
    stage
        .AddModel("Station",
                  TPropFiles(output, "station").WriteRigid(buildings.Shape(), buildings.Picture(lighting)))
        .Mirror();
    land.AddTo(stage, decal, Meadow(output, lighting));
}

void AddSkyAndSea(TStage& stage)
{
    stage.BeginFolder("Sky and sea");
    stage.AddSky("evening");
    const TStageNode sun = stage.Add("Sun", "Sun");
    sun->SetPoint({40, 30, 15}).SetRotation(Tilt(Bearing(kSunAzimuth, kGlitterElevation)));
    sun->SetColor("sun_color", {1, 0.62f, 0.3f})
        .Set("sun_pow", 0.6)
        .Set("Sun_SizeMin", 0.3)
        .Set("Sun_SizeMax", 0.35);
    kLiveLight.AddTo(stage);

    const TStageNode sea = stage.Add("Ocean", "Sea");
    sea->SetFile("Cubemap", "Data/Textures/", "evening_cube.dds");
    sea->SetColor("Water_color", {0.05f, 0.11f, 0.16f}).SetColor("Env_color", {0.55f, 0.6f, 0.68f});
    sea->Set("Height", 0.14)
        .Set("Chopy", 0.6)
        .Set("deltaX", -1.2)
        .Set("deltaZ", -0.8)
        .Set("refPow", 1)
        .Set("penaPow", 0.08);
    TElement& surf =
        sea.AddGFX("ProjTexture").Set("first_layer_name", "surf.tga").Set("use_secondLayer", true);
    surf.Set("x", kSurfArea.centre.x)
        .Set("z", kSurfArea.centre.y)
        .Set("size", kSurfArea.side)
        .Set("sec_layer_tile", 18);

    stage.AddTrigger("Freshen", true, 45,
                     {{"Sea", "setWave", "0.19", "1", "0.8", "40"},
                      {"Sea", "setRefl", "0.2", "0.92", "40"},
                      {"Calm", "Activate"}});
    stage.AddTrigger("Calm", false, 90,
                     {{"Sea", "setWave", "0.1", "1", "0.5", "40"},
                      {"Sea", "setRefl", "0.03", "1.08", "40"},
                      {"Freshen", "Activate"}});
}

/// `count` points of a ring, anticlockwise as seen from above, which rises and dips by `heave`.
std::vector<Vec3> Ring(Vec3 centre, Vec2 radii, float start, float heave = 0, int count = 8)
{
    std::vector<Vec3> way;
    for (int i = 0; i < count; ++i) {
        const float angle = (start + 360 * float(i) / float(count)) * kDegToRad;
        way.push_back(centre + Vec3{radii.x * std::cos(angle),
                                    heave * std::sin(2 * kPi * float(i) / float(count)),
                                    radii.y * std::sin(angle)});
    }
    return way;
}

/// Two boats sail round the island, half a lap apart.
void AddBoats(TStage& stage, const TBakeOutput& output)
{
    const TBoat boat = WriteBoat(output);
    stage.BeginFolder("Boats");
    const auto launch = [&](const std::string& name, float start, Vec3 sailTint) {
        const std::vector<Vec3> course = Ring({0, boat.hull.bounds.Centre().y - 0.1f, 12}, {78, 96}, start);
        stage.AddCircuit(name + " course", course, 2);
        const TStageNode hull =
            stage.AddModel(name, boat.hull, TranslationMatrix({course[0].x, 0, course[0].z}));
        hull->SetColor(kLiveTint);
        hull.Ride(name + " course");
        hull.AddGFX("DynamicLghting");
        hull.Mirror();
        const TStageNode sails = stage.AddModel(name + " sails", boat.sails);
        sails->SetColor(sailTint);
        sails.Attach(name, boat.sailsLocator);
        sails.Mirror();
        const TStageNode lantern = stage.Add("PointLight", name + " lantern");
        lantern.Attach(name, boat.lanternLocator);
        lantern.AddGFX("PtL Flare").Set("TexName", "spark.jpg").Set("Size", 1.2);
    };
    launch("Petrel", -45, {1, 1, 1});
    launch("Tern", 135, {0.86f, 0.46f, 0.36f});
}

void AddGulls(TStage& stage, const TBakeOutput& output, Vec3 beacon)
{
    const TProp gull = WriteGull(output);
    stage.BeginFolder("Gulls");
    TDice dice(33);
    const Vec3 haunts[] = {beacon + Vec3{0, -4, 0},
                           beacon + Vec3{3, 2, -3},
                           beacon + Vec3{-2, -9, 2},
                           {6, 19, 68},
                           {10, 16, 72},
                           {20, 13, -16},
                           {26, 17, -8},
                           {40, 11, 22},
                           {-30, 20, 10}};
    int number = 0;
    for (const Vec3 haunt : haunts) {
        const std::string name = Format("Gull %d", ++number);
        stage.AddCircuit(name + " round",
                         Ring(haunt, {dice.Between(11, 17), dice.Between(13, 22)}, dice.Between(0, 360), 2),
                         dice.Between(4.5f, 6));
        const TStageNode bird = stage.AddModel(name, gull, TranslationMatrix(haunt + Vec3{12, 0, 0}));
        bird->SetColor(kLiveTint);
        bird.Ride(name + " round");
        bird.AddGFX("DynamicLghting");
    }
}

/// Two cones of light, back to back along x.
TProp WriteBeam(const TBakeOutput& output)
{
    const TImage fade = TImage::Paint(4, 128, [](float, float v) {
        return ToVec4(Rgb(0xFFC078) * (std::pow(v, 3.0f) * SmoothStep(1, 0.97f, v)), 1);
    });
    const TShape cone = Lathe({{5.5f, 70}, {0.55f, 0}}, 16).UVRect({0, 0.01f}, {1, 0.99f});
    return TPropFiles(output, "beam").WriteRigid(cone.RotatedZ(90) + cone.RotatedZ(-90), fade, 100);
}

void AddFires(TStage& stage, const TBakeOutput& output, const TStation& station)
{
    stage.BeginFolder("Lights and fires");
    const TStageNode beacon = stage.Add("PointLight", "Beacon");
    beacon->SetPoint(station.beacon).SetColor({1, 0.85f, 0.6f});
    beacon.AddGFX("PtL Flare").Set("TexName", "spark.jpg").Set("Size", 5);
    // A rider turns with its track, so a tiny round track makes a turntable.
    stage.AddCircuit("Turntable", Ring(station.beacon, {0.4f, 0.4f}, 0), 0.11f);
    const TStageNode beam =
        stage.AddModel("Beam", WriteBeam(output), TranslationMatrix(station.beacon), "Beam");
    beam->Set("Alpha", 0.55);
    beam.Ride("Turntable");

    const TStageNode glows = stage.Add("BillBoards", "Lamp glows");
    glows->Set("TexName", "spark.jpg");
    for (const TLamp& lamp : station.lamps)
        glows->Add("BillBoard").SetPoint(lamp.position).Set("size", 1.5).Set("power", 0.7);

    const Vec3 drift = Vec3{0, 1, 0} + kDownwind * 0.5f;
    stage.AddEmitter(
        "Chimney smoke", station.chimney,
        TSprites{"mist.tga", true, 0.3f, 1, 9, {0.8f, 1.1f}, {7, 9}, {0.5f, 4.5f}, 0.08f, 14, drift});
    stage.AddEmitter(
        "Fire smoke", station.fire + Vec3{0, 1, 0},
        TSprites{"mist.tga", true, 0.35f, 1, 10, {0.9f, 1.2f}, {5, 7}, {0.6f, 3.4f}, 0.06f, 18, drift});
    stage.AddEmitter("Flames", station.fire + Vec3{0, 0.35f, 0},
                     TSprites{"flame.jpg", false, 0.05f, 1, 12, {0.9f, 1.5f}, {0.6f, 1}, {1.3f, 0.4f}, 0, 90},
                     {0.4f, 0.1f, 0.4f});
    stage.AddEmitter(
        "Sparks", station.fire + Vec3{0, 0.6f, 0},
        TSprites{"spark.jpg", false, 0.2f, 1, 22, {1.2f, 2.4f}, {1.2f, 2.2f}, {0.12f, 0.05f}, 0, 0, drift});
}

/// Now here, now there, a wave bursts on the rocks.
void AddSpray(TStage& stage)
{
    stage.BeginFolder("Spray");
    const TStageNode swell = stage.Add("DualTriger", "Swell");
    swell->Set("cmd1_name", "Activate").Set("cmd2_name", "Deactivate").Set("delay1", 0.9).Set("delay2", 0.5);
    swell->Set("CycleWork", true).Set("SendBothCmd", false);
    int number = 0;
    for (const Vec3 foot : kBreakers) {
        const std::string name = Format("Breaker %d", ++number);
        stage.AddEmitter(
            name, foot,
            TSprites{"mist.tga", true, 0.04f, 2, 32, {2.2f, 4.4f}, {1.5f, 2.2f}, {0.9f, 2.6f}, 1, 30},
            {2.5f, 0.2f, 2.5f}, false);
        swell->Add("command").Set("Node", name);
    }
}

void AddSounds(TStage& stage)
{
    stage.BeginFolder("Sound");
    stage.AddMusic("opening.ogg", "evening.ogg", 0.8f);
    stage.AddAmbience("Surf", "surf.ogg", 0.55f);

    const TStageNode chorus = stage.Add("DualTriger", "Gull chorus");
    chorus->Set("cmd1_name", "Activate").Set("cmd2_name", "Deactivate").Set("delay1", 6.5).Set("delay2", 4);
    chorus->Set("CycleWork", true).Set("SendBothCmd", false);
    int number = 0;
    for (const Vec3 where : {Vec3{10, 30, 40}, {25, 14, -14}, {-20, 18, 60}}) {
        const std::string name = Format("Gull call %d", ++number);
        const TStageNode call = stage.Add("Sound", name, false);
        call->SetPoint(where).Set("SFX", Format("Data\\Sound\\gull_%d.ogg", number));
        call->Set("DistToFall", 25).Set("Distance", 240).Set("Volume", 0.5);
        chorus->Add("command").Set("Node", name);
    }
}

/// The low ones keep outside the boats' course.
void AddCameras(TStage& stage)
{
    const auto above = [](Vec2 where, float height) { return OnIsland(where) + Vec3{0, height, 0}; };
    stage.BeginFolder("Cameras");
    stage.AddCamera(TFlight{"Landfall", 46, 32, {0, 14, 18}, {{70, 4, -112}, {86, 4.5f, -72}, {98, 6, -36}}});
    stage.AddCamera(
        TFlight{"Against the sun", 50, 36, {3, 13, 52}, {{-112, 4, 10}, {-106, 4.5f, 38}, {-92, 6, 66}}});
    stage.AddCamera(
        TFlight{"Round the lantern", 54, 36, {3, 26, 33}, {{-26, 27, -34}, {-52, 30, -4}, {-56, 33, 34}}});
    stage.AddCamera(TFlight{"Past the arch", 50, 34, {3, 15, 46}, {{92, 4, 78}, {62, 4, 112}, {22, 7, 136}}});
    stage.AddCamera(
        TFlight{"Over the cove", 54, 30, {0, 17, 16}, {{26, 20, -72}, {44, 18, -54}, {56, 17, -26}}});
    stage.AddCamera(TFlight{
        "Up the path", 58, 24, {1, 21, 33}, {above({6, -30}, 5), above({2, -20}, 6), above({1, -9}, 6)}});
    stage.AddCamera(TStill{"Under sail", 54, 22, {2, 5, 30}, {-27, -2.6f, -27}}, "Petrel");
    stage.AddCamera(TStill{"The cove", 58, 16, {60, -0.5f, 0}, above({-10, -26}, 1.5f)});
    stage.AddCamera(TStill{"Through the arch", 56, 14, {4, 7, 59}, {-35, 1.9f, 43.5f}});
    stage.AddCamera(TStill{"Golden cliffs", 50, 14, {0, 15, 26}, {114, 4, -14}});
}

} // namespace

void WriteLighthouse(const TBakeOutput& output)
{
    const TStation station = BuildStation();
    TStage stage;
    AddSkyAndSea(stage);
    AddIsland(stage, output, station);
    AddBoats(stage, output);
    AddGulls(stage, output, station.beacon);
    AddFires(stage, output, station);
    AddSpray(stage);
    AddSounds(stage);
    AddCameras(stage);
    stage.Write(output, "Lighthouse");
}
