// TRenderDevice: adapters, settings, and the life of the device.
#include "engine/render/render_device.h"

#include "engine/base/log.h"
#include "engine/system/modal.h"

#include <algorithm>

// Constructing it calls nothing in Direct3D. InitD3D has to come first, then CreateDevice, which
// answers kDeviceFailed while there is no Direct3D object.
TRenderDevice g_RenderDevice;

namespace {

constexpr size_t kMaxAdapters = 10;
// ListModes walks this in order, so the 32-bit modes reach AcceptModes ahead of the 16-bit ones.
constexpr D3DFORMAT kDisplayFormats[] = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
constexpr char kVideoIni[] = "video.ini";

std::vector<TDisplayMode> ListModes(IDirect3D9& direct3d, UINT ordinal)
{
    std::vector<TDisplayMode> modes;
    for (const D3DFORMAT format : kDisplayFormats) {
        const UINT count = direct3d.GetAdapterModeCount(ordinal, format);
        for (UINT i = 0; i < count; ++i)
            if (D3DDISPLAYMODE mode; SUCCEEDED(direct3d.EnumAdapterModes(ordinal, format, i, &mode)))
                modes.push_back({int(mode.Width), int(mode.Height), int(format)});
    }
    return modes;
}

bool HasMultisample(IDirect3D9& direct3d, UINT ordinal, D3DFORMAT format, int samples)
{
    return SUCCEEDED(direct3d.CheckDeviceMultiSampleType(ordinal, D3DDEVTYPE_HAL, format, FALSE,
                                                         D3DMULTISAMPLE_TYPE(samples), nullptr));
}

// The one format is passed both as the adapter's and as the render target's, since the back buffer
// is always created in the display format.
bool DepthMatches(IDirect3D9& direct3d, UINT ordinal, D3DFORMAT format, D3DFORMAT depth)
{
    return SUCCEEDED(direct3d.CheckDepthStencilMatch(ordinal, D3DDEVTYPE_HAL, format, format, depth));
}

// One display format that works with the depth format is enough, so true does not promise that the
// other one works too. BuildPresentParameters therefore tests the match again for the format it
// has chosen.
bool HasDepthFormat(IDirect3D9& direct3d, UINT ordinal, D3DFORMAT depth)
{
    return std::ranges::any_of(kDisplayFormats, [&](D3DFORMAT format) {
        return SUCCEEDED(direct3d.CheckDeviceFormat(ordinal, D3DDEVTYPE_HAL, format, D3DUSAGE_DEPTHSTENCIL,
                                                    D3DRTYPE_SURFACE, depth)) &&
               DepthMatches(direct3d, ordinal, format, depth);
    });
}

TAdapter DescribeAdapter(IDirect3D9& direct3d, UINT ordinal)
{
    TAdapter adapter;
    direct3d.GetAdapterIdentifier(ordinal, 0, &adapter.identifier);
    direct3d.GetDeviceCaps(ordinal, D3DDEVTYPE_HAL, &adapter.caps);

    TVideoOptions& options = adapter.options;
    options.modes = AcceptModes(ListModes(direct3d, ordinal));
    options.d16 = HasDepthFormat(direct3d, ordinal, D3DFMT_D16);
    options.d24x8 = HasDepthFormat(direct3d, ordinal, D3DFMT_D24X8);
    options.d32 = HasDepthFormat(direct3d, ordinal, D3DFMT_D32);
    // Bit n is set when either display format offers n samples. The value 1 is left out because it
    // is D3DMULTISAMPLE_NONMASKABLE, not a sample count; 0 stands for no multisampling.
    for (const D3DFORMAT format : kDisplayFormats)
        for (int samples = 0; samples <= TVideoOptions::kMaxMultisample; ++samples)
            if (samples != D3DMULTISAMPLE_NONMASKABLE && HasMultisample(direct3d, ordinal, format, samples))
                options.multisample.set(size_t(samples));
    return adapter;
}

// Hardware processing needs all three: vertex shaders 2.0, transformed vertices from system memory
// and at least one blend matrix. Lacking any of them, the device is created with software
// processing.
DWORD VertexProcessing(const D3DCAPS9& caps)
{
    const bool hardware = caps.VertexShaderVersion >= D3DVS_VERSION(2, 0) &&
                          (caps.DevCaps & D3DDEVCAPS_TLVERTEXSYSTEMMEMORY) && caps.MaxVertexBlendMatrices > 0;
    return hardware ? D3DCREATE_HARDWARE_VERTEXPROCESSING : D3DCREATE_SOFTWARE_VERTEXPROCESSING;
}

const char* ErrorMessage(HRESULT code)
{
    switch (code) {
    case TRenderDevice::kNoDirect3D:
        return "Could not initialize Direct3D. You may\nwant to check that the latest version of\n"
               "DirectX is correctly installed on your\nsystem.";
    case TRenderDevice::kNoCompatibleDevice:
        return "Could not find any compatible Direct3D\ndevices.";
    default:
        return "Generic application error.";
    }
}

int ReportNoDevice()
{
    g_TextLog.Write("Cant create any HAL D3D_Device!");
    return TRenderDevice::kDeviceFailed;
}

} // namespace

