// The Direct3D 9 device: adapters and modes, creation and reset, states, matrices, queries and debug shapes.
// Scope guards for all of these are in "engine/render/scopes.h".
#pragma once

#include "engine/base/geometry.h"
#include "engine/formats/video_settings.h"
#include "engine/render/direct3d.h"

#include <vector>

struct TAdapter {
    D3DADAPTER_IDENTIFIER9 identifier{};
    D3DCAPS9 caps{};
    TVideoOptions options;
};

/// In pixels.
struct TViewport {
    float x = 0, y = 0, width = 0, height = 0;

    /// The pixel position of a point given in fractions of the viewport.
    constexpr Vec2 ToPixels(Vec2 point) const { return {x + point.x * width, y + point.y * height}; }
};

/// Named after the axes that lie in it.
enum class CirclePlane { YZ, XZ, XY };

/// Main thread only. Without a device every operation does nothing and answers E_FAIL, 0 or false.
class TRenderDevice {
public:
    static constexpr HRESULT kNoDirect3D = HRESULT(0x82000001);
    static constexpr HRESULT kNoCompatibleDevice = HRESULT(0x82000003);
    /// The result of CreateDevice and Reset when safe mode failed too.
    static constexpr int kDeviceFailed = 2;

    // Set-up

    /// 0, or the error that was shown to the user. Leaves Settings at the adapter's first mode.
    HRESULT InitD3D();
    /// Logs the code's message, shows it in a box and returns the code.
    static HRESULT ShowError(HRESULT code);
    /// 0 or kDeviceFailed. Falls back to 640 x 480 in 16 bits, which only PresentParameters() then shows.
    int CreateDevice(HWND window);
    /// The window that the device was made for, which owns every message box and file dialog that is shown
    /// over it; null before CreateDevice.
    HWND Window() const { return window_; }
    /// 0 or kDeviceFailed. Releases the queries; the managers must have released their objects before.
    int Reset(HWND window);
    /// Restores the gamma ramp and releases the managers' objects, the device and Direct3D.
    void Shutdown();
    /// Has Shutdown call `release`, once however often it is given: a single object left alive would keep
    /// the device alive too.
    void CallAtShutdown(void (*release)());
    HRESULT TestCooperativeLevel() const;

    /// Takes the multisample type and the mode, each only if the adapter has it.
    void SetDisplayMode(int width, int height, int bitCount, int multisample);
    void NextDisplayMode(TVideoSettings& settings) const;
    void PrevDisplayMode(TVideoSettings& settings) const;
    /// Sets the gamma ramp of Settings.brightness.
    void ApplyBrightness();

    /// From "video.ini" in the current directory; DefaultVideoSettings when there is none.
    void ReadVideoIni();
    /// Full screen at 800 x 600 in 32 bits where the adapter has that; also writes "video.ini".
    void DefaultVideoSettings();
    void WriteVideoIni() const;

    /// The adapter in use; one without modes before InitD3D.
    const TAdapter& Adapter() const;
    int GetMaxTextureWidth() const;
    bool IsTextureFormatSupported(D3DFORMAT displayFormat, D3DFORMAT textureFormat) const;
    bool SupportsVertexShader(int major, int minor) const;

    /// Null until CreateDevice succeeds and after Shutdown.
    IDirect3DDevice9* Device() const { return device_.Get(); }
    const D3DPRESENT_PARAMETERS& PresentParameters() const { return present_; }
    D3DFORMAT DisplayFormat() const { return present_.BackBufferFormat; }

    /// What the next CreateDevice or Reset asks for.
    TVideoSettings Settings;
    /// Those with a usable mode, at most 10. The first is the one in use.
    std::vector<TAdapter> Adapters;

    // States and drawing

