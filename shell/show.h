#pragma once

#include "shell/frame_clock.h"
#include "shell/overlay.h"

/// Plays the scene of the media pack on the global device, managers and scene.
class TShow {
public:
    /// Creates a full-screen device with `window` as its focus, points the managers at the pack and shows the
    /// loading screen. False when there is no device to be had.
    bool CreateDevice(HWND window, const SaverSettings& settings);
    /// Loads and starts the scene. Without one in the pack the show is a blue screen with the clock.
    void Start();
    /// Advances and draws one frame. False, with nothing drawn, while the device is lost or being restored.
    bool FrameStep();
    /// To be called once a second, for the frame rate.
    void EndSecond() { clock_.EndSecond(); }
    /// Releases the scene, the device, Direct3D and the sound, however much of them exists, and restores the
    /// gamma ramp.
    static void Shutdown();

private:
    void InitManagers() const;
    static void InitDeviceObjects();
    void RestoreDevice();
    static void UpdateCamera();
    void Render() const;

    HWND window_ = nullptr;
    SaverSettings settings_;
    TOverlay overlay_;
    TFrameClock clock_;
};

/// Asks g_RenderDevice for the mode and multisample type of `settings`, which then hold what it chose.
void NegotiateDisplayMode(SaverSettings& settings);
