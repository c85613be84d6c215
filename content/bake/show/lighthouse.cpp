/*
 * Writes an evening stage of an island with a lighthouse, boats and gulls. BuildStation runs first
 * and hands over the places that later steps hang things on: the beacon, the lamps, the chimney
 * and the fire. The steps then fill the TStage folder by folder, and it is written last. Nodes are
 * tied together by name, riders to circuits, sails to hulls, rotas to emitters and triggers to one
 * another, so a renamed node has to be renamed wherever it is mentioned.
 */
#include "content/bake/show/boat.h"
#include "content/bake/show/gull.h"
#include "content/bake/show/island.h"
#include "content/bake/show/island_scenery.h"
#include "content/bake/show/scenes.h"
#include "engine/base/text.h"

namespace {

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
    kEveningLight.AddTo(stage);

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
        sea.AddGFX("ProjTexture").Set("first_layer_name", kSurfTexture).Set("use_secondLayer", true);
    surf.Set("x", kSurfArea.centre.x)
        .Set("z", kSurfArea.centre.y)
        .Set("size", kSurfArea.side)
        .Set("sec_layer_tile", 18);

    // The two triggers hand over to each other without end. Freshen fires after 45 and wakes Calm,
    // which starts out inactive and fires 90 later; that wakes Freshen again, so the sea repeats
    // every 45 + 90 = 135.
    stage.AddTrigger("Freshen", true, 45,
                     {{"Sea", "setWave", "0.19", "1", "0.8", "40"},
                      {"Sea", "setRefl", "0.2", "0.92", "40"},
                      {"Calm", "Activate"}});
    stage.AddTrigger("Calm", false, 90,
                     {{"Sea", "setWave", "0.1", "1", "0.5", "40"},
                      {"Sea", "setRefl", "0.03", "1.08", "40"},
                      {"Freshen", "Activate"}});
}

