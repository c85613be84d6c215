/*
 * Opens one window and one Direct3D 9 device for the whole test program, draws frames on it and
 * reads surfaces back as float images. The first SetUp opens both; later ones find the window in
 * g_Window and just put the render states, textures and matrices back. Drawing goes through
 * RenderScene and reading through ReadSurface, whichever public method is called. A global
 * GoogleTest environment closes the device, the window and the log after the last case. The log is
 * watched through its file, by remembering how long it was.
 */
#include "tests/support/windows/device_test.h"

#include "engine/base/log.h"
#include "engine/render/effect_manager.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "engine/system/input.h"

namespace {

constexpr char kLogFile[] = "Log.txt";
constexpr DWORD kPatienceMs = 60'000;

HWND g_Window = nullptr;

void PumpMessages()
{
    for (MSG message; PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE);)
        DispatchMessageA(&message);
}

bool AwaitDeviceState(HRESULT state)
{
    // The unsigned difference stays right when the tick count wraps round to 0. Messages are
    // pumped in each round because the window learns of focus changes through them, and the device
    // state depends on the focus.
    for (const DWORD start = GetTickCount(); GetTickCount() - start < kPatienceMs; Sleep(10)) {
        PumpMessages();
        if (g_RenderDevice.TestCooperativeLevel() == state)
            return true;
    }
    return false;
}

/// The buttons are read from the window's messages, as the programs' windows pass them on.
LRESULT WINAPI TestWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    g_Input.TakeButtonMessage(window, message);
    return DefWindowProcA(window, message, wParam, lParam);
}

void OpenDevice()
{
    g_TextLog.Open(kLogFile);
    const WNDCLASSA windowClass{.lpfnWndProc = TestWindowProc,
                                .hInstance = GetModuleHandleA(nullptr),
                                .lpszClassName = "Device test"};
    RegisterClassA(&windowClass);
    g_Window = CreateWindowA(windowClass.lpszClassName, windowClass.lpszClassName, WS_POPUP | WS_VISIBLE, 0,
                             0, TDeviceTest::kWidth, TDeviceTest::kHeight, nullptr, nullptr,
                             windowClass.hInstance, nullptr);
    SetForegroundWindow(g_Window);
    PumpMessages();

    // A failed assertion leaves OpenDevice alone and not the SetUp that called it. g_Window is set
    // by then, so later cases do not try again.
    ASSERT_EQ(g_RenderDevice.InitD3D(), S_OK);
    g_RenderDevice.SetDisplayMode(TDeviceTest::kWidth, TDeviceTest::kHeight, 32, 0);
    ASSERT_EQ(g_RenderDevice.CreateDevice(g_Window), 0);
    g_TextureManager.Init(g_RenderDevice.DisplayFormat());
    g_VertexPool.Init();
    g_EffectManager.Init(g_Window);
}

/// A process that ends with its device alive may crash on the way out.
class TDeviceCloser : public testing::Environment {
    void TearDown() override
    {
        g_EffectManager.Release();
        g_RenderDevice.Shutdown();
        if (g_Window)
            DestroyWindow(std::exchange(g_Window, nullptr));
        g_TextLog.Close();
    }
};
// Registered while the program's globals are set up, before the tests run. GoogleTest takes
// ownership of the object and deletes it.
const testing::Environment* const g_DeviceCloser = testing::AddGlobalTestEnvironment(new TDeviceCloser);

