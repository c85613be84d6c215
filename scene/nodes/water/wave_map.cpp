/*
 * Turns the noise of TWaveNoise into a normal map in three steps: heights computed on the
 * processor, a copy of them in a 16-bit texture, and a quad drawn with an effect that reads that
 * texture. AdvanceTime only moves the clock, so its result shows after the next Update. The
 * textures and the quad live as long as the object.
 */
#include "scene/nodes/water/wave_map.h"

#include "engine/render/effect_manager.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"

namespace {

constexpr float kTimeScale = 1.4f;
constexpr int kNormalMapSize = 256;

} // namespace

TWaveMap::TWaveMap()
    : heightTexture_(g_TextureManager.CreateRenderTarget(TWaveNoise::kSize, TWaveNoise::kSize,
                                                         TextureKind::Plain, D3DFMT_L16)),
      normalMap_(g_TextureManager.CreateRenderTarget(kNormalMapSize, kNormalMapSize,
                                                     TextureKind::RenderTarget, D3DFMT_A16B16G16R16)),
      depth_(g_TextureManager.CreateRenderTarget(kNormalMapSize, kNormalMapSize, TextureKind::DepthSurface))
{
    g_VertexPool.CreateVertexBuffer(quadSlot_, g_LayoutScreen, 4);
}

TWaveMap::~TWaveMap()
{
    for (const TResourceRef* texture : {&heightTexture_, &normalMap_, &depth_})
        g_TextureManager.Release(*texture);
    g_VertexPool.ReleaseVertexBuffer(quadSlot_);
}

void TWaveMap::AdvanceTime(float dt)
{
    time_ += double(dt) * kTimeScale;
}

void TWaveMap::UploadHeights() const
{
    const TTextureLock lock = g_TextureManager.Lock(heightTexture_);
    // Rows are written as 16-bit values, which would garble a texture of another format. On a
    // failed lock the texture keeps its earlier heights.
    if (!lock || lock.PixelFormat() != D3DFMT_L16)
        return;
    for (int y = 0; y < std::min(lock.Height(), TWaveNoise::kSize); ++y)
        noise_.WriteRow(y, lock.Row<uint16_t>(y));
}

void TWaveMap::Update()
{
    noise_.GenerateHeights(time_, Settings);
    UploadHeights();

    // Declared before the scene scope and so destroyed after it: the scene ends while the normal
    // map is still the target, and only then does the old target return.
    const TRenderTargetScope savedTarget;
    if (!g_TextureManager.SetRenderTarget(normalMap_, depth_))
        return;
    const TSceneScope scene;
    for (TEffectPasses passes(g_EffectManager.Find("normalmapgen"), "NormalMap"); passes.Next();) {
        g_TextureManager.SetTexture(0, heightTexture_);
        g_VertexPool.DrawQuad(quadSlot_, {});
    }
    g_RenderDevice.SetTexture(0, nullptr);
}