HRESULT TRenderDevice::InitD3D()
{
    direct3d_ = ComPtr(Direct3DCreate9(D3D_SDK_VERSION));
    if (!direct3d_)
        return ShowError(kNoDirect3D);
    g_TextLog.Write("\xD1"
                    "reate D3D complete");

    const HRESULT result = EnumerateAdapters();
    // BuildPresentParameters needs the desktop format for windowed mode, where the back buffer
    // follows the desktop and not Settings.mode.
    direct3d_->GetAdapterDisplayMode(D3DADAPTER_DEFAULT, &desktopMode_);
    if (FAILED(result)) {
        g_TextLog.Write("Cant Enumerate Device List");
        // Without the Direct3D object a later CreateDevice takes its early exit instead of working
        // with an empty adapter list.
        direct3d_.Reset();
        return ShowError(result);
    }
    g_TextLog.Write("Enumerate Device List complete");
    return S_OK;
}

// Rebuilds Adapters from nothing and then picks initial Settings from the first entry, so a second
// call discards both. An adapter without accepted modes is skipped and does not count towards
// kMaxAdapters.
HRESULT TRenderDevice::EnumerateAdapters()
{
    Adapters.clear();
    const UINT count = direct3d_->GetAdapterCount();
    for (UINT ordinal = 0; ordinal < count && Adapters.size() < kMaxAdapters; ++ordinal)
        if (TAdapter adapter = DescribeAdapter(*direct3d_.Get(), ordinal); !adapter.options.modes.empty())
            Adapters.push_back(std::move(adapter));
    if (Adapters.empty())
        return kNoCompatibleDevice;
    Settings = InitialVideoSettings(Adapter().options);
    return S_OK;
}

HRESULT TRenderDevice::ShowError(HRESULT code)
{
    g_TextLog.Write("%s", ErrorMessage(code));
    ShowMessageBox(nullptr, ErrorMessage(code), "Error!", MB_OK | MB_ICONERROR);
    return code;
}

// Derives present_ from Settings alone, starting from zeroes, so nothing that EnterSafeMode wrote
// survives into the next attempt. Needs direct3d_, and moves and resizes the window in windowed
// mode.
void TRenderDevice::BuildPresentParameters(HWND window)
{
    present_ = {};
    present_.Windowed = Settings.windowed;
    if (Settings.windowed) {
        // A window that its program keeps hidden (a batch job's) is neither shown nor activated.
        const UINT show = IsWindowVisible(window) ? SWP_SHOWWINDOW : SWP_NOACTIVATE;
        SetWindowPos(window, HWND_NOTOPMOST, 0, 0, 800, 600, show);
        RECT client{};
        // The 800 x 600 above is the outer size. A window with a frame has a smaller client area,
        // and the back buffer takes that size so that its pixels are not stretched.
        GetClientRect(window, &client);
        present_.BackBufferWidth = UINT(client.right - client.left);
        present_.BackBufferHeight = UINT(client.bottom - client.top);
        // A 24-bit desktop format is not in kDisplayFormats, so R5G6B5 replaces it.
        present_.BackBufferFormat =
            desktopMode_.Format == D3DFMT_R8G8B8 ? D3DFMT_R5G6B5 : desktopMode_.Format;
    } else {
        present_.BackBufferWidth = UINT(Settings.mode.width);
        present_.BackBufferHeight = UINT(Settings.mode.height);
        present_.BackBufferFormat = D3DFORMAT(Settings.mode.format);
    }
    present_.BackBufferCount = 1;
    present_.SwapEffect = D3DSWAPEFFECT_DISCARD;
    present_.EnableAutoDepthStencil = TRUE;

    IDirect3D9& direct3d = *direct3d_.Get();
    const D3DFORMAT format = present_.BackBufferFormat;
    present_.AutoDepthStencilFormat =
        DepthMatches(direct3d, D3DADAPTER_DEFAULT, format, D3DFMT_D24S8) ? D3DFMT_D24S8 : D3DFMT_D16;
    // The adapter's multisample options merge both display formats, so the chosen type may still
    // be missing for this one. If it is refused, the field stays at the zero set above,
    // D3DMULTISAMPLE_NONE.
    if (HasMultisample(direct3d, D3DADAPTER_DEFAULT, format, Settings.multisample))
        present_.MultiSampleType = D3DMULTISAMPLE_TYPE(Settings.multisample);
}

