/*
 * Bakes a moonlit lagoon and writes it as a stage. BuildVillage runs first, because the lamp
 * positions it gathers feed both the baked light and the glows. AddSandbank then lights ground and
 * buildings together and writes the results as pictures. BankHeight shapes the ground and also
 * seats the fire, the palms and the boulders, so a change to it moves them too. Nodes gather in
 * the TStage under the folder begun last, and WriteLagoon ends by writing it out.
 */
#include "content/bake/show/atlas.h"
#include "content/bake/show/finishes.h"
#include "content/bake/show/joinery.h"
#include "content/bake/show/land.h"
#include "content/bake/show/plants.h"
#include "content/bake/show/rocks.h"
#include "content/bake/show/scenes.h"
#include "engine/base/text.h"

namespace {

// Shared by the baked rig and the live key light, so that moving things are lit from the side that
// the baked shadows assume.
const Vec3 kToMoonlight = Bearing(kMoonAzimuth, 20);
const TLiveLight kLiveLight = {{0.8f, 0.56f, 0.42f}, kToMoonlight, {0.3f, 0.4f, 0.55f}};
constexpr Vec3 kCandlelight = {1.5f, 0.62f, 0.14f};
constexpr Vec3 kHouse = {19, 0, 6};
constexpr float kFloor = 1.3f;
constexpr Vec2 kFire = {-5, -5};

/// The distance from the spine of the sandbank, a crescent, in shares of its width.
float Offshore(Vec2 where)
{
    // The spine bends towards -z at its ends: z is 2 at x = -6, and 2 - 0.014 * 400 = -3.6 at x =
    // 14.
    const float spine = 2 - 0.014f * Square(where.x + 6);
    return Length(Vec2{(where.x + 11) / 20, (where.y - spine) / 10.5f}) +
           0.1f * Fractal(where * 0.12f, 2, 40);
}

float BankHeight(Vec2 where)
{
    const float offshore = Offshore(where);
    // An offshore of 1 gives height 0, the water level. At 0 the bank reaches 1.1 + 0.5 = 1.6, and
    // from about 1.54 outwards the bed stays level at -1.5.
    return std::max(1.1f * (1 - Square(offshore)) + 0.5f * SmoothStep(0.7f, 0.1f, offshore), -1.5f);
}

Vec3 OnBank(Vec2 where)
{
    return {where.x, BankHeight(where), where.y};
}

// Gives 1 inland and 0 near the shore, with a ragged edge between. The soil, the ground's colour
// and the reeds read it alike, which keeps them in step.
float Greenery(Vec3 position)
{
    return SmoothStep(0.55f, 0.42f,
                      Offshore({position.x, position.z}) + 0.2f * Fractal(position * 0.5f, 3, 41));
}

TFinish BankFinish(const TSpot& spot)
{
    static const Vec3 kDry = Linear(0xE4D4B4), kWet = Linear(0x80786C), kGreen = Linear(0x4C6438);
    const float grain = Fractal(spot.position * 1.8f, 3, 42);
    const TFinish sand = {
        Lerp(kWet, kDry, SmoothStep(0.05f, 0.3f, spot.position.y)), 0.03f * grain, {}, 0.3f};
    return Mix(sand, {kGreen * (1 + 0.5f * grain), 0.08f * grain, {}, 0.6f}, Greenery(spot.position));
}

struct TPalm {
    Vec2 foot;
    Vec3 lean; ///< from the foot to the crown