// Gives the channels as 0 to 1, in the order red, green, blue, alpha. In R5G6B5 the texel 0xF800
// has 31 in its top five bits and becomes {1, 0, 0, 1}. A format that is not named here is read as
// four bytes, blue first, and without A8R8G8B8 its fourth byte is ignored and alpha is 1.
Vec4 DecodeTexel(const void* row, UINT x, D3DFORMAT format)
{
    if (format == D3DFMT_A16B16G16R16) {
        const uint16_t* rgba = static_cast<const uint16_t*>(row) + x * 4;
        return Vec4{float(rgba[0]), float(rgba[1]), float(rgba[2]), float(rgba[3])} * (1.0f / 65535);
    }
    if (format == D3DFMT_R5G6B5) {
        const uint16_t rgb = static_cast<const uint16_t*>(row)[x];
        return {float(rgb >> 11) / 31, float(rgb >> 5 & 63) / 63, float(rgb & 31) / 31, 1};
    }
    const uint8_t* bgra = static_cast<const uint8_t*>(row) + x * 4;
    const float alpha = format == D3DFMT_A8R8G8B8 ? bgra[3] : 255;
    return Vec4{float(bgra[2]), float(bgra[1]), float(bgra[0]), alpha} * (1.0f / 255);
}

TImage ReadSurface(ComPtr<IDirect3DSurface9> surface)
{
    if (!surface) {
        ADD_FAILURE() << "there is no surface to read";
        return {TDeviceTest::kWidth, TDeviceTest::kHeight};
    }
    IDirect3DDevice9* device = g_RenderDevice.Device();
    D3DSURFACE_DESC description;
    surface->GetDesc(&description);
    const UINT width = description.Width, height = description.Height;
    // GetRenderTargetData does not take a multisampled surface, so the samples are first resolved
    // into a plain target of the same size and format.
    if (description.MultiSampleType != D3DMULTISAMPLE_NONE) {
        ComPtr<IDirect3DSurface9> resolved;
        device->CreateRenderTarget(width, height, description.Format, D3DMULTISAMPLE_NONE, 0, FALSE,
                                   resolved.Put(), nullptr);
        device->StretchRect(surface.Get(), nullptr, resolved.Get(), nullptr, D3DTEXF_NONE);
        surface = resolved;
    }

    TImage image{int(width), int(height)};
    ComPtr<IDirect3DSurface9> copy;
    D3DLOCKED_RECT rect;
    // GetRenderTargetData needs a copy in system memory with the size and format of the source.
    // The conditions run in this order and stop at the first failure, so the copy is not locked
    // unless it has been filled.
    if (FAILED(device->CreateOffscreenPlainSurface(width, height, description.Format, D3DPOOL_SYSTEMMEM,
                                                   copy.Put(), nullptr)) ||
        FAILED(device->GetRenderTargetData(surface.Get(), copy.Get())) ||
        FAILED(copy->LockRect(&rect, nullptr, D3DLOCK_READONLY))) {
        ADD_FAILURE() << "the surface cannot be read";
        return image;
    }
    // Rows are found by the pitch, which may be larger than the width times the texel size.
    for (UINT y = 0; y < height; ++y)
        for (UINT x = 0; x < width; ++x)
            image.At(int(x), int(y)) =
                DecodeTexel(static_cast<uint8_t*>(rect.pBits) + y * rect.Pitch, x, description.Format);
    copy->UnlockRect();
    return image;
}

void RenderScene(const std::function<void()>& draw, D3DCOLOR clear)
{
    PumpMessages();
    g_RenderDevice.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, clear);
    g_RenderDevice.BeginScene();
    // Set again for each frame, so that what an earlier `draw` did to these states does not reach
    // this one. `draw` may change them for itself.
    g_RenderDevice.SetRenderState(D3DRS_LIGHTING, FALSE);
    g_RenderDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    g_RenderDevice.SetRenderState(D3DRS_ZENABLE, TRUE);
    g_RenderDevice.SetRenderState(D3DRS_ALPHAREF, 5);
    g_RenderDevice.SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    draw();
    g_RenderDevice.EndScene();
}

std::string LogText()
{
    // Writes out the buffers of all open C streams, since the file is read by its name and text
    // still in a buffer would be missed. A file that cannot be read counts as empty.
    std::fflush(nullptr);
    return std::string(AsText(ReadFileBytes(kLogFile).value_or(Bytes())));
}

} // namespace

