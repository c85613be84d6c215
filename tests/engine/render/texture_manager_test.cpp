/*
 * Loads textures from small files written by the tests and checks what the texture manager makes
 * of them. The tests look at entry indices to see which loads share an entry, at surface formats,
 * at log text, and at the colour a full-screen quad shows. Release() empties an entry, but its
 * index can come back into use, so references and names have to stay matched; several tests turn
 * on that. Others cover frame lists, which move on through Animate(), render targets across a
 * reset, and saving a cube.
 */
#include "engine/base/text.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "tests/support/windows/device_test.h"
#include "tests/support/windows/pixels.h"

namespace {

class TextureManager : public TDeviceTest {
protected:
    // A failed ASSERT leaves only this helper; the test goes on and fails at its next check.
    static void WriteText(const char* file, std::string_view text)
    {
        ASSERT_TRUE(WriteFileBytes(file, AsBytes(text)));
    }

    /// White when nothing is bound.
    uint32_t ShownColor(const TResourceRef& texture)
    {
        // Passing quad_ again reuses its slot, so repeated calls in one test do not pile up
        // buffers.
        g_VertexPool.CreateVertexBuffer(quad_, g_LayoutScreen, 4);
        const TImage frame = DrawFrame([&] {
            g_TextureManager.SetTexture(0, texture);
            g_VertexPool.DrawQuad(quad_, {});
        });
        return PixelAt(frame, 400, 300);
    }

