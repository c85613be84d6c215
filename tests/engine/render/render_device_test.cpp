/*
 * Exercises the render device on a real Direct3D 9 device together with the texture manager and
 * the vertex pool. Most tests draw a frame with DrawFrame(), which hands back the picture, and
 * check single pixels or counts in it. The others look at settings, states and matrices directly.
 * Changed video settings reach the device through ResetDevice(). The device and its managers are
 * global, so tests that change settings put them back, and the scope objects undo their own
 * changes when they go out of scope.
 */
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "tests/support/near.h"
#include "tests/support/windows/device_test.h"
#include "tests/support/windows/pixels.h"

#include <d3dx9mesh.h>

namespace {

using RenderDevice = TDeviceTest;

// The resources are created once and used on both sides of the loss through the same references,
// so the managers have to bring them back under the old numbers.
TEST_F(RenderDevice, TexturesTargetsAndQueriesWorkBeforeAndAfterARealLoss)
{
    WriteSolidTga("orange.tga", 0xFFFF8000);
    const TResourceRef orange = g_TextureManager.Load("orange.tga", "");
    const TResourceRef target = g_TextureManager.CreateRenderTarget(64, 64, TextureKind::RenderTarget);
    const TResourceRef depth = g_TextureManager.CreateRenderTarget(64, 64, TextureKind::DepthSurface);
    const TResourceRef cube = g_TextureManager.CreateRenderTarget(16, 16, TextureKind::Cube);
    const int query = g_RenderDevice.CreateOcclusionQuery();
    int quad = -1;
    g_VertexPool.CreateVertexBuffer(quad, g_LayoutScreen, 4);

    const auto drawAndCheck = [&](const char* picture) {
        // Expected on both runs: before the loss the query has not been issued yet, and after it
        // the 30000 pixels of the first run must not linger.
        EXPECT_EQ(g_RenderDevice.GetQueryResult(query), 0u);
        {
            // Scopes close in reverse order, so the scene ends before the old target is set again.
            const TRenderTargetScope savedTarget;
            const TSceneScope scene;
            ASSERT_TRUE(g_TextureManager.SetRenderTarget(target, depth));
            g_RenderDevice.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, 0xFF00FF00);
            g_TextureManager.SetTexture(0, orange);
            // Covers the left half of the target with orange and leaves the right half in the
            // green of the clear.
            g_VertexPool.DrawQuad(quad, {.size = {0.5f, 1}});
        }
        const TImage frame = DrawFrame([&] {
            g_TextureManager.SetTexture(0, target);
            g_VertexPool.DrawQuad(quad, {.size = {0.5f, 0.5f}, .z = 0.5f});
            // Behind the first quad for its left half.
            g_TextureManager.SetTexture(0, orange);
            g_RenderDevice.BeginQuery(query);
            // Spans x from 200 to 600 and y from 0 to 150 on the 800 x 600 screen. The first quad
            // hides it up to x = 400, which leaves 200 * 150 visible pixels for the query.
            g_VertexPool.DrawQuad(quad, {.position = {0.25f, 0}, .size = {0.5f, 0.25f}});
            g_RenderDevice.EndQuery(query);
        });
        SaveScreenshot(frame, picture);
        EXPECT_TRUE(PixelIs(frame, 100, 200, 0xFF8000));
        EXPECT_TRUE(PixelIs(frame, 300, 100, 0x00FF00));
        EXPECT_TRUE(PixelIs(frame, 500, 100, 0xFF8000));
        EXPECT_TRUE(PixelIs(frame, 500, 400, kClearColor));
        EXPECT_EQ(g_RenderDevice.GetQueryResult(query), 200u * 150);
        EXPECT_TRUE(g_TextureManager.IsLoaded(cube));
    };
    drawAndCheck("targets_before_loss");
    // Kept only for comparison: the same pointer after the loss shows that a texture from a file
    // survives without being loaded again.
    const IDirect3DBaseTexture9* fileTexture = g_TextureManager.Entries()[orange.index].texture.Get();
    LoseAndResetDevice();
    drawAndCheck("targets_after_loss");
    EXPECT_EQ(g_TextureManager.Entries()[orange.index].texture.Get(), fileTexture);
}

