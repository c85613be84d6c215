/*
 * Runs the part of an ocean that does not depend on its wave shape. InitWater decides once whether
 * the water is shaded, and from then on the presence of waveMap_ is the switch that IsShaded
 * reads. UpdateRipples then redraws the normal map, and Render calls the derived class's
 * reflection step before its shaded step, or draws the textured patch plainly.
 */
#include "scene/nodes/water/water_node.h"

#include "engine/base/math.h"
#include "engine/render/render_device.h"
#include "engine/render/texture_manager.h"
#include "scene/scene.h"

void TWaterNode::InitWater(int layer, int cells)
{
    Layer = layer;
    RegisterRender(*this, Layer);
    patch_.emplace(cells);
    if (g_RenderDevice.SupportsVertexShader(2, 0)) {
        Cubemap = {"cubemap.dds", "Data/Textures/"};
        mirror_.emplace();
        waveMap_.emplace();
    }
    // Comes last because ReloadResources asks IsShaded, which is false until waveMap_ exists.
    ReloadResources();
}

void TWaterNode::Release()
{
    // Unregistering comes first, since Render uses patch_ without checking that it is there.
    UnregisterRender(*this);
    patch_.reset();
    waveMap_.reset();
    mirror_.reset();
}

void TWaterNode::ReloadResources()
{
    if (IsShaded())
        cubeMap_ = g_TextureManager.Load(Cubemap.name, Cubemap.folder);
}

void TWaterNode::UpdateRipples(float dt, const TRippleSettings& settings)
{
    if (!IsShaded())
        return;
    waveMap_->Settings = settings;
    waveMap_->AdvanceTime(dt);
    waveMap_->Update();
}

void TWaterNode::Render()
{
    if (IsShaded()) {
        RenderReflection();
        RenderShaded();
    } else {
        g_TextureManager.SetTexture(0, surfaceTexture_);
        patch_->DrawPlain(Tiling());
    }
}

void TWaterNode::DrawShaded(TEffectRef effect, const char* technique, float sunAzimuth) const
{
    const float azimuth = sunAzimuth * kDegToRad, elevation = 5 * kDegToRad;
    const Vec3 sun = {std::cos(elevation) * std::sin(azimuth), std::sin(elevation),
                      std::cos(elevation) * std::cos(azimuth)};
    g_EffectManager.SetVector(effect, "sun_vec", sun);

    int stage = 0;
    for (const TResourceRef* texture :
         {&waveMap_->NormalMap(), &cubeMap_, &mirror_->Image(), &surfaceTexture_})
        g_TextureManager.SetTexture(stage++, *texture);
    patch_->DrawShaded(Tiling(), effect, technique);
    // Clears stages 3 down to 0. The normal map and the mirror image are render targets, and
    // Direct3D does not allow a texture to be sampled while it is drawn to.
    while (stage > 0)
        g_RenderDevice.SetTexture(DWORD(--stage), nullptr);
}