    // Gives D3DFMT_UNKNOWN when the texture has no surface, because the description starts out
    // zeroed.
    static D3DFORMAT FormatOf(const TResourceRef& texture)
    {
        D3DSURFACE_DESC description{};
        if (const auto surface = g_TextureManager.GetSurface(texture))
            surface->GetDesc(&description);
        return description.Format;
    }

private:
    int quad_ = -1;
};

TEST_F(TextureManager, CompressesAllButTgaAndSharesByExactName)
{
    WriteSolidTga("red.tga", 0xFFFF0000);
    ASSERT_TRUE(WriteFileBytes("green.png", EncodePng(TImage(16, 16, {0, 1, 0, 1}))));
    const TResourceRef red = g_TextureManager.Load("red.tga", ""),
                       green = g_TextureManager.Load("green.png", "");
    EXPECT_EQ(FormatOf(red), D3DFMT_A8R8G8B8);
    EXPECT_EQ(FormatOf(green), D3DFMT_DXT4);
    EXPECT_EQ(ShownColor(green), 0x00FF00u);

    EXPECT_EQ(g_TextureManager.Load("red.tga", "").index, red.index);
    // With false as the last argument the load does not share, so it gets an entry of its own even
    // though the file is already loaded.
    EXPECT_NE(g_TextureManager.Load("red.tga", "", false).index, red.index);
    // Names are compared with their letter case, although both names mean the same file on
    // Windows.
    EXPECT_NE(g_TextureManager.Load("RED.tga", "").index, red.index);

    g_TextureManager.Release(red);
    // The texture is gone, but the entry keeps its name. The next load therefore fills the same
    // entry again, and the old reference shows red once more.
    EXPECT_EQ(ShownColor(red), 0xFFFFFFu);
    EXPECT_EQ(g_TextureManager.Load("red.tga", "").index, red.index);
    EXPECT_EQ(ShownColor(red), 0xFF0000u);
}

TEST_F(TextureManager, GivesAReleasedUnsharedEntryOutAgain)
{
    WriteSolidTga("red.tga", 0xFFFF0000);
    WriteSolidTga("blue.tga", 0xFF0000FF);
    const TResourceRef own = g_TextureManager.Load("red.tga", "", false);
    g_TextureManager.Release(own);
    const TResourceRef next = g_TextureManager.Load("blue.tga", "", false);
    // Nobody else can know an unshared entry, so after its release it is free for any file.
    EXPECT_EQ(next.index, own.index);
    EXPECT_EQ(ShownColor(next), 0x0000FFu);
    // The entry now holds blue.tga. Had it kept its former name, this shared load would find it
    // and show the wrong picture.
    EXPECT_NE(g_TextureManager.Load("red.tga", "").index, own.index);

    // One that a shared load found keeps its name for the sharer.
    WriteSolidTga("green.tga", 0xFF00FF00);
    const TResourceRef lent = g_TextureManager.Load("green.tga", "", false);
    EXPECT_EQ(g_TextureManager.Load("green.tga", "").index, lent.index);
    g_TextureManager.Release(lent);
    // The sharer still holds this index. If the entry were given to another file, its reference
    // would silently show that file.
    EXPECT_EQ(g_TextureManager.Load("green.tga", "").index, lent.index);
    EXPECT_EQ(ShownColor(lent), 0x00FF00u);
}

TEST_F(TextureManager, SmallerLevelsAverageTheTexels)
{
    // One texel wide stripes in red and blue. On a screen 800 pixels wide, 2048 texels are about
    // 2.6 to a pixel, so a smaller level is used. Averaging gives about 128 in both channels;
    // picking single texels would give 255 in one and 0 in the other.
    const TImage stripes = TImage::Paint(2048, 8, [](float u, float) {
        return int(u * 2048) % 2 == 0 ? Vec4{1, 0, 0, 1} : Vec4{0, 0, 1, 1};
    });
    for (const char* name : {"stripes.tga", "stripes.png"}) {
        ASSERT_TRUE(
            WriteFileBytes(name, ExtensionOf(name) == "tga" ? EncodeTga(stripes) : EncodePng(stripes)));
        const uint32_t color = ShownColor(g_TextureManager.Load(name, ""));
        // PixelAt() returns no alpha, so the shift leaves just the red channel.
        EXPECT_NEAR(color >> 16, 128, 8) << name;
        EXPECT_NEAR(color & 0xFF, 128, 8) << name;
    }
}

TEST_F(TextureManager, AFailedLoadKeepsItsEntryAndLogsOneLine)
{
    // The %s shows that the file name is logged as text and not used as a format string.
    WriteText("broken%s.jpg", "no image");
    const TLogWatch log;
    for (const char* name : {"broken%s.jpg", "missing.tga", "missing.ifl"}) {
        const TResourceRef texture = g_TextureManager.Load(name, "");
        EXPECT_GE(texture.index, 0);
        EXPECT_FALSE(g_TextureManager.IsLoaded(texture));
    }
    // The name "none" asks for no texture: no entry and no log line.
    EXPECT_EQ(g_TextureManager.Load("none", "").index, -1);
    g_TextureManager.UsePack = true;
    // With the pack in use, a name it lacks gives no entry and logs nothing either.
    EXPECT_EQ(g_TextureManager.Load("unpacked.tga", "").index, -1);
    // The manager is global, so the flag must not stay set for later tests.
    g_TextureManager.UsePack = false;
    EXPECT_EQ(log.Text(), "Texture broken%s.jpg not loaded\r\nTexture missing.tga not loaded\r\n"
                          "Texture missing.ifl not loaded\r\n");
}

TEST_F(TextureManager, PlaysFrameListsInALoop)
{
    WriteSolidTga("frame0.tga", 0xFFFF0000);
    WriteSolidTga("frame1.tga", 0xFF00FF00);
    // The second line names the list itself and must be skipped with its time, or loading would
    // never end. That leaves 0.5 + 1 = 1.5 seconds for one round.
    WriteText("loop.IFL", "frame0.tga 0.5\r\nloop.IFL 1\r\nframe1.tga 1\r\n");
    WriteText("still.ifl", "frame0.tga 0\r\n");
    const TResourceRef loop = g_TextureManager.Load("loop.IFL", ""),
                       still = g_TextureManager.Load("still.ifl", "");
    // The steps add up. At 0.25 the first frame shows, at 0.5 the second begins, and at 1.5 the
    // list starts over. The last step is a million rounds plus 1 second, which lands in the second
    // frame and shows that a long step is handled too.
    for (const auto& [step, color] :
         {std::pair(0.25f, 0xFF0000u), {0.25f, 0x00FF00u}, {1, 0xFF0000u}, {1.5e6f + 1, 0x00FF00u}}) {
        g_TextureManager.Animate(step);
        EXPECT_EQ(ShownColor(loop), color) << step;
    }
    // A list whose only frame lasts no time has nothing to play, so nothing is bound and the quad
    // stays white.
    EXPECT_EQ(ShownColor(still), 0xFFFFFFu);
}

TEST_F(TextureManager, ReusesDepthSurfacesAndForgetsReleasedTargets)
{
    const auto depth = [](int size) {
        return g_TextureManager.CreateRenderTarget(size, size, TextureKind::DepthSurface, D3DFMT_D24S8, true);
    };
    const TResourceRef first = depth(1500);
    // A request that fits into an existing depth surface gets that one; 1400 fits into 1500, while
    // 1600 needs a new surface.
    EXPECT_EQ(depth(1400).index, first.index);
    const TResourceRef larger = depth(1600);
    EXPECT_NE(larger.index, first.index);

    g_TextureManager.Release(larger);
    // The reset makes the manager create its targets again. The released one must not come back
    // with them.
    ResetDevice();
    EXPECT_TRUE(g_TextureManager.IsLoaded(first));
    EXPECT_FALSE(g_TextureManager.IsLoaded(larger));
}

TEST_F(TextureManager, ASavedCubeLoadsAgainFaceByFace)
{
    // Six different colours reveal swapped faces, and the half transparent last one reveals a lost
    // alpha channel.
    constexpr D3DCOLOR kFaces[] = {0xFFFF0000, 0xFF00FF00, 0xFF0000FF, 0xFFFFFF00, 0xFF00FFFF, 0x80FF00FF};
    const TResourceRef cube = g_TextureManager.CreateRenderTarget(32, 32, TextureKind::CubeRenderTarget);
    const TResourceRef depth = g_TextureManager.CreateRenderTarget(32, 32, TextureKind::DepthSurface);
    for (int face = 0; face < 6; ++face) {
        // Restores the previous target after each face, so the cube is no longer bound when it is
        // saved.
        const TRenderTargetScope savedTarget;
        ASSERT_TRUE(g_TextureManager.SetRenderTarget(cube, depth, face));
        g_RenderDevice.Clear(D3DCLEAR_TARGET, kFaces[face]);
    }
    ASSERT_TRUE(g_TextureManager.SaveToFile("saved.dds", cube));

    const TResourceRef loaded = g_TextureManager.Load("saved.dds", "");
    for (int face = 0; face < 6; ++face) {
        const auto surface = g_TextureManager.GetSurface(loaded, face);
        D3DLOCKED_RECT rect;
        ASSERT_TRUE(surface && SUCCEEDED(surface->LockRect(&rect, nullptr, D3DLOCK_READONLY)));
        // Index 31 is the last texel of the first row, which needs no row pitch. Reading it as
        // D3DCOLOR relies on 32 bits per texel, and the exact match on the file being stored
        // without loss.
        EXPECT_EQ(static_cast<D3DCOLOR*>(rect.pBits)[31], kFaces[face]);
        surface->UnlockRect();
    }
}

} // namespace
