/*
 * Renders the mirrored node group into a square texture that the object owns from construction to
 * destruction. Render redirects the device to that texture, flips the view about the water level
 * and draws the nodes one by one. If the target cannot be set, it returns before drawing, and
 * Image keeps what it held.
 */
#include "scene/nodes/water/water_mirror.h"

#include "engine/render/effect_manager.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "scene/scene.h"

namespace {

constexpr int kSize = 512;

} // namespace

TWaterMirror::TWaterMirror()
    : depth_(g_TextureManager.CreateRenderTarget(kSize, kSize, TextureKind::DepthSurface)),
      image_(g_TextureManager.CreateRenderTarget(kSize, kSize, TextureKind::RenderTarget))
{
}

TWaterMirror::~TWaterMirror()
{
    g_TextureManager.Release(depth_);
    g_TextureManager.Release(image_);
}

void TWaterMirror::Render(float level, float clipLevel, uint32_t background) const
{
    const TRenderTargetScope savedTarget;
    if (!g_TextureManager.SetRenderTarget(image_, depth_))
        return;
    g_RenderDevice.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, background);

    const TMatrixScope matrices;
    // Height y becomes 2 * level - y: with level 3, a point at 5 goes to 1. Standing left of the
    // view matrix, the flip acts before the camera's transform.
    const Mat4 reflection = WithTranslation(ScalingMatrix({1, -1, 1}), {0, 2 * level, 0});
    g_RenderDevice.SetViewMatrix(reflection * g_RenderDevice.GetViewMatrix());
    const TClipPlaneScope clipPlane({0, 1, 0, -clipLevel});
    const TCoverageScope coverage;

    // A mirror turns every triangle over, whatever culling the effects of the nodes ask for.
    g_EffectManager.SetNoCullInPasses(1);
    for (const TNode* node : FindNodeGroup(kReflectedGeometry)) {
        const TStateScope states(
            {{D3DRS_ALPHABLENDENABLE, FALSE}, {D3DRS_ZENABLE, TRUE}, {D3DRS_CULLMODE, D3DCULL_CW}});
        RenderNodeNow(*node, true);
    }
    // The effect manager holds this setting, so left on it would also reach the passes drawn after
    // the mirror image.
    g_EffectManager.SetNoCullInPasses(0);
}