// Overwrites only present_, on top of what BuildPresentParameters filled in. Settings stay as the
// user chose them, and the next creation or reset tries them again.
void TRenderDevice::EnterSafeMode()
{
    g_TextLog.Write("Cant create HAL D3D_Device, try use safe mode.");
    present_.MultiSampleType = D3DMULTISAMPLE_NONE;
    present_.AutoDepthStencilFormat = D3DFMT_D16;
    present_.BackBufferFormat = D3DFMT_R5G6B5;
    present_.BackBufferWidth = 640;
    present_.BackBufferHeight = 480;
}

// Tries the wanted parameters first, then safe mode with software vertex processing. InitD3D must
// have succeeded, since the adapter's caps decide the first attempt's flags.
int TRenderDevice::CreateDevice(HWND window)
{
    window_ = window;
    if (!direct3d_)
        return ReportNoDevice();
    const auto create = [&](DWORD flags) {
        // Direct3D would otherwise cut the x87 unit, which the C library computes with, to single precision.
        flags |= D3DCREATE_FPU_PRESERVE;
        return SUCCEEDED(direct3d_->CreateDevice(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, window, flags, &present_,
                                                 device_.Put()));
    };
    BuildPresentParameters(window);
    if (!create(VertexProcessing(Adapter().caps))) {
        EnterSafeMode();
        if (!create(D3DCREATE_SOFTWARE_VERTEXPROCESSING))
            return ReportNoDevice();
    }
    // Has to follow the creation, as SetGammaRamp does nothing without a device.
    ApplyBrightness();
    presentParity_ = inScene_ = false;
    return 0;
}

// Rebuilds the parameters from Settings and resets the existing device, with safe mode as the
// second attempt. Render states are not set again here, only the three matrices.
int TRenderDevice::Reset(HWND window)
{
    if (!device_)
        return ReportNoDevice();
    // Direct3D refuses a reset while queries are alive, so the objects go first. Keeping inUse
    // reserves each slot: if 0 and 2 are in use and 1 is free, that is still so afterwards, and
    // RecreateQueries can fill them again.
    for (TQuery& query : queries_)
        query = {.inUse = query.inUse};
    presentParity_ = inScene_ = false;

    BuildPresentParameters(window);
    if (FAILED(device_->Reset(&present_))) {
        EnterSafeMode();
        if (FAILED(device_->Reset(&present_)))
            return ReportNoDevice();
    }
    // The device has forgotten the matrices, and the cached ones must stay true.
    SetWorldMatrix(world_);
    SetViewMatrix(view_);
    SetProjectionMatrix(projection_);
    return 0;
}

void TRenderDevice::CallAtShutdown(void (*release)())
{
    if (std::ranges::find(atShutdown_, release) == atShutdown_.end())
        atShutdown_.push_back(release);
}

