/*
 * Blends a colour over the picture with an opacity that commands drive. Command sets only a
 * direction and a rate; during play Update moves alpha_ by them towards 0 or 1, and Render draws
 * the result in two passes. Play starts and stops with the colour fully transparent.
 */
#include "scene/nodes/screen/fade.h"

#include "engine/base/math.h"
#include "engine/base/text.h"
#include "engine/render/vertex_pool.h"
#include "scene/scene.h"
#include "scene/value_container.h"

struct TNode_Fade::TBValueContainer : TValueContainer {
    TBValueContainer()
        : TValueContainer({
              {"R", "Color", kField<&TNode_Fade::R>},
              {"G", "Color", kField<&TNode_Fade::G>},
              {"B", "Color", kField<&TNode_Fade::B>},
          })
    {
    }
};

constinit const TNode_Desc TNode_Fade_Desc({
    .typeName = "Fade",
    .category = "PostProcess",
    .menuName = "Fade",
    .guiStem = "Fade",
    .dialogName = "IDD_Fade",
    .canCopy = false,
    .make = MakeNode<TNode_Fade>,
    .values = ValueContainerOf<TNode_Fade::TBValueContainer>,
});

namespace {

// Keeps the division in Command away from zero.
constexpr float kShortestFade = 0.01f;

} // namespace

void TNode_Fade::Init()
{
    Layer = RenderLayer::Fade;
    RegisterRender(*this, Layer);
    SetScale({});
    g_VertexPool.CreateVertexBuffer(quadSlot_, g_LayoutScreen, 4);
}

void TNode_Fade::Release()
{
    UnregisterRender(*this);
    g_VertexPool.ReleaseVertexBuffer(quadSlot_);
}

void TNode_Fade::MakeTransparent()
{
    alpha_ = 0;
    appearing_ = false;
}

void TNode_Fade::Command(std::string_view verb, TCommandParams params)
{
    const bool appear = EqualsNoCase(verb, "appear");
    // Verbs other than these two are left to the base class.
    if (!appear && !EqualsNoCase(verb, "vanish"))
        return TNode::Command(verb, params);
    if (params.empty())
        return;
    appearing_ = appear;
    // The seconds are for the whole way from 0 to 1: 2 gives a rate of 0.5 per second, so
    // vanishing from 0.5 takes one second. A time of 0 becomes 0.01, a rate of 100.
    rate_ = 1 / std::max(ParseFloat(params[0]), kShortestFade);
}

void TNode_Fade::Update(float dt)
{
    if (IsScenePlaying())
        Approach(alpha_, appearing_ ? 1 : 0, rate_, dt);
    else
        alpha_ = 1;
}

void TNode_Fade::Render()
{
    if (alpha_ == 0 || !(Selected || IsScenePlaying()))
        return;
    g_RenderDevice.SetRenderState(D3DRS_ZENABLE, FALSE);
    g_RenderDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    g_RenderDevice.SetTexture(0, nullptr);

    // The first quad scales the picture by 1 - alpha_ and the second adds the colour times alpha_.
    // With alpha_ 0.25, a picture value of 0.8 and a colour of 0.4, that is 0.6 + 0.1 = 0.7.
    g_RenderDevice.SetBlend(D3DBLEND_ZERO, D3DBLEND_INVSRCALPHA);
    g_VertexPool.DrawQuad(quadSlot_, {.color = PackColor({1, 1, 1, alpha_})});
    g_RenderDevice.SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    g_VertexPool.DrawQuad(quadSlot_, {.color = PackColor({R, G, B, alpha_})});

    g_RenderDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    g_RenderDevice.SetRenderState(D3DRS_ZENABLE, TRUE);
}