    HRESULT SetRenderState(D3DRENDERSTATETYPE state, DWORD value);
    DWORD GetRenderState(D3DRENDERSTATETYPE state) const;
    HRESULT SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value);
    HRESULT SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value);
    HRESULT SetTexture(DWORD stage, IDirect3DBaseTexture9* texture);
    /// SRCBLEND and DESTBLEND.
    void SetBlend(D3DBLEND source, D3DBLEND destination);
    /// The states that all drawing code expects to find, and an identity world matrix. The projection is
    /// the caller's. Needed after CreateDevice and after every Reset.
    void SetDefaultStates();
    TViewport GetViewport() const;

    /// The whole viewport. `flags` are D3DCLEAR_ values.
    HRESULT Clear(DWORD flags, D3DCOLOR color = 0, float z = 1, DWORD stencil = 0);
    HRESULT BeginScene();
    HRESULT EndScene();
    bool InScene() const { return inScene_; }
    HRESULT DrawPrimitive(D3DPRIMITIVETYPE type, int startVertex, int primitiveCount);
    HRESULT DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int baseVertex, int vertexCount, int startIndex,
                                 int primitiveCount);
    HRESULT Present();
    /// Brings the surface that GDI draws on to the front. Call it before a dialog or message box.
    void ShowGDISurface();

    // Matrices

    void SetWorldMatrix(const Mat4& world);
    void SetViewMatrix(const Mat4& view);
    void SetProjectionMatrix(const Mat4& projection);
    const Mat4& GetWorldMatrix() const { return world_; }
    const Mat4& GetViewMatrix() const { return view_; }
    const Mat4& GetInverseViewMatrix() const { return inverseView_; }
    const Mat4& GetProjectionMatrix() const { return projection_; }
    const Mat4& GetViewProjection() const { return viewProjection_; }
    const Mat4& GetWorldViewProjection() const { return worldViewProjection_; }
    /// The corners are in world space.
    bool IsBoxVisible(const TBoxCorners& corners) const { return CornersInFrustum(corners, frustum_); }

    /// Until it is given nothing, draws only the points p of the world with (p, 1) . plane >= 0, with vertex
    /// shaders and without. Set the view and projection first. Prefer TClipPlaneScope.
    void SetClipPlane(std::optional<Vec4> plane);

    // Occlusion queries. An index stays valid across resets; -1 and a missing query do nothing and read 0.

    int CreateOcclusionQuery();
    /// False when the device could not make the query.
    bool HasQuery(int index) const;
    void BeginQuery(int index);
    void EndQuery(int index);
    /// The pixels that passed, after waiting for the device; 0 for a query that was not issued yet.
    DWORD GetQueryResult(int index);
    /// Sets `index` to -1.
    void ReleaseQuery(int& index);
    /// After Reset.
    void RecreateQueries();

    // Debug shapes. Screen positions are fractions of the viewport. All of them unbind texture stage 0.

    void DrawScreenLine(Vec2 from, Vec2 to, D3DCOLOR color);
    void DrawScreenRect(Vec2 corner, Vec2 size, D3DCOLOR color);
    void DrawScreenRotatedRect(Vec2 centre, Vec2 size, float degrees, D3DCOLOR color);
    /// Translucent. Leaves blending off, at SRCALPHA and ONE.
    void DrawDebugSphere(Vec3 centre, float radius, D3DCOLOR color);
    /// The band of a unit sphere between two angles from its south pole, turned and scaled by `orientation`.
    void DrawDebugCone(Vec3 centre, float fromDegrees, float toDegrees, const Mat4& orientation,
                       D3DCOLOR color);
    /// Through the current world matrix and over everything. With `useNear` the half towards the camera has
    /// `nearColor`. Leaves lighting off and the z test at LESSEQUAL.
    void DrawDebugCircle(Vec3 centre, float radius, CirclePlane plane, D3DCOLOR nearColor, D3DCOLOR farColor,
                         bool useNear);

private:
    struct TQuery {
        ComPtr<IDirect3DQuery9> object;
        bool inUse = true;
        bool issued = false;
    };

    struct TClipPlane {
        Vec4 inWorld, inClipSpace;
    };

    HRESULT EnumerateAdapters();
    void BuildPresentParameters(HWND window);
    void EnterSafeMode();
    void SetGammaRamp(int brightness);
    void UpdateViewProjection();
    void ApplyClipPlane();

    ComPtr<IDirect3D9> direct3d_;
    ComPtr<IDirect3DDevice9> device_;
    HWND window_ = nullptr;
    std::vector<TQuery> queries_;
    std::vector<void (*)()> atShutdown_;
    D3DDISPLAYMODE desktopMode_{};
    D3DPRESENT_PARAMETERS present_{};
    bool presentParity_ = false;
    bool inScene_ = false;
    Mat4 world_, view_, inverseView_, projection_, viewProjection_, worldViewProjection_;
    TFrustum frustum_{};
    std::optional<TClipPlane> clipPlane_;
};

extern TRenderDevice g_RenderDevice;
