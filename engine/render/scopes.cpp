/*
 * Puts the device back as it was when a scope ends, on every way out of it. The scene and render
 * target guards remember whether their opening call succeeded, and close only then. The matrix
 * guard copies all three matrices at the start, while the state guard reads a state's old value
 * just before first changing it. Guards may nest, as inner ones are destroyed before outer ones.
 */
#include "engine/render/scopes.h"

#include "engine/render/texture_manager.h"

// InScene is asked first, so a nested guard neither begins a scene nor ends the outer one.
TSceneScope::TSceneScope() : began_(!g_RenderDevice.InScene() && SUCCEEDED(g_RenderDevice.BeginScene())) {}

TSceneScope::~TSceneScope()
{
    if (began_)
        g_RenderDevice.EndScene();
}

TMatrixScope::TMatrixScope()
    : world_(g_RenderDevice.GetWorldMatrix()), view_(g_RenderDevice.GetViewMatrix()),
      projection_(g_RenderDevice.GetProjectionMatrix())
{
}

TMatrixScope::~TMatrixScope()
{
    // View and projection are set only if they changed; the world matrix is set regardless.
    if (projection_ != g_RenderDevice.GetProjectionMatrix())
        g_RenderDevice.SetProjectionMatrix(projection_);
    if (view_ != g_RenderDevice.GetViewMatrix())
        g_RenderDevice.SetViewMatrix(view_);
    g_RenderDevice.SetWorldMatrix(world_);
}

TStateScope::TStateScope(std::initializer_list<TRenderState> states)
{
    for (const auto [state, value] : states)
        Set(state, value);
}

TStateScope::~TStateScope()
{
    // Undoes the changes last to first and leaves count_ at 0.
    while (count_ > 0)
        Apply(saved_[--count_]);
}

void TStateScope::Set(D3DRENDERSTATETYPE state, DWORD value)
{
    Change({Kind::Render, 0, state, value});
}

void TStateScope::SetStage(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value)
{
    Change({Kind::Stage, stage, state, value});
}

void TStateScope::SetSampler(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value)
{
    Change({Kind::Sampler, sampler, state, value});
}

void TStateScope::Change(const TChange& change)
{
    IDirect3DDevice9* device = g_RenderDevice.Device();
    if (!device)
        return;
    // Only the first change of a state is remembered, so a loop may set one any number of times.
    bool known = false;
    for (size_t i = 0; i < count_; ++i)
        known |=
            saved_[i].kind == change.kind && saved_[i].unit == change.unit && saved_[i].state == change.state;
    if (!known && count_ < saved_.size()) {
        // The copy supplies kind, unit and state; the getter then replaces its value with the
        // device's. Setting a state from 1 to 0 and then to 2 saves 1 once, and 1 is what returns.
        TChange& old = saved_[count_++] = change;
        if (change.kind == Kind::Render)
            device->GetRenderState(D3DRENDERSTATETYPE(change.state), &old.value);
        else if (change.kind == Kind::Stage)
            device->GetTextureStageState(change.unit, D3DTEXTURESTAGESTATETYPE(change.state), &old.value);
        else
            device->GetSamplerState(change.unit, D3DSAMPLERSTATETYPE(change.state), &old.value);
    }
    Apply(change);
}

void TStateScope::Apply(const TChange& change)
{
    if (change.kind == Kind::Render)
        g_RenderDevice.SetRenderState(D3DRENDERSTATETYPE(change.state), change.value);
    else if (change.kind == Kind::Stage)
        g_RenderDevice.SetTextureStageState(change.unit, D3DTEXTURESTAGESTATETYPE(change.state),
                                            change.value);
    else
        g_RenderDevice.SetSamplerState(change.unit, D3DSAMPLERSTATETYPE(change.state), change.value);
}

TRenderTargetScope::TRenderTargetScope() : pushed_(g_TextureManager.PushRenderTarget()) {}

TRenderTargetScope::~TRenderTargetScope()
{
    // Popping after a failed push would take a target that belongs to an outer scope.
    if (pushed_)
        g_TextureManager.PopRenderTarget();
}
