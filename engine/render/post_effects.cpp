/*
 * Keeps a list of named screen effects and draws the enabled ones over the back buffer.
 * CreateTargets makes the textures and empties the list, so effects are registered after it.
 * AddEffect sets current_, and AddPass and AddParameter then extend that record. Apply goes
 * through the list in order: it copies the picture into smallA_, hands the stored parameters to
 * the effect manager and draws one quad for each pass.
 */
#include "engine/render/post_effects.h"

#include "engine/base/text.h"
#include "engine/render/effect_manager.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"

TPostEffects g_PostEffects;

namespace {

constexpr int kLargeSize = 1024;
constexpr int kSmallSize = 512;
constexpr int kRoundTrips = 6;

constexpr size_t kMaxEffectName = 255;
constexpr size_t kMaxParameterName = 127;
constexpr size_t kMaxTechniqueName = 31;

void ReplaceTarget(TResourceRef& target, int size)
{
    // Releases the previous target first, because its handle is overwritten next.
    g_TextureManager.Release(target);
    target = g_TextureManager.CreateRenderTarget(size, size, TextureKind::RenderTarget);
}

} // namespace

void TPostEffects::CreateTargets()
{
    if (!g_RenderDevice.SupportsVertexShader(2, 0))
        return;
    ReplaceTarget(smallA_, kSmallSize);
    ReplaceTarget(smallB_, kSmallSize);
    ReplaceTarget(large_, kLargeSize);
    g_VertexPool.CreateVertexBuffer(quadSlot_, g_LayoutScreen, 4);
    records_.clear();
    current_ = -1;
}

void TPostEffects::AddEffect(std::string_view name, int id)
{
    // Cut before the lookup, so that a long name finds the record stored under its cut form.
    name = name.substr(0, kMaxEffectName);
    // With an unknown name and a full list current_ stays -1, so the passes and parameters that
    // follow are dropped and not added to the previous effect.
    current_ = IndexOf(name);
    if (current_ >= 0) {
        records_[size_t(current_)].parameters.clear();
        records_[size_t(current_)].passes.clear();
    } else if (records_.size() < kMaxEffects) {
        current_ = int(records_.size());
        TRecord& record = records_.emplace_back();
        record.name = name;
        record.id = id;
    }
}

void TPostEffects::AddPass(std::string_view technique)
{
    if (current_ >= 0 && records_[size_t(current_)].passes.size() < kMaxPasses)
        records_[size_t(current_)].passes.push_back(Cut(technique, kMaxTechniqueName));
}

void TPostEffects::AddParameter(std::string_view name, float value)
{
    if (current_ >= 0 && records_[size_t(current_)].parameters.size() < kMaxParameters)
        records_[size_t(current_)].parameters.push_back({Cut(name, kMaxParameterName), value});
}

void TPostEffects::SetParameterValue(std::string_view effect, std::string_view parameter, float value)
{
    const int index = IndexOf(effect);
    if (index < 0)
        return;
    current_ = index;
    // No early exit: AddParameter accepts duplicates, and each one of this name gets the value.
    for (TParameter& candidate : records_[size_t(index)].parameters)
        if (EqualsNoCase(candidate.name, parameter))
            candidate.value = value;
}

void TPostEffects::SetEnabled(std::string_view effect, bool enabled)
{
    if (const int index = IndexOf(effect); index >= 0)
        records_[size_t(index)].enabled = enabled;
}

const TPostEffects::TRecord* TPostEffects::Find(std::string_view effect) const
{
    const int index = IndexOf(effect);
    return index < 0 ? nullptr : &records_[size_t(index)];
}

int TPostEffects::IndexOf(std::string_view effect) const
{
    for (size_t i = 0; i < records_.size(); ++i)
        if (EqualsNoCase(records_[i].name, effect))
            return int(i);
    return -1;
}

void TPostEffects::Apply()
{
    if (!g_RenderDevice.SupportsVertexShader(2, 0) || !g_TextureManager.IsLoaded(smallA_) ||
        !g_TextureManager.IsLoaded(smallB_) || !g_TextureManager.IsLoaded(large_))
        return;
    const TSceneScope scene;
    for (size_t i = 0; i < records_.size(); ++i) {
        const TRecord& record = records_[i];
        if (!record.enabled)
            continue;
        current_ = int(i);
        // Taken anew for each effect, so that it sees what the ones before it drew. The passes of
        // one effect share this copy, which does not show what its earlier passes drew.
        CopyPicture();
        // An unknown name gives an empty handle: the setters ignore it and the pass loop does not
        // run.
        const TEffectRef effect = g_EffectManager.Find(record.name);
        for (const TParameter& parameter : record.parameters)
            g_EffectManager.SetFloat(effect, parameter.name.c_str(), parameter.value);
        for (const std::string& technique : record.passes)
            for (TEffectPasses passes(effect, technique.c_str()); passes.Next();) {
                g_TextureManager.SetTexture(0, smallA_);
                // Written each time, because a reset may have changed the size of the screen.
                g_VertexPool.DrawQuad(quadSlot_, {});
            }
        // The next copy writes into it.
        g_RenderDevice.SetTexture(0, nullptr);
    }
}

void TPostEffects::CopyPicture() const
{
    // The picture shrinks from 1024 to 512 on its way into smallB_. Each round trip ends in
    // smallA_, so whatever kRoundTrips is, the texture that Apply binds holds the last copy.
    g_TextureManager.CopyBackBuffer(large_);
    g_TextureManager.StretchCopy(large_, smallB_);
    g_TextureManager.StretchCopy(smallB_, smallA_);
    for (int i = 0; i < kRoundTrips; ++i) {
        g_TextureManager.StretchCopy(smallA_, smallB_);
        g_TextureManager.StretchCopy(smallB_, smallA_);
    }
}
