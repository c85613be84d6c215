/*
 * Compares rendered pixels and collected values with what ambient, direction and point lights,
 * flares and the sun should give. Shading tests choose light colours so that each channel of one
 * pixel tells which light reached it. Sun tests use the mean red of a whole frame as the amount of
 * light. Flares and the sun depend on occlusion counted in an earlier frame, so their brightness
 * is mostly read from a second frame. The remaining tests carry the nodes through copying, saving
 * and their editor panels.
 */
#include "content/bake/kit/mesh_builder.h"
#include "engine/base/math.h"
#include "engine/formats/graph_file.h"
#include "engine/render/effect_manager.h"
#include "engine/render/scopes.h"
#include "engine/system/files.h"
#include "scene/gizmo.h"
#include "scene/nodes/lights/flare.h"
#include "scene/nodes/lights/lights.h"
#include "scene/nodes/model/model.h"
#include "scene/nodes/sun/sun.h"
#include "tests/support/gui/gui_driver.h"
#include "tests/support/scene/scene_test.h"

namespace {

/// Turns +y towards the view's +z, so a sun lies straight ahead and a light shines at the camera.
const Mat4 kAhead = RotationX(kPi / 2);

// Sun derives from this class, so the suite setup, which writes the mesh and the texture, runs for
// both suites.
class Lights : public TSceneTest {
protected:
    static void SetUpTestSuite()
    {
        TMeshBuilder cube;
        cube.Add(Box({1, 1, 1}), -1);
        ASSERT_TRUE(WriteFileBytes("cube.emd", cube.Encode()));
        WriteSolidTga("Data/Textures/white.tga", 0xFFFFFFFF);
    }

    /// White, for it has no texture.
    static TNode_Model& AddCube(Vec3 position, float size)
    {
        auto& cube = Add<TNode_Model>("Model", "cube");
        cube.SetMesh("cube.emd", "");
        cube.SetPosition(position);
        cube.sx = size;
        cube.RefreshPlacement();
        return cube;
    }

    /// Black, and hiding the right half of the view from `distance` on.
    static TNode_Model& AddWall(float distance)
    {
        // A cube of 40 centred at x 20 reaches from x 0 to 40, and its front face lies exactly at
        // `distance`.
        TNode_Model& wall = AddCube({20, 0, distance + 20}, 40);
        wall.R = wall.G = wall.B = 0;
        return wall;
    }

    // The type also serves as the node's name, which is how tests find a light again with
    // FindNodeByName.
    static TNode_Light& AddLight(const char* type, Vec3 color, const Mat4& rotation = {})
    {
        auto& light =
            Load<TNode_Light>(type, type, Val("R", color.x) + Val("G", color.y) + Val("B", color.z));
        light.Mat_Rotate = rotation;
        return light;
    }

    /// The second of two frames, since occlusion is known a frame late.
    static TImage DrawSettled()
    {
        DrawScene(0xFF000000);
        return DrawScene(0xFF000000);
    }
};

class Sun : public Lights {
protected:
    static TNode_Sun& AddSun(float degreesToTheLeft)
    {
        auto& sun = Add<TNode_Sun>("Sun", "sun");
        sun.Mat_Rotate = kAhead * RotationY(-degreesToTheLeft * kDegToRad);
        return sun;
    }

    // Red alone is enough as a measure, provided that the background and whatever hides the sun
    // are black.
    static float Glow(const TImage& frame) { return MeanColor(frame, 0, 0, kWidth, kHeight).x; }
};

} // namespace

