#include "shell/overlay.h"

#include "engine/base/log.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"

namespace {

/// In the order of kGlyphs.
constexpr const char* kGlyphNames[] = {"0", "1", "2",    "3",   "4", "5", "6", "7",
                                       "8", "9", "ddot", "dot", "A", "M", "P"};
static_assert(std::size(kGlyphNames) == kGlyphs.size());

constexpr char kLoaderFolder[] = "Data\\Notification\\";
constexpr Vec2 kCornerSize = {0.25f, 0.16666667f};

struct CornerPiece {
    TResourceRef texture;
    Vec2 position;
};

void BeginBlending()
{
    g_RenderDevice.SetRenderState(D3DRS_ZENABLE, FALSE);
    g_RenderDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    g_RenderDevice.SetRenderState(D3DRS_ALPHAREF, 1);
    g_RenderDevice.SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);
}

/// Back to what the scene's nodes expect to find.
void EndBlending()
{
    g_RenderDevice.SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    g_RenderDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    g_RenderDevice.SetRenderState(D3DRS_ZENABLE, TRUE);
}

} // namespace

void TOverlay::DrawLoadingScreen()
{
    g_TextLog.Write("Load Not_table_alpha texture complete");
    g_VertexPool.CreateVertexBuffer(quadSlot_, g_LayoutScreen, 4);

    const auto load = [](const char* name) { return g_TextureManager.Load(name, kLoaderFolder); };
    const TResourceRef picture = load("Loader.jpg");
    const CornerPiece corners[] = {
        {load("loader_ld.tga"), {0, 0.8333333f}},
        {load("loader_lu.tga"), {0, 0}},
        {load("loader_rd.tga"), {0.75f, 0.8333333f}},
        {load("loader_ru.tga"), {0.75f, 0}},
    };
    g_TextLog.Write("Load Loading Texture complete.");

    for (int buffer = 0; buffer < 2; ++buffer) {
        g_RenderDevice.Clear(D3DCLEAR_ZBUFFER);
        g_RenderDevice.BeginScene();
        g_RenderDevice.SetRenderState(D3DRS_ZENABLE, FALSE);
        DrawPicture(picture, {});
        BeginBlending();
        for (const CornerPiece& corner : corners)
            DrawPicture(corner.texture, {.position = corner.position, .size = kCornerSize});
        EndBlending();
        g_RenderDevice.EndScene();
        g_RenderDevice.Present();
    }
    g_TextLog.Write("Draw Loading Screen complete.");
    g_TextLog.Write("Unload Loading Data complete.\n");
}

void TOverlay::LoadDigitTextures()
{
    for (size_t i = 0; i < glyphs_.size(); ++i)
        glyphs_[i] = g_TextureManager.Load(Format("digit_%s.JPG", kGlyphNames[i]), "Data\\Digits\\");
    g_TextLog.Write("Load Digit textures complete");
}

void TOverlay::DrawOverlay(const SaverSettings& settings, int frameRate) const
{
    BeginBlending();
    if (settings.bShowTime) {
        SYSTEMTIME now;
        GetLocalTime(&now);
        DrawRow(ClockRow(now.wHour, now.wMinute, now.wSecond, settings.bClock24H));
    }
    if (settings.bShowFPS)
        DrawRow(FrameRateRow(frameRate));
    EndBlending();
}

void TOverlay::DrawPicture(const TResourceRef& texture, const TScreenQuad& quad) const
{
    g_TextureManager.SetTexture(0, texture);
    g_VertexPool.DrawQuad(quadSlot_, quad);
}

void TOverlay::DrawRow(const TGlyphRow& row) const
{
    for (size_t place = 0; row.text[place] != 0; ++place)
        if (const size_t glyph = kGlyphs.find(row.text[place]); glyph != kGlyphs.npos)
            DrawPicture(glyphs_[glyph],
                        {.position = row.origin + Vec2{float(place) * kGlyphSize.x, 0}, .size = kGlyphSize});
}
