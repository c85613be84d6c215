/*
 * Checks the vertex layouts, the corner arithmetic of turned quads and the buffers of the vertex
 * pool. The first two are plain calculations and need no device; the rest runs on one. A pool slot
 * is an int owned by the caller: creation fills it in, and later calls with the same number
 * replace the buffer behind it.
 */
#include "engine/render/vertex_pool.h"
#include "tests/support/near.h"
#include "tests/support/windows/device_test.h"
#include "tests/support/windows/pixels.h"

#include <cstring>
#include <d3dx9mesh.h>

namespace {

using VertexPool = TDeviceTest;

TEST(VertexLayouts, CodeDeclarationAndStrideAgree)
{
    // Each layout states the same thing three times, as a format code, an element list and a
    // stride. D3DX derives the other two from the code, so a change to one that misses the rest
    // fails here.
    for (const TVertexLayout* layout : {&g_LayoutLit, &g_LayoutLit3Tex, &g_LayoutSkinned, &g_LayoutScreen}) {
        D3DVERTEXELEMENT9 fromCode[MAX_FVF_DECL_SIZE];
        ASSERT_EQ(D3DXDeclaratorFromFVF(layout->fvf, fromCode), D3D_OK);
        // Has to hold before the comparison below, which reads as many bytes as the layout's own
        // list has. The length leaves out the end marker.
        ASSERT_EQ(D3DXGetDeclLength(fromCode), layout->elements.size()) << layout->fvf;
        EXPECT_EQ(std::memcmp(fromCode, layout->elements.data(), layout->elements.size_bytes()), 0)
            << layout->fvf;
        EXPECT_EQ(D3DXGetFVFVertexSize(layout->fvf), UINT(layout->stride)) << layout->fvf;
    }
}

TEST(ScreenQuad, TurnsWithoutChangingItsShape)
{
    const TQuadStrip strip = RotatedQuadStrip({.position = {0.5f, 0.5f}}, 90, {10, 20, 800, 600});
    // The area is 800 x 600 at (10, 20), so its centre is (410, 320). Turned by 90 degrees the
    // quad reaches 300 to each side and 400 up and down: x from 110 to 710, y from -80 to 720.
    const Vec3 expected[] = {{110, -80}, {710, -80}, {110, 720}, {710, 720}};
    for (size_t i = 0; i < strip.size(); ++i)
        EXPECT_TRUE(Near({strip[i].position.x, strip[i].position.y}, expected[i], 0.01f)) << i;
    // The corner now at the upper left was the lower left one, so the turn is clockwise.
    EXPECT_EQ(strip[0].uv, (Vec2{0, 1}));
}

TEST_F(VertexPool, SlotsKeepTheirNumbersAndLayoutsAreShared)
{
    // Neither value names a slot: -1 is the usual start, and the other is a number far out of
    // range. Both must get a fresh slot.
    int slot = -1, stray = 1'000'000;
    ASSERT_TRUE(g_VertexPool.CreateVertexBuffer(slot, g_LayoutLit, 3));
    const int number = slot, layouts = g_VertexPool.LayoutCount();
    ASSERT_TRUE(g_VertexPool.CreateVertexBuffer(stray, g_LayoutLit, 3));
    ASSERT_TRUE(g_VertexPool.CreateVertexBuffer(slot, g_LayoutLit, 5));
    EXPECT_EQ(slot, number);
    EXPECT_EQ(stray, number + 1);
    EXPECT_EQ(g_VertexPool.LayoutCount(), layouts);
    EXPECT_EQ(g_VertexPool.LockVertexBuffer<TLitVertex>(slot).size(), 5u);

    // A vertex type that does not match the slot's layout is refused, as are six vertices for a
    // buffer of five.
    EXPECT_FALSE(g_VertexPool.LockVertexBuffer<TScreenVertex>(slot));
    EXPECT_FALSE(g_VertexPool.WriteVertices(slot, std::vector<TLitVertex>(6)));
    // With this count the size in bytes no longer fits into 32 bits, so it must be refused and not
    // wrap to a small buffer.
    EXPECT_FALSE(g_VertexPool.CreateVertexBuffer(stray, g_LayoutLit, INT32_MAX));
    g_VertexPool.ReleaseVertexBuffer(slot);
    EXPECT_FALSE(g_VertexPool.SetStreamSource(0, number));
}

TEST_F(VertexPool, DrawsCornerColoursAndBatchesLargerThanTheirBuffer)
{
    int slot = -1;
    // Room for three quads of six vertices. The eight quads below therefore have to go out in
    // portions of 3, 3 and 2.
    g_VertexPool.CreateVertexBuffer(slot, g_LayoutScreen, 3 * 6);
    const TImage frame = DrawFrame([&] {
        g_VertexPool.WriteQuadCorners(slot, {.size = {1, 0.5f}},
                                      {0xFFFF0000, 0xFF00FF00, 0xFF000000, 0xFFFFFFFF});
        g_VertexPool.DrawQuad(slot);
        // The batch ends with the lambda, still inside the frame, which is when its last two quads
        // must be drawn.
        TQuadBatch batch(slot);
        for (int i = 0; i < 8; ++i)
            batch.AddQuad(
                {.position = {float(i) / 8, 0.75f}, .size = {0.0625f, 0.125f}, .color = 0xFFFFFF00});
    });
    EXPECT_TRUE(PixelIs(frame, 1, 1, 0xFF0000));
    EXPECT_TRUE(PixelIs(frame, 798, 1, 0x00FF00));
    EXPECT_TRUE(PixelIs(frame, 1, 298, 0x000000));
    // Each quad is 0.0625 * 800 = 50 by 0.125 * 600 = 75 pixels. The colour blend above contains
    // no pure yellow, so the count is exact.
    EXPECT_EQ(CountPixels(frame, 0xFFFF00), 8 * 50 * 75);
}

} // namespace