TEST_F(Lights, ShadeAModelThatAsksForIt)
{
    TNode_Model& cube = AddCube({0, 0, 5}, 1);
    // The half turn shows the camera the cube's back, so the expected colour comes out only if
    // normals turn with the model.
    cube.Mat_Rotate = RotationY(kPi);
    cube.RefreshPlacement();
    AddLight("AmbientLight", {0.25f, 0, 0});
    // Only the first ambient light counts; this one would turn the pixel white.
    AddLight("AmbientLight", {1, 1, 1});
    AddLight("DirectionLight", {0, 1, 0}, RotationX(-kPi / 6)); // 60 degrees off the front's normal
    // This light comes from behind the cube and the next from straight above, so neither adds
    // anything to the face in view.
    AddLight("DirectionLight", {1, 1, 1}, kAhead);
    AddLight("DirectionLight", {1, 1, 1});
    AddLight("DirectionLight", {0, 0, 0.75f}, RotationX(-kPi / 2));
    AddLight("DirectionLight", {1, 0, 0}, RotationX(-kPi / 2)); // one too many
    g_SceneManager.Start();
    EXPECT_TRUE(PixelIs(DrawScene(), 400, 300, 0xFFFFFF));

    AddGFX(cube, "DynamicLghting");
    // Red is the ambient 0.25, green is 1 times the cosine of 60 degrees, and blue is 0.75 met
    // head on: 0x40, 0x80 and 0xBF. The fifth direction light would have filled the red.
    EXPECT_TRUE(PixelIs(DrawScene(), 400, 300, 0x4080BF, 2));
    cube.Alpha = 0.5f;
    // Half of the shaded colour over black. A second drawing by the node itself would make it
    // brighter.
    EXPECT_TRUE(PixelIs(DrawScene(0xFF000000), 400, 300, 0x204060, 2)) << "drawn once";
    // Without the effect the model draws itself again, unlit: white at half alpha.
    cube.GFX.clear();
    EXPECT_TRUE(PixelIs(DrawScene(0xFF000000), 400, 300, 0x808080, 2));
}

TEST_F(Lights, FourBonesMoveAndTurnAModelByTheirWeights)
{
    // Every bone turns the cube's top to the front; their shifts average to 2 units right.
    TMeshBuilder cube;
    for (int bone = 0; bone < 4; ++bone)
        cube.AddBone("bone", -1, {});
    cube.Add(Box({1, 1, 1}).Skinned([](Vec3) {
        // Bone and weight. The weights sum to 10 and bone n shifts by 2n, so the mean is (4*0 +
        // 3*2 + 2*4 + 1*6) / 10 = 2, which brings the model from x -2 to the middle of the view.
        return std::vector<TInfluence>{{0, 4}, {1, 3}, {2, 2}, {3, 1}};
    }),
             -1);
    const auto move = [](int bone, float) {
        return WithTranslation(RotationX(-kPi / 2), {2 * float(bone), 0, 0});
    };
    CreateFolders("Data\\Meshes\\");
    ASSERT_TRUE(WriteFileBytes("skinned.emd", cube.Encode()));
    ASSERT_TRUE(WriteFileBytes("Data/Meshes/turned.esa", cube.EncodeBoneClip(100, 100, move)));
    ASSERT_TRUE(
        WriteAnimGraph("Data/Meshes/turned.eap", {.nodes = {{"pose", 0}}, .sequences = {{"turned.esa"}}}));

    TNode_Model& model = AddCube({-2, 0, 10}, 1);
    model.SetMesh("skinned.emd", "");
    model.SetGraph("turned.eap");
    AddLight("AmbientLight", {});
    // Green shines from the camera's side and red from above. The face in view was the cube's top,
    // so it is green if the bones turn its normal and red if they do not.
    AddLight("DirectionLight", {0, 1, 0}, RotationX(-kPi / 2));
    AddLight("DirectionLight", {1, 0, 0});
    g_SceneManager.Start();
    for (const uint32_t color : {0xFFFFFF, 0x00FF00}) {
        const TImage frame = DrawScene();
        // The cube's front is about 104 pixels wide around x 400. These two points lie 45 to
        // either side, close to its edges, so a wrong weight uncovers one of them.
        EXPECT_TRUE(PixelIs(frame, 355, 300, color));
        EXPECT_TRUE(PixelIs(frame, 445, 300, color));
        // Added after the first pass, so white is checked without lighting and green with it.
        AddGFX(model, "DynamicLghting");
    }
}

