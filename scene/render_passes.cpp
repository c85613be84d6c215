#include "scene/node_desc.h"
#include "scene/scene.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

/// Either a node or a sub-node.
struct TRegistration {
    TNode* node = nullptr;
    TNode_GFX* gfx = nullptr;

    TSceneItem* Item() const { return gfx ? static_cast<TSceneItem*>(gfx) : node; }

    bool IsDue() const
    {
        if (gfx)
            return gfx->Owner && gfx->Owner->IsVisible();
        return node->IsVisible() && !node->DrawnByGFX &&
               (!IsScenePlaying() || node->GetDesc()->IsDrawnInPlay());
    }
};

using TRenderPass = std::vector<TRegistration>;

/// By layer.
std::map<int, TRenderPass> g_RenderPasses;
/// What each pass holds, so that a scene of many nodes loads in linear time.
std::set<std::pair<const TSceneItem*, int>> g_Registered;

void Register(TRegistration registration, int layer)
{
    if (g_Registered.emplace(registration.Item(), layer).second)
        g_RenderPasses[layer].push_back(registration);
}

template <class Filter>
void RenderThose(Filter wanted)
{
    for (const auto& [layer, pass] : g_RenderPasses)
        for (const TRegistration& registration : pass)
            if (wanted(registration) && registration.IsDue())
                registration.Item()->Render();
}

} // namespace

void RegisterRender(TNode& node, int layer)
{
    Register({.node = &node}, layer);
}

void RegisterRender(TNode_GFX& gfx, int layer)
{
    Register({.gfx = &gfx}, layer);
}

void UnregisterRender(const TSceneItem& item)
{
    for (auto& [layer, pass] : g_RenderPasses) {
        if (const auto found = std::ranges::find(pass, &item, &TRegistration::Item); found != pass.end()) {
            g_Registered.erase({&item, layer});
            pass.erase(found);
            return;
        }
    }
}

void RenderAllPasses()
{
    RenderThose([](const TRegistration&) { return true; });
}

void RenderNodeNow(const TNode& node, bool withGFX)
{
    RenderThose(
        [&](const TRegistration& r) { return r.gfx ? withGFX && r.gfx->Owner == &node : r.node == &node; });
}