/// Points of a ring, anticlockwise as seen from above, which rises and dips by `heave`.
std::vector<Vec3> Ring(Vec3 centre, Vec2 radii, float start, float heave = 0)
{
    constexpr int kPoints = 8;
    std::vector<Vec3> way;
    for (int i = 0; i < kPoints; ++i) {
        // `start` is in degrees, and the eight points lie 45 apart. The heave follows the index
        // and not the angle, so point 0 is at the centre's height whatever the start, point 2 is
        // the highest and point 6 the lowest. The first point is not repeated at the end.
        const float angle = (start + 360 * float(i) / kPoints) * kDegToRad;
        way.push_back(centre + Vec3{radii.x * std::cos(angle), heave * std::sin(2 * kPi * float(i) / kPoints),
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
        // The track runs at the height of the middle of the hull's bounds, less 0.1, while the
        // model is set down at y = 0 by the first point of the track. A start of -45 puts that
        // point near x = 55, z = -56.
        const std::vector<Vec3> course = Ring({0, boat.hull.bounds.Centre().y - 0.1f, 12}, {78, 96}, start);
        // Both boats get the same 2 here; with different values they would not stay half a lap
        // apart.
        stage.AddCircuit(name + " course", course, 2);
        const TStageNode hull =
            stage.AddModel(name, boat.hull, TranslationMatrix({course[0].x, 0, course[0].z}));
        hull->SetColor(kLiveTint);
        hull.Ride(name + " course");
        hull.AddGFX("DynamicLghting");
        hull.Mirror();
        // The sails are a model of their own, so that they can take a tint that the hull doesn't
        // share. They follow the hull through its locator and need no place or circuit.
        const TStageNode sails = stage.AddModel(name + " sails", boat.sails);
        sails->SetColor(sailTint);
        sails.Attach(name, boat.sailsLocator);
        sails.Mirror();
        const TStageNode lantern = stage.Add("PointLight", name + " lantern");
        lantern.Attach(name, boat.lanternLocator);
        lantern.AddGFX("PtL Flare").Set("TexName", "spark.jpg").Set("Size", 1.2);
        stage.AddEmitter(name + " wake", {}, kWake).Attach(name, boat.bowLocator);
    };
    launch("Petrel", -45, {1, 1, 1});
    launch("Tern", 135, {0.86f, 0.46f, 0.36f});
}

void AddGulls(TStage& stage, const TBakeOutput& output, Vec3 beacon)
{
    const TProp gull = WriteGull(output);
    stage.BeginFolder("Gulls");
    // The fixed seed gives the gulls the same rounds at the next bake.
    TDice dice(33);
    const Vec3 haunts[] = {beacon + Vec3{0, -4, 0},
                           beacon + Vec3{3, 2, -3},
                           beacon + Vec3{-2, -9, 2},
                           {6, 19, 68},
                           {10, 16, 72},
                           {20, 13, -16},
                           {26, 17, -8},
                           {40, 11, 22},
                           {-30, 20, 10},
                           {58, 12, -44},
                           {-72, 13, 36},
                           {52, 13, 74}};
    int number = 0;
    for (const Vec3 haunt : haunts) {
        const std::string name = Format("Gull %d", ++number);
        // The radii, the start and the last value are drawn for each bird, or the flock would
        // wheel in step. The heave of 2 carries a round that far above and below its haunt.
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
    // v is 0 at the wide far end and 1 at the lamp. The cube makes the beam fade fast with
    // distance, to an eighth halfway along, and the last 3 in 100 dim again, so that it doesn't
    // end in a hard bright rim. Nothing changes across u, so 4 pixels are enough.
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
    beacon.AddGFX("PtL Flare").Set("TexName", "spark.jpg").Set("Size", 8);
    // A rider turns with its track, so a tiny round track makes a turntable.
    stage.AddCircuit("Turntable", Ring(station.beacon, {0.4f, 0.4f}, 0), 0.11f);
    // The beam strays from the beacon by about the track's radius of 0.4, which is little beside
    // its length of 70 to each side.
    const TStageNode beam =
        stage.AddModel("Beam", WriteBeam(output), TranslationMatrix(station.beacon), "Beam");
    beam->Set("Alpha", 0.55);
    beam.Ride("Turntable");

    std::vector<Vec3> lamps;
    for (const TLamp& lamp : station.lamps)
        lamps.push_back(lamp.position);
    stage.AddGlows("Lamp glows", lamps, 1.5f);

    stage.AddEmitter("Chimney smoke", station.chimney, kChimneySmoke);
    stage.AddEmitter("Fire smoke", station.fire + Vec3{0, 1, 0}, kFireSmoke);
    stage.AddEmitter("Flames", station.fire + Vec3{0, 0.35f, 0}, kFlames);
    stage.AddEmitter("Sparks", station.fire + Vec3{0, 0.6f, 0}, kSparks);
}

/// Now here, now there, a wave bursts on the rocks.
void AddSpray(TStage& stage)
{
    stage.BeginFolder("Spray");
    std::vector<std::string> names;
    for (const Vec3 foot : kBreakers) {
        names.push_back(Format("Breaker %zu", names.size() + 1));
        // The emitters start switched off, and the rota below sets them going by name.
        stage.AddEmitter(names.back(), foot, kSpray, false);
    }
    stage.AddRota("Swell", names, 0.9f, 0.5f);
}

void AddSounds(TStage& stage)
{
    stage.BeginFolder("Sound");
    stage.AddMusic("opening.ogg", "evening.ogg", 0.8f);
    stage.AddAmbience("Surf", "surf.ogg", 0.55f);

    std::vector<std::string> names;
    for (const Vec3 where : {Vec3{10, 30, 40}, {25, 14, -14}, {-20, 18, 60}}) {
        names.push_back(Format("Gull call %zu", names.size() + 1));
        const TStageNode call = stage.Add("Sound", names.back(), false);
        // By now the name is in the list, so the list's size is this call's own number: Gull call
        // 1 plays gull_1.ogg.
        call->SetPoint(where).Set("SFX", Format("Data\\Sound\\gull_%zu.ogg", names.size()));
        call->Set("DistToFall", 25).Set("Distance", 240).Set("Volume", 0.5);
    }
    stage.AddRota("Gull chorus", names, 6.5f, 4);
}

/// The low ones keep outside the boats' course.
void AddCameras(TStage& stage)
{
    stage.BeginFolder("Cameras");
    // The boats' course is an ellipse about x = 0, z = 12 with radii of 78 and 96. A point is
    // outside it where the squares of x / 78 and (z - 12) / 96 add up to more than 1; the first
    // point here gives about 2.5.
    stage.AddCamera(TFlight{"Landfall", 46, 32, {0, 14, 18}, {{70, 4, -112}, {86, 4.5f, -72}, {98, 6, -36}}});
    stage.AddCamera(
        TFlight{"Against the sun", 50, 36, {3, 13, 52}, {{-112, 4, 10}, {-106, 4.5f, 38}, {-92, 6, 66}}});
    stage.AddCamera(
        TFlight{"Round the lantern", 54, 36, {3, 26, 33}, {{-44, 27, -24}, {-58, 30, 4}, {-58, 33, 34}}});
    stage.AddCamera(TFlight{"Past the arch", 50, 34, {3, 15, 46}, {{102, 4, 56}, {82, 4, 92}, {50, 7, 122}}});
    stage.AddCamera(
        TFlight{"Over the cove", 54, 30, {0, 17, 16}, {{26, 20, -72}, {44, 18, -54}, {56, 17, -26}}});
    stage.AddCamera(
        TFlight{"Up from the jetty", 58, 26, {-1, 19.5f, 28}, {{22, 5, -28}, {22, 9, -16}, {19, 14, -5}}});
    // The last argument has to match the name that AddBoats launches the boat under.
    stage.AddCamera(TStill{"Under sail", 54, 22, {2, 5, 30}, {-27, -2.6f, -27}}, "Petrel");
    stage.AddCamera(TStill{"The cove", 58, 16, {60, -0.5f, 0}, OnIsland({-10, -26}) + Vec3{0, 2.3f, 0}});
    stage.AddCamera(TStill{"Through the arch", 52, 14, {4, 6.5f, 61}, {-32, 1.7f, 44.4f}});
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