TEST_F(Lights, AMirroredModelKeepsItsShading)
{
    TNode_Model& cube = AddCube({0, 1, 5}, 1);
    cube.Mat_Rotate = RotationY(0.7f);
    cube.RefreshPlacement();
    AddGFX(cube, "DynamicLghting");
    AddLight("AmbientLight", {0.2f, 0.1f, 0});
    AddLight("DirectionLight", {0, 0.8f, 0.8f}, RotationX(-1) * RotationY(0.4f));
    g_SceneManager.Start();
    const TImage direct = DrawScene();

    const TImage mirrored = DrawFrame([&] {
        const TMatrixScope matrices;
        // Flipping y in the view reverses the winding of the triangles, which is why the cull mode
        // is swapped for this drawing.
        g_RenderDevice.SetViewMatrix(ScalingMatrix({1, -1, 1}) * g_RenderDevice.GetViewMatrix());
        const TStateScope states({{D3DRS_CULLMODE, D3DCULL_CW}});
        g_EffectManager.SetNoCullInPasses(1);
        RenderNodeNow(cube, true);
        // The matrices and render states are put back by their scopes, but this setting has to be
        // reset by hand.
        g_EffectManager.SetNoCullInPasses(0);
    });
    // Two sides and the underside, visible because the cube hangs above the eye. Each point is
    // compared with the one at the same distance from the opposite edge of the frame.
    for (const Vec2 face : {Vec2{340, 130}, {460, 130}, {400, 215}}) {
        const uint32_t color = PixelAt(direct, int(face.x), int(face.y));
        // A sample of the background would match its mirror image without proving anything.
        EXPECT_NE(color, 0x0000FFu);
        EXPECT_TRUE(PixelIs(mirrored, int(face.x), kHeight - int(face.y), color, 1));
    }
}

TEST_F(Lights, MarkersShowOnlyInTheEditor)
{
    AddLight("PointLight", {1, 1, 1}).SetPosition({0, 0, 5});
    Advance(0.1f);
    // Blue is the cleared background, so any other colour here is the marker.
    EXPECT_FALSE(PixelIs(DrawScene(), 400, 280, 0x0000FF));
    g_SceneManager.ShowMarkers = false;
    EXPECT_TRUE(PixelIs(DrawScene(), 400, 280, 0x0000FF));
    g_SceneManager.ShowMarkers = true;
    g_SceneManager.Start();
    EXPECT_TRUE(PixelIs(DrawScene(), 400, 280, 0x0000FF));
}

TEST_F(Lights, AFlareFacesTheCameraAndDimsWhenHalfHidden)
{
    TNode& light = Load("PointLight", "lamp", At({0, 0, 60}));
    AddGFX(light, "PtL Flare", Val("TexName", "white.tga") + Val("Size", 6));
    g_SceneManager.Start();
    PlaceCamera({30, 20, 60}, light.Position());
    // Seen from 36 units away, a flare of size 6 is about 164 by 153 pixels. This point is near
    // its corner and is covered only if the flare squarely faces the camera.
    EXPECT_TRUE(PixelIs(DrawScene(0xFF000000), 475, 370, 0xFFFFFF)) << "in full before anything is counted";

    PlaceCamera({}, light.Position());
    AddWall(5);
    // A blend that would erase everything is left behind on purpose; the flare has to set its own.
    g_RenderDevice.SetBlend(D3DBLEND_ZERO, D3DBLEND_ZERO);
    const TImage halfHidden = DrawSettled();
    SaveScreenshot(halfHidden, "flare_half_hidden");
    // The point is in the open left half, yet it is dimmed, since the visible share dims the flare
    // as a whole.
    EXPECT_TRUE(PixelIs(halfHidden, 370, 300, 0x808080, 16));
    ResetDevice();
    // After a device reset the occlusion has to be counted afresh, with the same result.
    EXPECT_TRUE(PixelIs(DrawSettled(), 370, 300, 0x808080, 16));
    // All four channel bits, 1 + 2 + 4 + 8, must be on again after drawing.
    EXPECT_EQ(g_RenderDevice.GetRenderState(D3DRS_COLORWRITEENABLE), 15u);
}

