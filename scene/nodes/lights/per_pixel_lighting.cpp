/*
 * Takes over the drawing of a model and renders it through an effect fed with the scene's lights.
 * Init and Release switch DrawnByGFX on the owner, which marks that this node does the drawing in
 * between.
 */
#include "scene/nodes/lights/per_pixel_lighting.h"

#include "engine/render/effect_manager.h"
#include "engine/render/render_device.h"
#include "scene/nodes/lights/lights.h"
#include "scene/nodes/model/model.h"
#include "scene/scene.h"

constinit const TNode_GFX_Desc TNode_GFX_PerPixelLighting_Desc({
    .name = "DynamicLghting",
    .guiStem = "GFX_PerPixelLight",
    .parentTypes = {"Model"},
    .make = MakeGFX<TNode_GFX_PerPixelLighting>,
});

void TNode_GFX_PerPixelLighting::Init(TNode* owner)
{
    TNode_GFX::Init(owner);
    RegisterRender(*this, RenderLayer::LitModels);
    Owner->DrawnByGFX = true;
}

void TNode_GFX_PerPixelLighting::Release()
{
    UnregisterRender(*this);
    Owner->DrawnByGFX = false;
}

void TNode_GFX_PerPixelLighting::Render()
{
    auto& model = static_cast<TNode_Model&>(*Owner);
    const TEffectRef effect = g_EffectManager.Find("DynamicLighting");
    // The model's own Render is called as the fallback, since this node has taken over its
    // drawing.
    if (!effect || !g_RenderDevice.SupportsVertexShader(2, 0)) {
        model.Render();
        return;
    }

    const TSceneLights lights = CollectSceneLights();
    g_EffectManager.SetMatrix(effect, "mWorldView", model.World * g_RenderDevice.GetViewMatrix());
    // Without an ambient light the model's own colour stands in. The light arrays go over whole,
    // with unused entries at zero, so no light of an earlier draw lingers.
    g_EffectManager.SetVector(effect, "Ambient", lights.ambient ? ToVec4(*lights.ambient, 1) : model.Color());
    g_EffectManager.SetVectorArray(effect, "DirColor", lights.colors);
    g_EffectManager.SetVectorArray(effect, "Dir", lights.directions);
    model.RenderWithEffect(effect);
}