void TRenderDevice::Shutdown()
{
    // The list is emptied before the first call, so a second Shutdown runs nothing twice and a
    // function may be registered again later. The functions run in the order they were registered.
    for (const auto release : std::exchange(atShutdown_, {}))
        release();
    for (TQuery& query : queries_)
        query = {.inUse = false};
    // Must come before the device is released, because the ramp is set through it. A
    // default-constructed TVideoSettings supplies the normal brightness.
    SetGammaRamp(TVideoSettings().brightness);
    device_.Reset();
    direct3d_.Reset();
}

HRESULT TRenderDevice::TestCooperativeLevel() const
{
    return device_ ? device_->TestCooperativeLevel() : E_FAIL;
}

void TRenderDevice::SetDisplayMode(int width, int height, int bitCount, int multisample)
{
    ChooseDisplayMode(Settings, Adapter().options, width, height, bitCount, multisample);
}

// Changes only the mode in the caller's copy. Settings are untouched, so a menu can step through
// modes before anything is applied.
void TRenderDevice::NextDisplayMode(TVideoSettings& settings) const
{
    settings.mode = Adapter().options.NeighbourMode(settings.mode, 1);
}

void TRenderDevice::PrevDisplayMode(TVideoSettings& settings) const
{
    settings.mode = Adapter().options.NeighbourMode(settings.mode, -1);
}

void TRenderDevice::ApplyBrightness()
{
    SetGammaRamp(Settings.brightness);
}

// Uses the same curve for red, green and blue, which changes brightness without tinting. The three
// copies of 256 entries fill the whole ramp, so it needs no initialising.
void TRenderDevice::SetGammaRamp(int brightness)
{
    if (!device_)
        return;
    const std::array<uint16_t, 256> channel = BrightnessRamp(brightness);
    D3DGAMMARAMP ramp;
    for (WORD* destination : {ramp.red, ramp.green, ramp.blue})
        std::ranges::copy(channel, destination);
    device_->SetGammaRamp(0, D3DSGR_CALIBRATE, &ramp);
}

// Call it after InitD3D, since the file is read against the adapter's options. The current
// Settings go into the parser along with the text.
void TRenderDevice::ReadVideoIni()
{
    if (const std::optional<Bytes> file = ReadFileBytes(kVideoIni))
        Settings = ParseVideoIni(AsText(*file), Adapter().options, Settings);
    else
        DefaultVideoSettings();
}

void TRenderDevice::DefaultVideoSettings()
{
    Settings.windowed = false;
    // Without D24X8 the depth format keeps its present value.
    if (Adapter().options.d24x8)
        Settings.depthFormat = kFormatD24X8;
    SetDisplayMode(800, 600, 32, 0);
    WriteVideoIni();
}

void TRenderDevice::WriteVideoIni() const
{
    // Without an adapter the settings hold no mode, and must not replace the user's.
    if (!Adapters.empty() && !WriteFileBytes(kVideoIni, AsBytes(FormatVideoIni(Settings))))
        g_TextLog.Write("Could not write %s", kVideoIni);
}

const TAdapter& TRenderDevice::Adapter() const
{
    // Its mode list is empty and its caps are zero, so callers need no check of their own:
    // SupportsVertexShader, for one, answers false.
    static const TAdapter none;
    return Adapters.empty() ? none : Adapters.front();
}

int TRenderDevice::GetMaxTextureWidth() const
{
    D3DCAPS9 caps;
    return device_ && SUCCEEDED(device_->GetDeviceCaps(&caps)) ? int(caps.MaxTextureWidth) : 0;
}

// Needs only the Direct3D object, so it already answers between InitD3D and CreateDevice.
bool TRenderDevice::IsTextureFormatSupported(D3DFORMAT displayFormat, D3DFORMAT textureFormat) const
{
    return direct3d_ &&
           SUCCEEDED(direct3d_->CheckDeviceFormat(D3DADAPTER_DEFAULT, D3DDEVTYPE_HAL, displayFormat, 0,
                                                  D3DRTYPE_TEXTURE, textureFormat));
}

bool TRenderDevice::SupportsVertexShader(int major, int minor) const
{
    // The major version sits in the byte above the minor one, so a plain comparison orders them:
    // 3.0 ends in 0x0300 and passes a test for 2.0, which ends in 0x0200.
    return Adapter().caps.VertexShaderVersion >= DWORD(D3DVS_VERSION(major, minor));
}