TEST_F(Lights, SurviveSavingAndCopying)
{
    // An ambient light yields no copy, so it is left out of the loop below and only goes through
    // the saving.
    EXPECT_FALSE(CloneNode(AddLight("AmbientLight", {0.5f, 0.25f, 0.125f})));
    TNode_Light& direction = AddLight("DirectionLight", {0.125f, 0.25f, 0.5f}, RotationZ(kPi / 2));
    TNode_Light& point = AddLight("PointLight", {0.25f, 0.5f, 0.75f});
    point.Radius = 7;
    AddGFX(point, "PtL Flare", Val("TexName", "white.tga") + Val("Size", 6));
    TNode& cube = AddCube({}, 1);
    AddGFX(cube, "DynamicLghting");
    TNode_Sun& sun = Load<TNode_Sun>("Sun", "sun", Val("G", 0.75));
    sun.Mat_Rotate = kAhead;
    sun.sun_color = {0.5f, 0.25f, 0.125f, 1};
    sun.sun_pow = 0.5f, sun.Sun_SizeMin = 0.25f, sun.Sun_SizeMax = 2;
    // Each original is deleted after its copy is added, so everything read after loading has
    // passed through both the copy and the file.
    for (TNode* original : std::initializer_list<TNode*>{&direction, &point, &cube, &sun}) {
        g_SceneManager.AddNode(CloneNode(*original));
        g_SceneManager.DeleteNode(*original);
    }
    DrawScene();
    SaveAndLoadAgain();

    const TSceneLights lights = CollectSceneLights();
    EXPECT_EQ(lights.ambient, (Vec3{0.5f, 0.25f, 0.125f}));
    EXPECT_EQ(lights.directionCount, 1u);
    EXPECT_EQ(lights.colors[0], (Vec4{0.125f, 0.25f, 0.5f, 0}));
    // A direction says where the light travels: unturned it goes down, and a quarter turn about z
    // makes that +x.
    EXPECT_TRUE(Near(lights.directions[0].xyz(), {1, 0, 0}));
    const auto& lamp = dynamic_cast<TNode_Light&>(*FindNodeByName("PointLight"));
    EXPECT_EQ(ToVec4(lamp.Color(), lamp.Radius), (Vec4{0.25f, 0.5f, 0.75f, 7}));
    const auto& flare = dynamic_cast<TNode_GFX_PL_Flare&>(*lamp.GFX.at(0));
    EXPECT_EQ(flare.TexName(), "white.tga");
    EXPECT_EQ(flare.Size, 6);
    EXPECT_TRUE(FindNodeByName("cube")->DrawnByGFX);
    const auto& loaded = dynamic_cast<TNode_Sun&>(*FindNodeByName("sun"));
    EXPECT_TRUE(Near(loaded.Mat_Rotate, kAhead));
    EXPECT_EQ(loaded.sun_color, (Vec4{0.5f, 0.25f, 0.125f, 1}));
    EXPECT_EQ((Vec4{loaded.sun_pow, loaded.Sun_SizeMin, loaded.Sun_SizeMax, loaded.G}),
              (Vec4{0.5f, 0.25f, 2, 0.75f}));
}

TEST_F(Lights, PanelsEditThem)
{
    TGuiDriver gui([] { PanelFrame(); });
    const auto slide = [&](const std::string& slider) {
        // A click at 0.15 of the slider's width sets the value, and the frames run for the click
        // carry it to the node.
        gui.Click(gui.PointOf(slider, 0.15f, 0.5f));
        return float(g_GUIManager.GetScrollPosByName(slider));
    };
    const auto inspect = [](const std::string& dialog) {
        SaveScreenshot(DrawPanel(), dialog);
        EXPECT_TRUE(g_GUIManager.IsVisibleByName(dialog)) << dialog;
        EXPECT_EQ(UntidyWidgets(dialog), std::vector<std::string>());
    };
    for (const auto& [type, prefix] :
         {std::pair("AmbientLight", "IDAL_"), {"DirectionLight", "IDDL_"}, {"PointLight", "IDPL_"}}) {
        TNode_Light& light = AddLight(type, {1, 1, 1});
        OpenPanel(light);
        // The height grows by 1.2 with each light, which keeps their markers apart in the
        // screenshots.
        Gizmo().Position = {-1, float(g_SceneManager.CountNodes()) * 1.2f - 2.4f, 8};
        Gizmo().Rotation = RotationZ(1);
        EXPECT_LT(slide(std::string(prefix) + "G"), 20);
        EXPECT_TRUE(Near(light.Color(), {1, 0.15f, 1}, 0.05f)) << type;
        EXPECT_EQ(light.Position(), Gizmo().Position);
        // The manipulator moves all three kinds, but only the direction light takes its rotation.
        EXPECT_EQ(light.Mat_Rotate == RotationZ(1), light.Name == "DirectionLight");
        inspect("IDD_" + light.Name);
    }
    auto& point = dynamic_cast<TNode_Light&>(*FindNodeByName("PointLight"));
    // The point light was the last one opened in the loop, so its panel is still the one in use.
    const float radiusSteps = slide("IDPL_Radius");
    EXPECT_EQ(point.Radius, radiusSteps * 0.5f);
    EXPECT_LT(point.Radius, 10);

    auto& flare = AddGFX<TNode_GFX_PL_Flare>(point, "PtL Flare");
    OpenPanel(flare);
    const float sizeSteps = slide("IDPLF_Size");
    EXPECT_FLOAT_EQ(flare.Size, sizeSteps * 0.15f);
    EXPECT_LT(flare.Size, 3);
    inspect("IDD_PL_Flare");
    OpenPanel(Add("Sun"));
    inspect("IDD_Sun");
    OpenPanel(AddGFX(Add("Model"), "DynamicLghting"));
    inspect("IDD_PPLight");
}

