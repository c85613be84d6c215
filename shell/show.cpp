/*
 * Runs the scene on the global device and managers. CreateDevice sets the mode, creates the
 * device, initialises the managers on it and shows the loading screen; Start loads the scene, and
 * FrameStep then advances and draws it, restoring a lost device on the way. Shutdown takes it all
 * down. Since the state lives in globals, the order CreateDevice, Start, FrameStep matters and one
 * show can run at a time.
 */
#include "shell/show.h"

#include "engine/base/log.h"
#include "engine/mesh/anim_manager.h"
#include "engine/mesh/mesh_manager.h"
#include "engine/render/effect_manager.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "engine/sound/sound_manager.h"
#include "engine/system/files.h"
#include "engine/system/media_pack.h"
#include "scene/scene_manager.h"

#include <mmsystem.h>

namespace {

constexpr D3DCOLOR kBackground = 0xFF0000FF;

// LoadScene takes a path, so the member goes through a temporary file. Without the member or the
// file nothing is loaded, and Start carries on.
void LoadSceneUsePack()
{
    if (const std::optional<Bytes> scene = ExtractMember("Data\\Scene.xml"))
        if (const TTempFile file("scene", *scene); file)
            g_SceneManager.LoadScene(file.Path());
}

} // namespace

void NegotiateDisplayMode(SaverSettings& settings)
{
    g_RenderDevice.SetDisplayMode(settings.iWidth, settings.iHeight, settings.iBitCount, settings.iFSAA);
    const TVideoSettings& chosen = g_RenderDevice.Settings;
    settings.iWidth = chosen.mode.width;
    settings.iHeight = chosen.mode.height;
    settings.iBitCount = chosen.BitCount();
    settings.iFSAA = chosen.multisample;
}

bool TShow::CreateDevice(HWND window, const SaverSettings& settings)
{
    window_ = window;
    settings_ = settings;

    RECT size = {0, 0, settings.iWidth, settings.iHeight};
    if (settings.bUseDesktop)
        GetClientRect(window, &size);
    // With bUseDesktop the window's size replaces the configured one, say 1920 by 1080 for 800 by
    // 600, while colour depth and samples still come from the settings.
    g_RenderDevice.SetDisplayMode(size.right, size.bottom, settings.iBitCount, settings.iFSAA);
    if (g_RenderDevice.CreateDevice(window) == TRenderDevice::kDeviceFailed)
        return false;

    InitManagers();
    g_RenderDevice.Settings.brightness = settings.iGamma;
    g_RenderDevice.ApplyBrightness();
    g_TextLog.Write("Create D3D_Device Complete");
    InitDeviceObjects();
    g_TextLog.Write("Init D3D_Device Complete");
    overlay_.DrawLoadingScreen();
    return true;
}

void TShow::InitManagers() const
{
    g_TextureManager.UsePack = true;
    g_TextureManager.Init(g_RenderDevice.DisplayFormat());
    g_VertexPool.Init();
    g_EffectManager.UsePack = true;
    g_EffectManager.Init(window_);
    g_MeshManager.UsePack = true;
    // A box would wait over the loading screen for an answer that a screensaver's user never gives.
    g_MeshManager.Quiet = true;
    g_AnimManager.UsePack = true;

    g_SoundManager.UsePack = true;
    g_SoundManager.Init(window_);
    g_SoundManager.SetMasterVolume(settings_.iMasterVolume);
    // A switched-off kind of sound is muted, not skipped: bMusic false gives volume 0 whatever
    // iMusicVolume says.
    g_SoundManager.SetStreamVolume(settings_.bMusic ? settings_.iMusicVolume : 0);
    g_SoundManager.SetSampleVolume(settings_.bSFX ? settings_.iSoundVolume : 0);
}

// Runs after a reset as well, because Reset puts render states and transforms back to their
// defaults.
void TShow::InitDeviceObjects()
{
    g_RenderDevice.SetDefaultStates();
    g_RenderDevice.SetProjectionMatrix(DefaultPerspective());
}

void TShow::Start()
{
    overlay_.LoadDigitTextures();
    g_SceneManager.Init();
    LoadSceneUsePack();
    g_SceneManager.Start();
    g_TextLog.Write("All Data Was Loaded.");
    // The time spent loading must not count as part of the first frame.
    clock_.Restart(timeGetTime());
}

bool TShow::FrameStep()
{
    // This is the answer from before the restore, so the call that restores the device draws
    // nothing even on success; the next one draws.
    const HRESULT state = g_RenderDevice.TestCooperativeLevel();
    if (state == D3DERR_DEVICENOTRESET)
        RestoreDevice();
    if (FAILED(state))
        return false;

    const float seconds = clock_.Step(timeGetTime());
    g_TextureManager.Animate(seconds);
    g_SceneManager.Update(seconds);
    UpdateCamera();
    Render();
    return true;
}

void TShow::RestoreDevice()
{
    g_TextLog.Write("Device was lost.");
    g_TextLog.Write("Try to restore.");
    // Reset fails while resources in the default pool exist, so the managers let go of theirs
    // first. If it fails, OnLostDevice runs again on the next try, without an OnResetDevice in
    // between.
    g_TextureManager.OnLostDevice();
    g_EffectManager.OnLostDevice();
    if (g_RenderDevice.Reset(window_) == TRenderDevice::kDeviceFailed)
        return; // the next frame tries again
    InitDeviceObjects();
    g_RenderDevice.RecreateQueries();
    g_TextureManager.OnResetDevice();
    g_EffectManager.OnResetDevice();
    g_TextLog.Write("Restore state to complete.\n");
    clock_.Restart(timeGetTime());
}

void TShow::UpdateCamera()
{
    g_RenderDevice.SetViewMatrix(CameraViewMatrix());
}

void TShow::Render() const
{
    g_RenderDevice.Clear(D3DCLEAR_TARGET | D3DCLEAR_ZBUFFER, kBackground);
    g_RenderDevice.BeginScene();
    g_RenderDevice.SetRenderState(D3DRS_LIGHTING, FALSE);
    g_RenderDevice.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    g_RenderDevice.SetRenderState(D3DRS_ZENABLE, TRUE);
    g_RenderDevice.SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    g_RenderDevice.SetRenderState(D3DRS_ALPHAREF, 5);
    g_SceneManager.Render(true);
    overlay_.DrawOverlay(settings_, clock_.FrameRate());
    g_RenderDevice.EndScene();
    g_RenderDevice.Present();
}

void TShow::Shutdown()
{
    g_SceneManager.Clear();
    g_TextureManager.ReleaseAll();
    g_RenderDevice.Shutdown();
    g_SoundManager.Shutdown();
}
