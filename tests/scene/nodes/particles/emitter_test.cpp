/*
 * Follows particles of four emitter types from birth to their end, and checks what is drawn, how
 * many are living and what the node keeps. Drawing tests use a single motionless particle whose
 * age is known, so its colour, size and angle can be computed. Play starts with particles that
 * already have an age, and this offset is part of every such sum. Other tests run all four types
 * through activation, copying and saving, and the panels through the manipulator and sliders.
 */
#include "engine/base/text.h"
#include "scene/gizmo.h"
#include "scene/nodes/model/model.h"
#include "scene/nodes/particles/model_emitter.h"
#include "scene/nodes/particles/sprite_emitter.h"
#include "tests/support/gui/gui_driver.h"
#include "tests/support/scene/scene_test.h"

namespace {

constexpr D3DCOLOR kBlack = 0xFF000000;
// The order matters: the panel tests take the sprite types from indexes 0 and 1 and the model
// types from 2 and 3, with the box version second in each pair.
constexpr const char* kTypes[] = {"ParticaleEmmiter", "ParticaleBoxEmmiter", "ParticaleModelEmmiter",
                                  "ParticaleModelBoxEmmiter"};

/// One particle that stays where it is born and lives for 8 seconds; play starts 3 seconds into them.
constexpr TSpawnSettings kOneStill{.TimeToSpawn = 100,
                                   .NumPerSpawn = 1,
                                   .InitSize = 2,
                                   .FinalSize = 2,
                                   .MinSpeed = 0,
                                   .MaxSpeed = 0,
                                   .MinTimeLife = 8,
                                   .MaxTimeLife = 8};

class Emitter : public TSceneTest {
protected:
    static auto Count(const TEmitterNode& emitter)
    {
        int count = 0;
        emitter.Particles().ForEachLiving([&](const TParticle&) { ++count; });
        return count;
    }
    // Counts what is not black, so the frame must have been cleared to black.
    static int Covered(const TImage& frame) { return kWidth * kHeight - CountPixels(frame, 0x000000); }