TEST_F(RenderDevice, CopiesAMultisampledBackBuffer)
{
    const TResourceRef copy = g_TextureManager.CreateRenderTarget(1024, 1024, TextureKind::RenderTarget);
    int quad = -1;
    g_VertexPool.CreateVertexBuffer(quad, g_LayoutScreen, 4);
    // Ends with 0 samples, so the device is left without multisampling.
    for (const int samples : {4, 0}) {
        g_RenderDevice.SetDisplayMode(kWidth, kHeight, 32, samples);
        // The new sample count takes effect only with this reset.
        ResetDevice();
        EXPECT_EQ(g_RenderDevice.PresentParameters().MultiSampleType, D3DMULTISAMPLE_TYPE(samples));
        RunFrame([&] {
            g_VertexPool.DrawQuad(quad, {.size = {0.5f, 0.5f}, .color = 0xFFFF0000});
            g_TextureManager.CopyBackBuffer(copy);
        });
        const TImage picture = ReadTarget(copy);
        // The copy stretches 800 x 600 to 1024 x 1024, so the edge of the quad at half the screen
        // falls on 512. The points 500 and 524 lie 12 texels on either side of it. Unstretched,
        // the quad would end at 400 and 300, and the first check would fail.
        EXPECT_TRUE(PixelIs(picture, 500, 500, 0xFF0000)) << samples;
        EXPECT_TRUE(PixelIs(picture, 524, 524, kClearColor)) << samples;
    }
}

TEST_F(RenderDevice, FallsBackToSafeModeWithoutChangingTheSettings)
{
    const TVideoSettings good = g_RenderDevice.Settings;
    const TLogWatch log;
    // No device can be created with this width, which forces the fallback to 640 x 480 in 16 bits.
    g_RenderDevice.Settings.mode.width = 801;
    ResetDevice();
    EXPECT_EQ(log.Text(), "Cant create HAL D3D_Device, try use safe mode.\r\n");
    EXPECT_EQ(g_RenderDevice.PresentParameters().BackBufferWidth, 640u);
    EXPECT_EQ(g_RenderDevice.DisplayFormat(), D3DFMT_R5G6B5);
    // The failed width stays in the settings: the fallback affects the device, not what was asked
    // for.
    EXPECT_EQ(g_RenderDevice.Settings.mode.width, 801);
    g_RenderDevice.Settings = good;
    // Brings back the normal device, which the fallback replaced.
    ResetDevice();
}

TEST_F(RenderDevice, AMissingVideoIniIsWrittenWithTheDefaults)
{
    const TVideoSettings before = g_RenderDevice.Settings;
    std::remove("video.ini");
    g_RenderDevice.SetDisplayMode(640, 480, 16, 0);
    g_RenderDevice.ReadVideoIni();
    // Overwrites the settings again, so that the 800 x 600 checked below can only come from the
    // file that the first read wrote.
    g_RenderDevice.SetDisplayMode(640, 480, 16, 0);
    g_RenderDevice.ReadVideoIni();
    EXPECT_EQ(g_RenderDevice.Settings.mode, (TDisplayMode{800, 600, kFormatX8R8G8B8}));
    // The settings alone need restoring, since the test does not reset the device.
    g_RenderDevice.Settings = before;
}

TEST_F(RenderDevice, ScopesRestoreMatricesFrustumAndStates)
{
    const TBoxCorners ahead = TBoundBox::Between({-1, -1, 9}, {1, 1, 11}).Corners();
    {
        const TMatrixScope matrices;
        TStateScope states({{D3DRS_ALPHAREF, 1}});
        // Sets the same state a hundred times. The scope has to remember the value from before the
        // first change, 48, and not the one before the last.
        for (DWORD value = 0; value < 100; ++value)
            states.Set(D3DRS_ALPHAREF, value);
        states.Set(D3DRS_CULLMODE, D3DCULL_NONE);
        // Puts the eye at z = 5 looking towards the origin, so the box between z = 9 and 11 is
        // behind it. The frustum must follow the new view at once.
        LookAt({0, 0, 5}, {0, 0, 0});
        EXPECT_FALSE(g_RenderDevice.IsBoxVisible(ahead));
        EXPECT_TRUE(Near(g_RenderDevice.GetInverseViewMatrix().Translation(), {0, 0, 5}));
    }
    // Only true if the frustum was restored along with the matrices.
    EXPECT_TRUE(g_RenderDevice.IsBoxVisible(ahead));
    EXPECT_EQ(g_RenderDevice.GetRenderState(D3DRS_ALPHAREF), 48u);
    EXPECT_EQ(g_RenderDevice.GetRenderState(D3DRS_CULLMODE), DWORD(D3DCULL_CCW));
}

