// Guards that undo a change to g_RenderDevice when they go out of scope. None of them allocates.
#pragma once

#include "engine/render/render_device.h"

#include <array>
#include <initializer_list>

/// Base of what must stay in the scope that made it.
struct TScopeGuard {
    TScopeGuard() = default;
    TScopeGuard(const TScopeGuard&) = delete;
    TScopeGuard& operator=(const TScopeGuard&) = delete;
};

/// BeginScene to EndScene, unless a scene is open already: for passes that are drawn during an update.
class TSceneScope : TScopeGuard {
public:
    TSceneScope();
    ~TSceneScope();

private:
    bool began_;
};

/// Restores the world, view and projection matrices.
class TMatrixScope : TScopeGuard {
public:
    TMatrixScope();
    ~TMatrixScope();

private:
    Mat4 world_, view_, projection_;
};

/// Sets states and later restores what they were; at most 32 different ones.
///     TStateScope states({{D3DRS_ZENABLE, FALSE}, {D3DRS_ALPHABLENDENABLE, TRUE}});
class TStateScope : TScopeGuard {
public:
    struct TRenderState {
        D3DRENDERSTATETYPE state;
        DWORD value;
    };

    explicit TStateScope(std::initializer_list<TRenderState> states = {});
    ~TStateScope();

    void Set(D3DRENDERSTATETYPE state, DWORD value);
    void SetStage(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value);
    void SetSampler(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value);

private:
    enum class Kind { Render, Stage, Sampler };
    struct TChange {
        Kind kind;
        DWORD unit, state, value;
    };

    void Change(const TChange& change);
    static void Apply(const TChange& change);

    std::array<TChange, 32> saved_;
    size_t count_ = 0;
};

/// Blended drawing adds up in the target's alpha how much of the background it covers. What only adds light
/// covers nothing, and must write kColorWithoutAlpha.
class TCoverageScope {
    TStateScope states_{{{D3DRS_SEPARATEALPHABLENDENABLE, TRUE},
                         {D3DRS_SRCBLENDALPHA, D3DBLEND_ONE},
                         {D3DRS_DESTBLENDALPHA, D3DBLEND_INVSRCALPHA}}};
};

/// For D3DRS_COLORWRITEENABLE.
inline constexpr DWORD kColorWithoutAlpha =
    D3DCOLORWRITEENABLE_RED | D3DCOLORWRITEENABLE_GREEN | D3DCOLORWRITEENABLE_BLUE;

/// See TRenderDevice::SetClipPlane.
class TClipPlaneScope : TScopeGuard {
public:
    explicit TClipPlaneScope(Vec4 plane) { g_RenderDevice.SetClipPlane(plane); }
    ~TClipPlaneScope() { g_RenderDevice.SetClipPlane({}); }
};

/// TTextureManager::PushRenderTarget to PopRenderTarget.
class TRenderTargetScope : TScopeGuard {
public:
    TRenderTargetScope();
    ~TRenderTargetScope();

private:
    bool pushed_;
};
