#include "tools/core.h"

#include "engine/base/log.h"
#include "engine/mesh/mesh_manager.h"
#include "engine/render/effect_manager.h"
#include "engine/render/post_effects.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/input.h"
#include "engine/system/modal.h"
#include "gui/gui_manager.h"
#include "scene/scene_manager.h"

#include <mmsystem.h>

ICore* g_pCore = nullptr;

namespace {

constexpr char kWindowClass[] = "Brimwork";
constexpr char kGameIni[] = "game.ini";
constexpr UINT_PTR kFrameRateTimer = 7;
constexpr float kMouseFactor = 2.25f;

LRESULT CALLBACK ICoreWindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return g_pCore ? g_pCore->WindowProc(window, message, wParam, lParam)
                   : DefWindowProcA(window, message, wParam, lParam);
}

Vec2 BackBufferSize()
{
    const D3DPRESENT_PARAMETERS& present = g_RenderDevice.PresentParameters();
    return {float(present.BackBufferWidth), float(present.BackBufferHeight)};
}

void PaintBlack(HWND window)
{
    PAINTSTRUCT paint;
    RECT client;
    const HDC dc = BeginPaint(window, &paint);
    GetClientRect(window, &client);
    PatBlt(dc, 0, 0, client.right, client.bottom, BLACKNESS);
    EndPaint(window, &paint);
}

/// The cursor is tracked in client pixels, so they must be the back buffer's: a window of another size would
/// show a stretched picture, with part of it out of the cursor's reach.
void FitWindowToBackBuffer(HWND window)
{
    if (!g_RenderDevice.PresentParameters().Windowed)
        return;
    const Vec2 size = BackBufferSize();
    RECT frame{0, 0, LONG(size.x), LONG(size.y)};
    AdjustWindowRect(&frame, DWORD(GetWindowLongA(window, GWL_STYLE)), FALSE);
    const UINT show = IsWindowVisible(window) ? SWP_SHOWWINDOW : SWP_NOACTIVATE; // a hidden one stays so
    SetWindowPos(window, HWND_NOTOPMOST, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOMOVE | show);
}

} // namespace

ICore::ICore()
{
    g_pCore = this;
}

ICore::~ICore()
{
    g_pCore = nullptr;
}

void ICore::Init(HINSTANCE instance)
{
    if (IsUnattended())
        TModalScope::SetUnattended();
    LoadGameIni();

    const WNDCLASSA windowClass{.style = CS_HREDRAW | CS_VREDRAW,
                                .lpfnWndProc = ICoreWindowProc,
                                .hInstance = instance,
                                .hbrBackground = HBRUSH(GetStockObject(WHITE_BRUSH)),
                                .lpszClassName = kWindowClass};
    RegisterClassA(&windowClass);
    window_ = CreateWindowExA(0, kWindowClass, "Kavro", WS_POPUP | WS_CAPTION, CW_USEDEFAULT, CW_USEDEFAULT,
                              800, 600, nullptr, nullptr, instance, nullptr);
    if (!IsUnattended()) {
        ShowWindow(window_, SW_SHOWNORMAL);
        UpdateWindow(window_);
    }

    g_TextLog.Open("Log.txt");
    if (SUCCEEDED(g_RenderDevice.InitD3D())) {
        g_RenderDevice.ReadVideoIni();
        // A full-screen device would take the display, and the activation with it, from the user.
        if (IsUnattended())
            g_RenderDevice.Settings.windowed = true;
    }
}

int ICore::Run()
{
    if (!CreateDevice()) {
        constexpr char kNoDevice[] = "The editor cannot start: no Direct3D device could be created.";
        g_TextLog.Write("%s", kNoDevice);
        ShowMessageBox(window_, kNoDevice, "Error!", MB_OK | MB_ICONERROR);
        Quit(EXIT_FAILURE);
        return EXIT_FAILURE;
    }
    RestoreDeviceObjects();
    InitApp();
    g_SceneManager.Init();
    if (!IsUnattended())
        g_Input.Init(window_, /*exclusiveMouse=*/false);

    lastFrameTime_ = timeGetTime();
    ready_ = true;
    active_ = active_ || IsUnattended(); // a hidden window is never activated
    SetCursor(nullptr);
    SetTimer(window_, kFrameRateTimer, 1000, nullptr);

    MSG message{};
    while (message.message != WM_QUIT) {
        if (active_ ? PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE)
                    : GetMessageA(&message, nullptr, 0, 0)) {
            TranslateMessage(&message);
            DispatchMessageA(&message);
        } else if (active_) {
            Frame();
        }
    }
    return int(message.wParam);
}

