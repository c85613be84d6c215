/*
 * Draws calm water as one flat patch that is repeated around the camera. Init sets up the shared
 * water parts, writes the patch once and loads the surface texture; after that only the ripples
 * advance. Tiling places the patch anew from the camera position, while RenderReflection and
 * RenderShaded pass the node's colour and strengths on to the mirror and the effect.
 */
#include "scene/nodes/water/flat_ocean.h"

#include "engine/base/math.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "scene/camera.h"
#include "scene/scene.h"

// Keys and fields can differ in name: "bump_speed" is bound to octaveStep in Ripples.
struct TNode_FlatOcean::TiOctavesValueContainer : TValueContainer {
    using Node = TNode_FlatOcean;
    TiOctavesValueContainer()
        : TValueContainer({
              {"Cubemap", "Properties", kField<&Node::Cubemap>},
              {"Water_color", "Properties", kField<&Node::Water_color>},
              {"Transparency", "Properties", kField<&Node::Transparency>},
              {"Power", "Properties", kField<&Node::Power>},
              {"freshnelK", "Properties", kField<&Node::freshnelK>},
              {"bump_scale", "Properties", kField<&Node::bump_scale>},
              {"bump_speed", "Properties", kField<&Node::Ripples, &TRippleSettings::octaveStep>},
              {"Falloff", "Properties", kField<&Node::Ripples, &TRippleSettings::falloff>},
              {"Octaves", "Properties", kField<&Node::Ripples, &TRippleSettings::octaves>},
          })
    {
    }
};

constinit const TNode_Desc TNode_FlatOcean_Desc({
    .typeName = "FlatOcean",
    .category = "Enviroment",
    .menuName = "FlatOcean",
    .guiStem = "FlatOcean",
    .dialogName = "IDD_FlatOcean",
    .canCopy = false,
    .make = MakeNode<TNode_FlatOcean>,
    .values = ValueContainerOf<TNode_FlatOcean::TiOctavesValueContainer>,
});

namespace {

constexpr int kCells = 4;
constexpr float kLength = 512;
/// As in FlatOcean.fx.
constexpr float kRimDistance = 2000;
constexpr float kSunAzimuth = 20;
/// A little under the surface, so that ripples find no gap between a shore and its mirror image.
constexpr float kClipLevel = -0.1f;

} // namespace

void TNode_FlatOcean::Init()
{
    InitWater(RenderLayer::OnWater, kCells);
    // Needs the patch that InitWater prepares, since it writes into that patch's vertex slot.
    BuildPatch();
    surfaceTexture_ = g_TextureManager.LoadFromFile("Water.ifl", kWaterTextureFolder, true, D3DFMT_UNKNOWN);
    Update(0);
}

void TNode_FlatOcean::BuildPatch() const
{
    // Per cell, so a patch of 4 cells spans 20 or 110 repeats. Both are whole numbers, which lets
    // a repeating texture meet itself where two tiles touch.
    const float repeats = IsShaded() ? 5 : 27.5f;
    std::vector<TLitVertex> vertices;
    // One more vertex than cells along each side: 5 by 5, spaced 128 apart from 0 to 512.
    for (int i = 0; i <= kCells; ++i)
        for (int j = 0; j <= kCells; ++j)
            vertices.push_back({.position = Vec3{float(i), 0, float(j)} * (kLength / kCells),
                                .normal = {0, 1, 0},
                                .color = VertexColor(),
                                .uv = Vec2{float(i), float(j)} * repeats});
    g_VertexPool.WriteVertices(Patch().VertexSlot(), vertices);
}

TWaterTiling TNode_FlatOcean::Tiling() const
{
    // The origin moves in whole tiles, so the pattern stays put while the camera moves. A camera
    // at x = 1300 gives 1024; one at -700 gives -512, as trunc rounds towards zero.
    return {.length = kLength,
            .origin = Vec2{std::trunc(g_CameraX / kLength), std::trunc(g_CameraZ / kLength)} * kLength,
            .bounds = TBoundBox::Between({}, {kLength, 0, kLength}),
            .rimDistance = kRimDistance};
}

void TNode_FlatOcean::RenderReflection() const
{
    // The colour goes in with alpha 0, whatever the fourth part of Water_color holds.
    Mirror()->Render(0, kClipLevel, PackColor(ToVec4(Water_color.xyz(), 0)));
}

void TNode_FlatOcean::RenderShaded() const
{
    const TEffectRef effect = g_EffectManager.Find("FlatOcean");
    g_EffectManager.SetVector(effect, "waterColor", Water_color.xyz());
    g_EffectManager.SetFloat(effect, "power", Power);
    g_EffectManager.SetFloat(effect, "freshnelK", freshnelK);
    g_EffectManager.SetFloat(effect, "bump_scale", bump_scale);
    DrawShaded(effect, Transparency ? "FlatOceanBlend" : "FlatOcean", kSunAzimuth);
}