TEST_F(Sun, GrowsTowardsTheLineOfSightAndIsGoneBeyondTheCutOff)
{
    g_SceneManager.Start();
    // Each sun is deleted after it is measured, so that the next reading holds the light of one
    // sun only.
    const auto glowAt = [](float degrees) {
        const TNode& sun = AddSun(degrees);
        const float glow = Glow(DrawSettled());
        g_SceneManager.DeleteNode(sun);
        return glow;
    };
    EXPECT_GT(glowAt(0), 1.5f * glowAt(12));
    EXPECT_GT(glowAt(12), glowAt(34));
    // The view ends about 22 degrees from its middle, so at 34 the sun itself is outside and what
    // is left comes from its flares.
    EXPECT_GT(glowAt(34), 0) << "a flare is still on the screen";
    EXPECT_EQ(glowAt(36), 0);
    EXPECT_EQ(glowAt(180), 0);
}

TEST_F(Sun, AddsItsLightWhateverBlendingWasLeft)
{
    // Up by 0.12 and left by 0.2 radians, which puts the sun in the upper left quarter of the
    // frame.
    AddSun(11).Mat_Rotate = kAhead * RotationX(-0.12f) * RotationY(-0.2f);
    g_SceneManager.Start();
    g_RenderDevice.SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
    const TImage frame = DrawScene(0xFF40608C);
    SaveScreenshot(frame, "sun");
    EXPECT_GT(MeanColor(frame, 175, 170, 10, 10).x, 0.95f);
    // Added light can only raise the background's blue of 0x8C. With the blending set above, some
    // pixels could become darker.
    for (int y = 0; y < kHeight; y += 4)
        for (int x = 0; x < kWidth; x += 4)
            ASSERT_GE(PixelAt(frame, x, y) & 0xFF, 0x8Cu) << x << ", " << y;
}

TEST_F(Sun, HalfHiddenItGivesHalfItsLight)
{
    TNode_Sun& sun = AddSun(0);
    g_SceneManager.Start();
    const float full = Glow(DrawSettled());
    sun.sun_pow = 0.5f;
    EXPECT_LT(Glow(DrawSettled()), 0.55f * full);

    sun.sun_pow = 1;
    TNode& wall = AddWall(100);
    // The black wall gives no red of its own, so the ratio is the share of the sun's light that
    // remains.
    EXPECT_NEAR(Glow(DrawSettled()) / full, 0.5f, 0.07f);
    // Centred at x 0 with its front still at 100, the wall now covers the sun completely.
    wall.SetPosition({0, 0, 120});
    wall.RefreshPlacement();
    EXPECT_EQ(Glow(DrawSettled()), 0);
}

TEST_F(Sun, CommandsChangeItOverTimeUntilPlayStops)
{
    TNode_Sun& sun = AddSun(0);
    sun.sun_color = {0, 1, 0.5f, 1};
    g_SceneManager.Start();
    Send("sun", "setPower", {"0.5", "2"});
    Send("sun", "SETCOLOR", {"255", "0", "0", "4"});
    // Without a time this command must be ignored; otherwise it would break off the change that is
    // running.
    Send("sun", "setColor", {"0", "0", "0"});
    Advance(1);
    EXPECT_NEAR(sun.sun_pow, 0.75f, 1e-4f);
    // One of 4 seconds is a quarter of the way from {0, 1, 0.5} to pure red.
    EXPECT_TRUE(Near(sun.sun_color.xyz(), {0.25f, 0.75f, 0.375f}));
    g_SceneManager.Stop();
    EXPECT_EQ(sun.sun_pow, 1);
    EXPECT_EQ(sun.sun_color, (Vec4{0, 1, 0.5f, 1}));
}