void ICore::Quit(int exitCode)
{
    exitCode_ = exitCode;
    DestroyWindow(window_);
}

bool ICore::CreateDevice()
{
    if (!g_RenderDevice.Adapters.empty())
        g_RenderDevice.CreateDevice(window_);
    if (!g_RenderDevice.Device())
        return false;
    g_TextLog.Write("Creating D3DDevice successfull");
    g_TextLog.Write("%s", "");

    FitWindowToBackBuffer(window_);
    screenSize_ = BackBufferSize();
    cursor_ = {0.2f, 0.2f};
    InitManagers();
    g_SoundManager.Init(window_);
    g_PostEffects.CreateTargets();
    return true;
}

void ICore::InitManagers()
{
    g_TextureManager.Init(g_RenderDevice.DisplayFormat());
    g_VertexPool.Init();
    g_EffectManager.Init(window_);
}

void ICore::RestoreDevice()
{
    g_TextLog.Write("Restoring device.");
    g_TextureManager.OnLostDevice();
    g_EffectManager.OnLostDevice();
    g_Input.Release();

    g_RenderDevice.Reset(window_);
    FitWindowToBackBuffer(window_);
    g_Input.Init(window_, /*exclusiveMouse=*/false);

    RestoreDeviceObjects();
    g_RenderDevice.RecreateQueries();
    g_TextureManager.OnResetDevice();
    g_EffectManager.OnResetDevice();
    OnDeviceRestored();

    screenSize_ = BackBufferSize();
    FollowPointer();
    InitManagers();
    g_TextLog.Write("Restore state to complete.");
    g_TextLog.Write("%s", "");
    lastFrameTime_ = timeGetTime();
}

// The pointer stays where it was on the screen, and no move may be told until it moves again: left at its
// fractions, the cursor would be drawn elsewhere, and a click would land where the pointer is not.
void ICore::FollowPointer()
{
    POINT pointer;
    if (!CursorLocked && GetCursorPos(&pointer) && ScreenToClient(window_, &pointer))
        cursor_ = {float(pointer.x) / screenSize_.x, float(pointer.y) / screenSize_.y};
}

void ICore::ReleaseDevice()
{
    g_RenderDevice.Shutdown();
    g_SoundManager.Shutdown();
}

void ICore::Frame()
{
    if (std::exchange(closeWaiting_, false) && g_RenderDevice.Device())
        Close();
    if (!g_RenderDevice.Device())
        return; // also when the window has just been closed
    ReadInput();
    for (const auto hook : {&ICore::OnUpdate, &ICore::OnGUIEvents, &ICore::OnGUIRefresh}) {
        (this->*hook)();
        if (!g_RenderDevice.Device())
            return; // the hook has quit
    }
    // The mouse turns the camera, or the scene plays, from now on, or the panels are back: a press under way
    // ends for its owner, before the scene's frame could go on with it.
    if (const bool shown = IsGUIShown(); std::exchange(guiShown_, shown) != shown)
        g_Input.EndPresses();
    g_SceneManager.ReadEditorDialogs();

    const HRESULT state = g_RenderDevice.TestCooperativeLevel();
    if (state == D3DERR_DEVICELOST)
        OnDeviceLost();
    else if (state == D3DERR_DEVICENOTRESET)
        RestoreDevice();
    if (FAILED(state))
        return;

    const DWORD now = timeGetTime();
    const float milliseconds = float(std::max(0, int(now - std::exchange(lastFrameTime_, now))));
    g_TextureManager.Animate(milliseconds * 0.001f);
    g_SceneManager.Update(milliseconds * 0.001f);
    OnTime(milliseconds);
    Render();
}