    Vec3 Crown() const { return OnBank(foot) + lean; }
};
constexpr TPalm kPalms[] = {{{1, 2}, {5, 9.5f, 0}},        {{-1.5f, 3.5f}, {0.8f, 12.5f, 2}},
                            {{-9, 3}, {-1.5f, 11, 1}},     {{-11, 0}, {1.8f, 8, -3}},
                            {{-17, 1}, {-1, 13, 1.5f}},    {{-20, -1}, {-4, 9, -1}},
                            {{-24, -3}, {-5.5f, 6.5f, -2}}};

/// A thatched room on a platform, about the origin.
TPatches StiltHouse()
{
    constexpr float kHalf = 2.2f, kEaves = kFloor + 2.5f, kRoof = 3.7f;
    const TPaint cane = Planks(0xB09060, 0.12f);
    TPatches side = {{Face({-kHalf, kEaves + 0.5f, -kHalf}, {kHalf, kEaves + 0.5f, -kHalf},
                           {kHalf, kFloor, -kHalf}, {-kHalf, kFloor, -kHalf}, cane)}};
    for (const float x : {-1.5f, 0.3f}) {
        const float z = -kHalf - 0.05f, top = kFloor + 1.9f, sill = kFloor + 0.6f;
        side += Face({x, top, z}, {x + 1.2f, top, z}, {x + 1.2f, sill, z}, {x, sill, z},
                     Window(3, 2, kCandlelight));
    }
    // At v = 0 the reach is 0, so the four slopes meet in a peak; at v = 1 it is 3.7, the half
    // width of the platform. The squared term makes the roof flare: halfway down the reach is
    // 1.43, not 1.85. The ragged hem fades to nothing at u = 0 and 1, or neighbouring slopes would
    // part at the corners.
    const auto slope = [](float u, float v) {
        const float reach = kRoof * (0.55f * v + 0.45f * v * v);
        const float ragged = 0.16f * v * v * std::sin(kPi * u) * Noise(Vec2{u * 9, 0.5f});
        return Vec3{reach * (2 * u - 1), Lerp(kEaves + 3.2f, kEaves - 0.25f, v) + ragged, -reach};
    };
    const TPatch roof = {slope, 10, 4, Thatch(0xA08C60)};
    side += roof;
    side += TPatches{{Reversed(roof, Thatch(0x8C7448))}}.Sharpened(0.5f);

    TPatches house = Pier(7.4f, 7.4f, kFloor).Moved({0, 0, -3.7f});
    for (const float turn : {0.0f, 90.0f, 180.0f, 270.0f})
        house += side.Placed(Standing({}, turn));
    return house;
}

/// Everything built, and the lamps that it carries.
struct TVillage {
    TPatches patches;
    std::vector<Vec3> lamps;
};

TVillage BuildVillage()
{
    TVillage village;
    village.patches += StiltHouse().Placed(Standing(kHouse, 12));
    village.patches += Dinghy(0x2E7C80).Placed(Standing({14, 0.05f, -1.5f}, 25));
    village.patches += CampFire().Moved(OnBank(kFire));
    for (const TPalm& palm : kPalms)
        village.patches += PalmTrunk(OnBank(palm.foot), palm.Crown());
    // Here y is the boulder's size, not its height above the water. The height is the bank's, or 0
    // where the bank lies under water.
    for (const Vec3 stone :
         {Vec3{-31, 1.6f, -9}, {-34, 0.9f, -11}, {-27, 0.8f, -12}, {7, 0.8f, -5}, {-14, 0.7f, -8}})
        village.patches += Boulder({stone.x, std::max(BankHeight({stone.x, stone.z}), 0.0f), stone.z},
                                   Vec3{1, 0.7f, 1} * stone.y, Weathered(0x68645E));

    // The walkway, with a string of lamps from pole to pole.
    const Mat4 walkway = Standing({1, 0, -1}, 69);
    // The house lies about 19.3 from the start, some 69 degrees from +z towards +x, so 15.4 of
    // walkway ends close to its platform. Moving the house means working out both numbers again.
    village.patches += Pier(1.4f, 15.4f, kFloor).Placed(walkway);
    const auto poleTop = [&](int pole) {
        return TransformPoint({0.75f, kFloor + 2.7f, 5 * float(pole)}, walkway);
    };
    // The poles go from 4 above the water to 0.5 below it. Pole 0 has no earlier pole to hang a
    // rope from, so four poles make three ropes.
    for (int pole = 0; pole < 4; ++pole) {
        village.patches += Strut(poleTop(pole), poleTop(pole) - Vec3{0, 4.5f, 0}, 0.06f, Weathered(0xA08858));
        if (pole == 0)
            continue;
        constexpr float kSag = 0.6f;
        village.patches += Rope(poleTop(pole - 1), poleTop(pole), kSag, 0.015f, Plain(0x403830));
        // The lamps take the rope for a parabola: the dip is 0.6 at t = 0.5 and 0.38 at 0.2. A
        // further 0.2 hangs a lamp, 0.16 from centre to tip, clear of the rope.
        for (const float t : {0.2f, 0.5f, 0.8f})
            village.lamps.push_back(Lerp(poleTop(pole - 1), poleTop(pole), t) -
                                    Vec3{0, 4 * kSag * t * (1 - t) + 0.2f, 0});
    }
    // The house is turned by 12 degrees, so its corners lie at 45 + 12 = 57 and at quarter turns
    // from there.
    for (const float bearing : {57.0f, 147.0f, 237.0f, 327.0f})
        village.lamps.push_back(kHouse + Bearing(bearing, 0) * 4.7f + Vec3{0, kFloor + 1.8f, 0});
    for (const Vec3 lamp : village.lamps)
        village.patches +=
            Turned({{0, 0.16f}, {0.14f, 0.09f}, {0.14f, -0.09f}, {0, -0.16f}}, 6, Glowing(kCandlelight * 2))
                .Moved(lamp);
    return village;
}

TLightRig Moonlight(const TVillage& village)
{
    TLightRig rig = {.toKey = kToMoonlight,
                     .key = {0.1f, 0.14f, 0.22f},
                     .zenith = {0.014f, 0.028f, 0.075f},
                     .horizonTowards = {0.04f, 0.07f, 0.16f},
                     .horizonAway = {0.07f, 0.06f, 0.12f},
                     .bounce = {0.01f, 0.018f, 0.04f},
                     .lamps = {{OnBank(kFire) + Vec3{0, 1, 0}, kCandlelight * 6}}};
    for (const Vec3 lamp : village.lamps)
        rig.lamps.push_back({lamp, kCandlelight * 0.9f});
    return rig;
}

void AddSkyAndWater(TStage& stage)
{
    stage.BeginFolder("Sky and water");
    stage.AddSky("lagoon");
    kLiveLight.AddTo(stage);
    const TStageNode water = stage.Add("FlatOcean", "Lagoon");
    water->SetFile("Cubemap", "Data/Textures/", "lagoon_cube.dds").SetColor("Water_color", Rgb(0x061A2C));
    water->Set("bump_scale", 0.55).Set("freshnelK", 0.7);
}

void AddSandbank(TStage& stage, const TBakeOutput& output, const TVillage& village)
{
    const auto soil = [](const TLandPoint& point) {
        return Greenery(point.position) > 0.5f ? Soil::Turf : Soil::Sand;
    };
    const TLand land = {{72, 42}, 1.5f, BankHeight, soil, BankFinish, kLiveLight, 0.88f};
    const TCanvas ground(land.Patch(), 1024, 512);
    const TAtlas built(village.patches, 1024, 1024);
    // Ground and buildings go into one list of shadow casters, so that the palms and the house
    // throw their shadows on the bank.
    std::vector<const TCanvas*> scenery = {&ground};
    built.CastShadows(scenery);
    const TLighting lighting(Moonlight(village), scenery, 0.05f);

    stage.BeginFolder("Sandbank");
    const std::string decal = land.WriteDecal(output, "lagoon_bank", PictureOf(ground, lighting));
    // Full greenery gives 5 tufts to a cell; at 0.5 the density is 2.5, so a cell gets 2 or 3.
    const TGrass reeds = {WriteTuft(output, "lagoon_reeds", {Rgb(0x0C1618), Rgb(0x2C4248)}),
                          {0.7f, 1.5f},
                          {1.1f, 1.8f},
                          [](const TLandPoint& point) { return 5 * Greenery(point.position); }};
    const TStageNode terrain = land.AddTo(stage, decal, {reeds});
    terrain.AddGFX("GlobalShadow");
    terrain.Mirror();
    stage
        .AddModel("Village",
                  TPropFiles(output, "lagoon_village").WriteRigid(built.Shape(), built.Picture(lighting), 94))
        .Mirror();

    const TProp crown = WritePalmCrown(output);
    int number = 0;
    // The palms share one crown model. A further turn of 83 degrees for each keeps any two of the
    // seven from facing alike.
    for (const TPalm& palm : kPalms) {
        ++number;
        const TStageNode model =
            stage.AddModel(Format("Palm %d", number), crown, Standing(palm.Crown(), 83 * float(number)));
        model->Set("AlphaRef", 0.3);
        model.Mirror();
    }
}

/// A paper lantern, brightest about its flame at the bottom.
TProp WritePaperLantern(const TBakeOutput& output, const char* name, const std::vector<Vec2>& profile)
{
    // v runs down the profile, so the peak at 0.85 falls near the bottom, where the colour is
    // multiplied by 0.7 + 2.3 = 3. Four ribs go round, each up to a quarter darker.
    const TImage paper = TImage::Paint(64, 64, [](float u, float v) {
        const float ribs = 1 - 0.25f * Bell(Fraction(u * 4) - 0.5f, 0.08f);
        return ToVec4(Develop(Vec3{1, 0.24f, 0.025f} * (ribs * (0.7f + 2.3f * Bell(v - 0.85f, 0.36f)))), 1);
    });
    return TPropFiles(output, name)
        .WriteRigid(Lathe(profile, 8, 90).UVRect({0, 0.03f}, {1, 0.97f}), paper, 95);
}

void AddLights(TStage& stage, const TBakeOutput& output, const TVillage& village)
{
    stage.BeginFolder("Lights");
    stage.AddGlows("Lamp glows", village.lamps, 1.3f).Mirror();
    stage.AddEmitter("Flames", OnBank(kFire) + Vec3{0, 0.35f, 0}, kFlames).Mirror();
    stage.AddEmitter("Sparks", OnBank(kFire) + Vec3{0, 0.6f, 0}, kSparks);
    stage.AddEmitter("Fireflies", {-12, 3, 0}, kFireflies);

    // The models are hidden, because they only serve the emitters as patterns. A copy fades in for half of
    // its life and out for the rest; an alpha above 1 keeps it solid for most of that time.
    const TProp flying = WritePaperLantern(
        output, "lagoon_flying", {{0, 1.15f}, {0.3f, 1.08f}, {0.42f, 0.8f}, {0.24f, 0}, {0, 0.02f}});
    const TProp floating =
        WritePaperLantern(output, "lagoon_floating", {{0, 0.4f}, {0.2f, 0.42f}, {0.2f, 0}});
    // With an even fade the alpha climbs to 3 by half of the life, so it passes 1 after a sixth
    // and stays above until five sixths. The 5 of the water lanterns stretches that to the middle
    // four fifths.
    stage.AddModel(kSkyLanterns.model, flying, TranslationMatrix({0, 20, 0}), "Single", false)
        ->Set("Alpha", 3);
    stage.AddModel(kWaterLanterns.model, floating, TranslationMatrix({0, 0, -14}), "Single", false)
        ->Set("Alpha", 5);
    stage.AddEmitter("Sky lanterns", {4, 1.5f, 9}, kSkyLanterns).Mirror();
    stage.AddEmitter("Water lanterns", {-2, 0.2f, -24}, kWaterLanterns).Mirror();
}

void AddScreenEffects(TStage& stage)
{
    stage.BeginFolder("Screen");
    // The curtain shuts at once, stays for 0.3 and then lifts over 3. Both triggers find it by the
    // name Curtain.
    stage.AddTrigger("Blackout", true, 0, {{"Curtain", "appear", "0"}});
    stage.AddTrigger("Curtain up", true, 0.3f, {{"Curtain", "vanish", "3"}});
    stage.Add("Fade", "Curtain")->SetColor({0, 0, 0});
    stage.Add("Glow", "Glow");
}

} // namespace

void WriteLagoon(const TBakeOutput& output)
{
    const TVillage village = BuildVillage();
    TStage stage;
    AddSkyAndWater(stage);
    AddSandbank(stage, output, village);
    AddLights(stage, output, village);
    AddScreenEffects(stage);

    stage.BeginFolder("Sound");
    stage.AddMusic("", "lagoon_music.ogg", 0.8f);
    stage.AddAmbience("Shore", "lagoon_shore.ogg", 0.6f);

    stage.BeginFolder("Cameras");
    stage.AddCamera(TFlight{
        "Among the lanterns", 54, 40, {4, 6, 4}, {{-34, 1.8f, -52}, {-14, 1.8f, -50}, {6, 2.2f, -44}}});
    stage.AddCamera(TFlight{"Afterglow", 52, 36, {2, 6, 0}, {{56, 2.2f, 36}, {36, 2.5f, 54}, {10, 3, 60}}});
    stage.AddCamera(TStill{"Moonrise", 54, 16, {4.5f, 6, 4}, {-10, 2, -46}});
    stage.Write(output, "Lagoon");
}