    static TNode_ParticaleEmmiter& AddRedSprite()
    {
        WriteSolidTga("Data/Textures/red.tga", 0xFFFF0000);
        auto& emitter = Load<TNode_ParticaleEmmiter>("ParticaleEmmiter", "red",
                                                     At({0, 0, 10}) + Val("TexName", "red.tga"));
        emitter.Spawn = kOneStill;
        return emitter;
    }
};

TEST_F(Emitter, SpriteFadesAndAddsOrCovers)
{
    auto& emitter = AddRedSprite();
    g_SceneManager.Start();
    Advance(1);
    // At age 4 of 8 the particle has a strength of 0.6. Added to the background, it gives a red of
    // 0x99 and leaves the blue full.
    EXPECT_TRUE(PixelIs(DrawScene(), 400, 300, 0x9900FF, 2));
    emitter.UseAlpha = true;
    // Covering instead of adding lets only 0.4 of the blue through, which is 0x66.
    EXPECT_TRUE(PixelIs(DrawScene(), 400, 300, 0x990066, 2));
    Advance(2);
    // Two seconds before its end the strength is 0.3, half of what it was four seconds before it.
    EXPECT_TRUE(PixelIs(DrawScene(), 400, 300, 0x4C00B3, 2));
    // The age is now 8.1, past the lifetime of 8.
    Advance(2.1f);
    EXPECT_EQ(Covered(DrawScene(kBlack)), 0);
}

TEST_F(Emitter, SpriteFacesTheCameraAndGrows)
{
    // The size runs evenly from 2 to 7.33, so at age 3 it is 2 + 5.33 * 3 / 8 = 4.
    AddRedSprite().Spawn.FinalSize = 2 * 11 / 3.0f; // twice the first size after 3 of the 8 seconds
    g_SceneManager.Start();
    const Mat4 projection = DefaultPerspective();
    const float area =
        (4 * projection.m[0][0] / 11 * kWidth / 2) * (4 * projection.m[1][1] / 11 * kHeight / 2);
    // All three eyes are 10 units from the emitter, so one expected area serves for every
    // direction.
    for (const Vec3 eye : {Vec3{0, 0, 0}, {10, 0, 10}, {0, 8, 16}}) {
        PlaceCamera(eye, {0, 0, 10});
        EXPECT_NEAR(Covered(DrawScene(kBlack)), area, area * 0.02f);
    }
}

TEST_F(Emitter, SpriteTurnsAnticlockwiseByDegreesASecond)
{
    TSpawnSettings& spawn = AddRedSprite().Spawn;
    // Three seconds at 130 degrees make 390, a full turn and 30 more.
    spawn.MinRotSpeed = spawn.MaxRotSpeed = 130; // 30 degrees more than a turn
    g_SceneManager.Start();
    const TImage frame = DrawScene(kBlack);
    // The top right corner has moved to 75 degrees, and none is at 105.
    EXPECT_NE(PixelAt(frame, 400 + 33, 300 - 117), 0u);
    // Turning clockwise would bring a corner to 105 degrees, so this pixel tells the two
    // directions apart.
    EXPECT_EQ(PixelAt(frame, 400 - 33, 300 - 117), 0u);
}

TEST_F(Emitter, EmitsInTheEditorAlwaysAndInPlayOnlyWhileActive)
{
    for (const char* type : kTypes) {
        // Each emitter is named after its type, which is the name the Activate command is sent to
        // below.
        const auto& emitter = Load<TEmitterNode>(type, type, Val("ActiveOnStartUp", 0));
        Advance(0.1f);
        EXPECT_EQ(Count(emitter), 5);
        g_SceneManager.Start();
        Advance(2);
        // The particles seen in the editor must not live on into play while the emitter is
        // inactive.
        EXPECT_EQ(Count(emitter), 0);
        Send(type, "Activate");
        Advance(0.01f);
        EXPECT_EQ(Count(emitter), 5);
        g_SceneManager.Stop();
        EXPECT_EQ(Count(emitter), 0);
    }
}

TEST_F(Emitter, ModelIsDrawnFadedAtEachParticleAndPutBack)
{
    auto& model = Add<TNode_Model>("Model", "leaf");
    model.SetMesh("arrow.EMD", "Data/Editor/Meshes/");
    model.SetPosition({2, 0, 10});
    model.Alpha = 0.9f;
    auto& emitter =
        Load<TEmitterNode>("ParticaleModelEmmiter", "e", At({0, 0, 10}) + Val("ModelName", "leaf"));
    emitter.Spawn = kOneStill;
    g_SceneManager.Start();
    Advance(1);

    const TImage frame = DrawScene(kBlack);
    const float atPeak = Length(MeanColor(frame, 350, 250, 100, 100));
    EXPECT_GT(atPeak, 0.01f);
    // The leaf's own place, 2 units to the right, is about 197 pixels from the middle. It must be
    // drawn there as well as at the particle.
    EXPECT_GT(Length(MeanColor(frame, 550, 250, 100, 100)), 0.01f);
    // The emitter draws the leaf itself, moved and faded. If the leaf were not put back, a second
    // frame would differ from the first.
    EXPECT_EQ(CountDifferentPixels(DrawScene(kBlack), frame), 0);
    EXPECT_EQ(model.Position(), (Vec3{2, 0, 10}));
    EXPECT_EQ(model.Alpha, 0.9f);

    Advance(2);
    // Hiding the leaf must not hide the particles that are drawn with it.
    Send("leaf", "Hide");
    // At age 6 the strength is half of what it was at age 4.
    EXPECT_NEAR(Length(MeanColor(DrawScene(kBlack), 350, 250, 100, 100)), atPeak / 2, atPeak / 6);

    g_SceneManager.DeleteNode(model);
    const Vec3 sphere = MeanColor(DrawScene(kBlack), 395, 295, 10, 10);
    // Without its model the emitter still draws something, in red and green with no blue.
    EXPECT_TRUE(sphere.x > 0.1f && sphere.y > 0.1f && sphere.z == 0);
}

TEST_F(Emitter, SurvivesSavingAndCopying)
{
    std::string values = At({1, 2, 3}) + Val("NumPerSpawn", 7) + Val("m12", 0.5);
    double value = 0.125;
    for (const char* name : {"Gravity", "TimeToSpawn", "SpawnMinConus", "SpawnMaxConus", "InitSize",
                             "FinalSize", "MinSpeed", "MaxSpeed", "MinTimeLife", "MaxTimeLife"})
        values += Val(name, value += 0.25);
    const std::string ofSprites = Val("WhenBlend", 0.5) + Val("MinRotSpeed", -4) + Val("MaxRotSpeed", 6) +
                                  Val("TexName", "smoke.tga") + Val("UseAlpha", 1);

    for (const std::string type : kTypes) {
        SCOPED_TRACE(type);
        const bool ofModels = ContainsText(type, "Model");
        Load(type, "e", values + Val("sx", 4) + (ofModels ? Val("ModelName", "leaf") : ofSprites));
        // From here on the node comes from a saved file, so the text compared below is already in
        // the form that saving gives it.
        SaveAndLoadAgain();
        const std::string saved = SavedText();
        EXPECT_TRUE(ContainsText(saved, ofModels ? "leaf" : "smoke.tga"));

        auto& original = dynamic_cast<TEmitterNode&>(*FindNodeByName("e"));
        Advance(0.1f);
        const auto& copy = dynamic_cast<TEmitterNode&>(g_SceneManager.AddNode(CloneNode(original)));
        g_SceneManager.DeleteNode(original);
        EXPECT_EQ(SavedText(), saved);
        // No time has passed since the copy was made, yet it already has its 7 living particles.
        EXPECT_EQ(Count(copy), 7);
        EXPECT_EQ(copy.Spawn.MaxTimeLife, 2.625f);
        // Model emitters were given no turning speed, so they keep 0.
        EXPECT_EQ(copy.Spawn.MinRotSpeed, ofModels ? 0 : -4);
        EXPECT_EQ(copy.Mat_Rotate.m[0][1], 0.5f);
        // Only the box types have a size to keep; for the others the loaded 4 has no effect.
        EXPECT_EQ(copy.sx, ContainsText(type, "Box") ? 4 : 1);
        DrawScene();
        g_SceneManager.Clear();
    }
}

TEST_F(Emitter, SpritePanelsAndManipulatorEditTheNode)
{
    TGuiDriver gui([] { PanelFrame(); });
    for (const auto& [type, checkBox] : {std::pair{kTypes[0], "IDPRE_Alpha"}, {kTypes[1], "IDPRBE_Alpha"}}) {
        auto& emitter = Add<TNode_ParticaleEmmiter>(type);
        OpenPanel(emitter);
        Gizmo().Position = {-1, 0, 10};
        Gizmo().Scale = {4, 1, 2};
        PanelFrame();
        Advance(1);
        SaveScreenshot(DrawPanel(), type);
        gui.Click(checkBox);
        EXPECT_TRUE(emitter.UseAlpha);
        EXPECT_EQ(emitter.Position(), (Vec3{-1, 0, 10}));
        // The manipulator's scale becomes the size of the box, and an emitter without a box
        // ignores it.
        EXPECT_EQ(emitter.Box.Size() == (Vec3{4, 1, 2}), type == kTypes[1]);
    }
}

TEST_F(Emitter, ModelPanelsSetValuesWithinTheirRanges)
{
    TGuiDriver gui([] { PanelFrame(); });
    // The list of models needs an entry before the panels can offer one.
    Add("Model", "leaf");
    for (const auto& [type, prefix] : {std::pair{kTypes[2], "IDPRMD_"}, {kTypes[3], "IDPRMDB_"}}) {
        auto& emitter = Load<TNode_ParticaleModelEmmiter>(type, "", At({-1, 0, 10}));
        const std::string stem = prefix;
        OpenPanel(emitter);
        PanelFrame();
        EXPECT_EQ(g_GUIManager.GetScrollPosByName(stem + "TMSP_SL"), 12);
        EXPECT_EQ(emitter.Spawn.TimeToSpawn, 0.75f);

        const auto slide = [&](const char* name, float to) {
            gui.Drag(gui.PointOf(stem + name), gui.PointOf(stem + name, to, 0.5f));
        };
        slide("SPNM_SL", 1);
        // The upper limit is set before the lower one, which is then dragged to the far end and
        // has to stop at it.
        slide("MAXCONE_SL", 0.6f);
        slide("MINCONE_SL", 1);
        slide("MxLf_SL", 0);
        slide("MxSP_SL", 1);
        gui.Choose(stem + "MDName", 0);
        EXPECT_EQ(emitter.Spawn.NumPerSpawn, 41);
        EXPECT_NEAR(emitter.Spawn.SpawnMaxConus, 105, 10);
        EXPECT_EQ(emitter.Spawn.SpawnMinConus, emitter.Spawn.SpawnMaxConus);
        // Dragged to its lowest point, the slider still leaves a lifetime of 0.75 instead of none.
        EXPECT_EQ(emitter.Spawn.MaxTimeLife, 0.75f);
        EXPECT_FLOAT_EQ(emitter.Spawn.MaxSpeed, 15.1f);
        EXPECT_EQ(emitter.ModelName, "leaf");
        SaveScreenshot(DrawPanel(), type);
    }
}

// The recipe of docs/nodes/particles.md.
TEST_F(Emitter, CampFireGlowsUnderItsSmoke)
{
    const auto add = [](const char* texture, float height, TSpawnSettings spawn) {
        // Textures with an alpha channel of their own, the tga files, cover what is behind them,
        // and the jpg ones add their light to it.
        const std::string look = Val("TexName", texture) + Val("UseAlpha", ExtensionOf(texture) == "tga");
        Load<TEmitterNode>("ParticaleEmmiter", texture, At({0, height, 7}) + look).Spawn = spawn;
    };
    // The values follow the order in which TSpawnSettings declares its fields, so a change of that
    // order changes the fire.
    add("smoke.tga", -1, {0, 0.2f, 1, 0, 12, 1, 0.5f, 2.2f, 0.5f, 0.7f, 3.5f, 5, -25, 25});
    add("flame.jpg", -1.7f, {-0.6f, 0.03f, 1, 0, 16, 0.7f, 0.9f, 0.25f, 0.7f, 1.2f, 0.6f, 1, -90, 90});
    add("spark.jpg", -1.7f, {0.2f, 0.15f, 1, 0, 28, 0.3f, 0.09f, 0.03f, 1.2f, 2.2f, 0.8f, 1.8f});
    g_SceneManager.Start();
    Advance(3, 0.02f);
    const TImage frame = DrawScene(0xFF101828);
    SaveScreenshot(frame, "camp_fire");
    // The first square lies a little above the place where flames and sparks are born, the second
    // well above it, where only the smoke should matter.
    const Vec3 fire = MeanColor(frame, 390, 460, 20, 20), smoke = MeanColor(frame, 380, 240, 40, 40);
    EXPECT_TRUE(fire.x > 0.9f && fire.z < 0.7f);
    // The background's red is 0x10, about 0.06, so 0.2 can only come from something drawn over it.
    EXPECT_GT(smoke.x, 0.2f);
}

} // namespace
