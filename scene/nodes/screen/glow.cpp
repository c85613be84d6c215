/*
 * Registers the post effect with the node's values and switches it on and off with the node. The
 * effect is addressed by one fixed name, so all nodes of this class share a single switch and a
 * single set of values.
 */
#include "scene/nodes/screen/glow.h"

#include "engine/render/post_effects.h"
#include "scene/value_container.h"

struct TNode_PostEff_Glow::TfPowerValueContainer : TValueContainer {
    TfPowerValueContainer()
        : TValueContainer({
              {"Luminance", "properties", kField<&TNode_PostEff_Glow::fLuminance>},
              {"WhiteCutoff", "properties", kField<&TNode_PostEff_Glow::fWhiteCutoff>},
              {"power", "properties", kField<&TNode_PostEff_Glow::fPower>},
          })
    {
    }
};

constinit const TNode_Desc TNode_PostEff_Glow_Desc({
    .typeName = "Glow",
    .category = "PostProcess",
    .menuName = "Glow",
    .guiStem = "PostEff_Glow",
    .dialogName = "IDD_PostEff_Glow",
    .canCopy = false,
    .drawnInPlay = false,
    .make = MakeNode<TNode_PostEff_Glow>,
    .values = ValueContainerOf<TNode_PostEff_Glow::TfPowerValueContainer>,
});

void TNode_PostEff_Glow::Init()
{
    g_PostEffects.AddEffect(kEffect, 0);
    // The pass and the parameters name no effect, so they must stay right behind AddEffect.
    g_PostEffects.AddPass("Glow");
    g_PostEffects.AddParameter("fLuminance", fLuminance);
    g_PostEffects.AddParameter("fWhiteCutoff", fWhiteCutoff);
    g_PostEffects.AddParameter("fPower", fPower);
    g_PostEffects.SetEnabled(kEffect, true);
}

void TNode_PostEff_Glow::Release()
{
    // The effect is only switched off here; its passes and parameters are not taken out.
    g_PostEffects.SetEnabled(kEffect, false);
}

void TNode_PostEff_Glow::SetActive(bool active)
{
    TNode::SetActive(active);
    g_PostEffects.SetEnabled(kEffect, active);
}
