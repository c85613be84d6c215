// Tests on a real Direct3D device. Link test_support_windows.
#pragma once

#include "content/bake/kit/image.h"
#include "engine/base/resource_ref.h"
#include "engine/render/render_device.h"

#include <functional>
#include <gtest/gtest.h>

/// One full-screen 800 x 600 device serves all the cases of a program, with the texture manager, the vertex
/// pool and the effect manager initialised for loose files, and the log open as "Log.txt". Each case starts
/// with the default states, no textures, an identity view and the default perspective.
class TDeviceTest : public testing::Test {
public:
    static constexpr int kWidth = 800, kHeight = 600;
    /// What DrawFrame clears to unless told otherwise: the show's own blue.
    static constexpr D3DCOLOR kClearColor = 0xFF0000FF;

    static HWND Window();

    /// One frame as the show draws it: cleared, z test on, blending off. Gives the picture that was
    /// presented.
    static TImage DrawFrame(const std::function<void()>& draw, D3DCOLOR clear = kClearColor);
    /// The same without reading the picture back, which is much faster.
    static void RunFrame(const std::function<void()>& draw, D3DCOLOR clear = kClearColor);
    /// What has been drawn since the last Present. Alpha is 1.
    static TImage ReadBackBuffer();
    /// A render target of 8 or 16 bits a channel.
    static TImage ReadTarget(const TResourceRef& target, int face = 0);

    /// Sets the view matrix.
    static void LookAt(Vec3 eye, Vec3 target);

    /// Really loses the device, by giving the focus away and taking it back, then does as ResetDevice.
    static void LoseAndResetDevice();
    /// Resets the device into g_RenderDevice.Settings and restores the managers, states and matrices.
    static void ResetDevice();

protected:
    void SetUp() override;
};

/// While it lives the adapter reports vertex shader 1.1, as an old card does.
class TWithoutVertexShader2 {
public:
    TWithoutVertexShader2();
    TWithoutVertexShader2(const TWithoutVertexShader2&) = delete;
    ~TWithoutVertexShader2();

private:
    DWORD version_;
};

/// What the log has received since this object was made.
class TLogWatch {
public:
    TLogWatch();
    std::string Text() const;

private:
    size_t start_;
};