TEST_F(RenderDevice, AClipPlaneCutsFixedFunctionDrawingInWorldSpace)
{
    int slot = -1;
    g_VertexPool.UploadVertices(slot, g_LayoutLit,
                                std::array<TLitVertex, 3>{{{{-50, -50, 0}}, {{0, 50, 0}}, {{50, -50, 0}}}});
    // The camera sits at height 3 and looks level, so the world height 3 falls on the middle row,
    // 300.
    LookAt({0, 3, -10}, {0, 3, 0});
    const TImage frame = DrawFrame([&] {
        // Keeps points with y - 3 >= 0. If the plane were measured from the camera, the cut would
        // lie at height 6 and row 297 would stay empty.
        const TClipPlaneScope above({0, 1, 0, -3});
        g_VertexPool.SetStreamSource(0, slot);
        g_RenderDevice.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 1);
    });
    EXPECT_TRUE(PixelIs(frame, 400, 297, 0xFFFFFF));
    EXPECT_TRUE(PixelIs(frame, 400, 303, kClearColor));
}

TEST_F(RenderDevice, DrawsTheDebugShapes)
{
    // What the vertex format in force says a vertex holds, after each shape.
    std::vector<UINT> vertexSizes;
    // Has to run right after each shape, while the format that the shape set is still in force.
    const auto noteVertexSize = [&] {
        DWORD fvf = 0;
        g_RenderDevice.Device()->GetFVF(&fvf);
        vertexSizes.push_back(D3DXGetFVFVertexSize(fvf));
    };
    LookAt({0, 4, -12}, {0, 0, 0});
    const TImage frame = DrawFrame(
        [&] {
            g_RenderDevice.DrawDebugSphere({-3, 0, 0}, 1, 0xFFFF0000);
            noteVertexSize();
            g_RenderDevice.DrawDebugCone({3, 0, 0}, 80, 100, {}, 0xFF00FF00);
            noteVertexSize();
            g_RenderDevice.DrawDebugCircle({}, 1, CirclePlane::XZ, 0xFFFFFF00, 0xFF00FFFF, true);
            noteVertexSize();
            g_RenderDevice.DrawScreenRect({0.1f, 0.1f}, {0.2f, 0.1f}, 0xFFFFFFFF);
            noteVertexSize();
            g_RenderDevice.DrawScreenRotatedRect({0.5f, 0.8f}, {0.15f, 0.1f}, 90, 0xFFFF00FF);
            noteVertexSize();
        },
        0);
    // Position and colour; on the screen with rhw.
    EXPECT_EQ(vertexSizes, (std::vector<UINT>{16, 16, 16, 20, 20}));
    SaveScreenshot(frame, "debug_shapes");
    // The bounds are loose because the shapes are seen in perspective; they show where each shape
    // is and which colour dominates.
    EXPECT_GT(MeanColor(frame, 150, 250, 30, 100).x, 0.45f);
    EXPECT_GT(MeanColor(frame, 620, 318, 30, 8).y, 0.45f);
    EXPECT_TRUE(PixelIs(frame, 635, 250, 0));
    // Seen from above, the near half of the circle is the lower one.
    EXPECT_GT(MeanColor(frame, 390, 310, 20, 30).x, 0);
    // The far half has the second colour, cyan, which holds no red, so the red channel tells the
    // two halves apart.
    EXPECT_EQ(MeanColor(frame, 390, 260, 20, 30).x, 0);
    // Only the outline is drawn: 0.2 * 800 = 160 by 0.1 * 600 = 60 pixels. The tolerance allows
    // for corners counted twice or left out.
    EXPECT_NEAR(CountPixels(frame, 0xFFFFFF), 2 * (160 + 60), 6);
    // The turn happens in pixels and keeps the sides at 120 and 60, so 360 in all. Turned in
    // fractions of the screen they would become 80 and 90, a count of 340, outside the tolerance.
    EXPECT_NEAR(CountPixels(frame, 0xFF00FF), 2 * (120 + 60), 6);
}

} // namespace