void TDeviceTest::SetUp()
{
    if (!g_Window)
        OpenDevice();
    // Also stops the cases that follow a failed OpenDevice, before they use a device that is not
    // there.
    ASSERT_TRUE(g_RenderDevice.Device());

    g_RenderDevice.SetDefaultStates();
    g_RenderDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    g_RenderDevice.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    g_RenderDevice.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
    g_RenderDevice.SetRenderState(D3DRS_ZFUNC, D3DCMP_LESSEQUAL);
    g_RenderDevice.SetRenderState(D3DRS_CULLMODE, D3DCULL_CCW);
    for (int stage = 0; stage < TTextureManager::kStageCount; ++stage)
        g_TextureManager.SetTexture(stage, {});
    g_RenderDevice.SetViewMatrix({});
    g_RenderDevice.SetProjectionMatrix(DefaultPerspective());
}

HWND TDeviceTest::Window()
{
    return g_Window;
}

TImage TDeviceTest::DrawFrame(const std::function<void()>& draw, D3DCOLOR clear)
{
    RenderScene(draw, clear);
    // Read before Present, after which the back buffer need not hold this frame any more.
    TImage frame = ReadBackBuffer();
    g_RenderDevice.Present();
    return frame;
}

void TDeviceTest::RunFrame(const std::function<void()>& draw, D3DCOLOR clear)
{
    RenderScene(draw, clear);
    g_RenderDevice.Present();
}

TImage TDeviceTest::ReadBackBuffer()
{
    ComPtr<IDirect3DSurface9> backBuffer;
    g_RenderDevice.Device()->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, backBuffer.Put());
    return ReadSurface(backBuffer);
}

TImage TDeviceTest::ReadTarget(const TResourceRef& target, int face)
{
    return ReadSurface(g_TextureManager.GetSurface(target, face));
}

void TDeviceTest::LookAt(Vec3 eye, Vec3 target)
{
    g_RenderDevice.SetViewMatrix(BuildLookAtMatrix(eye, target, {0, 1, 0}).value());
}

void TDeviceTest::LoseAndResetDevice()
{
    // A full-screen device is lost when its window loses the focus, and it can be reset only after
    // the window is back in front. Waiting for each state in turn keeps Reset from being called
    // too early.
    SetForegroundWindow(GetDesktopWindow());
    ASSERT_TRUE(AwaitDeviceState(D3DERR_DEVICELOST));
    ShowWindow(g_Window, SW_RESTORE);
    SetForegroundWindow(g_Window);
    ASSERT_TRUE(AwaitDeviceState(D3DERR_DEVICENOTRESET));
    ResetDevice();
}

void TDeviceTest::ResetDevice()
{
    // The managers hear of the loss before Reset, because Direct3D 9 refuses to reset while
    // resources in the default pool are alive. They are told to restore theirs once the device
    // works again.
    g_TextureManager.OnLostDevice();
    g_EffectManager.OnLostDevice();
    ASSERT_EQ(g_RenderDevice.Reset(g_Window), 0);
    g_RenderDevice.SetDefaultStates();
    g_RenderDevice.RecreateQueries();
    g_TextureManager.OnResetDevice();
    g_EffectManager.OnResetDevice();
    ASSERT_TRUE(AwaitDeviceState(D3D_OK));
}

TWithoutVertexShader2::TWithoutVertexShader2()
    : version_(std::exchange(g_RenderDevice.Adapters.front().caps.VertexShaderVersion, D3DVS_VERSION(1, 1)))
{
}

TWithoutVertexShader2::~TWithoutVertexShader2()
{
    g_RenderDevice.Adapters.front().caps.VertexShaderVersion = version_;
}

TLogWatch::TLogWatch() : start_(LogText().size()) {}

std::string TLogWatch::Text() const
{
    const std::string text = LogText();
    // substr throws when the start lies past the end, so a log that has become shorter than
    // `start_` gives an empty text.
    return text.substr(std::min(start_, text.size()));
}