void ICore::ReadInput()
{
    g_Input.PollMouse();
    g_Input.PollKeyboard();
    const bool shown = IsGUIShown();
    g_GUIManager.ProcessMouse(cursor_, shown);
    g_SceneManager.OnMouse({.cursor = cursor_,
                            .pixels = {cursor_.x * screenSize_.x, cursor_.y * screenSize_.y},
                            .screenSize = screenSize_,
                            .factor = kMouseFactor,
                            .panelsShown = shown});
    OnInput();
    g_GUIManager.ProcessKeyboard();
    g_SceneManager.OnKeys(shown);
}

LRESULT ICore::WindowProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    switch (message) {
    case WM_DESTROY:
        Shutdown();
        PostQuitMessage(exitCode_);
        return 0;
    case WM_CLOSE:
        // A box has a message loop of its own, so the question would come up inside it, or in the middle
        // of what raised it.
        if (TModalScope::IsAnyOpen())
            closeWaiting_ = true;
        else
            Close();
        return 0;
    case WM_ACTIVATE:
        active_ = true;
        // The window that takes the activation, or the system, has the mouse now: a press held here ends.
        if (LOWORD(wParam) == WA_INACTIVE)
            g_Input.EndPresses();
        g_Input.AcquireKeyboard(true);
        g_Input.AcquireMouse(true);
        break;
    case WM_SIZE:
        if (wParam == SIZE_MINIMIZED)
            g_Input.EndPresses();
        break;
    case WM_PAINT:
        PaintBlack(window);
        break;
    case WM_SETCURSOR:
        SetCursor(nullptr);
        break;
    case WM_TIMER:
        frameRate_ = std::exchange(frameCounter_, 0.0f);
        break;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_MBUTTONDOWN:
        // The press lands where the pointer is, also when no move has been told since it came back.
        if (ready_ && !CursorLocked && GetActiveWindow() == window) {
            const Vec2 pixels = CursorFromLParam(lParam);
            cursor_ = {pixels.x / screenSize_.x, pixels.y / screenSize_.y};
        }
        g_Input.TakeButtonMessage(window, message);
        SetCapture(window); // the buttons are read from the messages, so the release must come here too
        break;
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
        g_Input.TakeButtonMessage(window, message);
        if (!(wParam & (MK_LBUTTON | MK_RBUTTON | MK_MBUTTON)))
            ReleaseCapture();
        break;

    case WM_MOUSEMOVE:
        if (active_ && ready_ && !CursorLocked) {
            const Vec2 pixels = CursorFromLParam(lParam);
            cursor_ = {pixels.x / screenSize_.x, pixels.y / screenSize_.y};
        }
        break;
    }
    return MsgProc(window, message, wParam, lParam);
}

LRESULT ICore::MsgProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    return DefWindowProcA(window, message, wParam, lParam);
}

Vec2 ICore::CursorFromLParam(LPARAM lParam)
{
    return {float(int16_t(LOWORD(lParam))), float(int16_t(HIWORD(lParam)))};
}

void ICore::Close()
{
    if (MayClose())
        DestroyWindow(window_);
}

void ICore::Shutdown()
{
    g_TextLog.Close();
    SaveGameIni();
    if (!g_RenderDevice.Adapters.empty() && !IsUnattended())
        g_RenderDevice.WriteVideoIni();
    OnDestroy();
    // Nodes hold resources of the managers, so they go first.
    g_SceneManager.Stop();
    g_SceneManager.Clear();
    ReleaseDevice();
    g_Input.Release();
}

void ICore::LoadGameIni()
{
    if (const TFilePtr file{std::fopen(kGameIni, "r")})
        LoadSettings(file.get());
    else
        SaveGameIni();
}

void ICore::SaveGameIni()
{
    // Opening for writing would empty a read-only file under Wine; Windows refuses.
    if (IsReadOnlyFile(kGameIni))
        return;
    if (const TFilePtr file{std::fopen(kGameIni, "w")})
        SaveSettings(file.get());
}
