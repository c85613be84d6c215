/*
 * Flies the shared scene camera from the polled input. Look changes the heading and the speed,
 * Steer stores a velocity, and Advance applies both to the position for the time that passed. The
 * velocity lasts until the next Steer or Halt, so the camera flies on if neither is called.
 */
#include "tools/flight_camera.h"

#include "engine/base/math.h"
#include "engine/render/render_device.h"
#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "scene/camera.h"

namespace {

/// 1 for the first key, -1 for the second, 0 for both or neither.
float KeyAxis(int positive, int negative)
{
    return float(g_Input.KeyHeld(positive)) - float(g_Input.KeyHeld(negative));
}

} // namespace

void TFlightCamera::PlaceAtStart()
{
    const THeading heading{.yaw = 0, .pitch = -24};
    SetCameraPose({Vec3{0, 1.5f, 0} - heading.Direction() * 25, heading});
}

void TFlightCamera::Look()
{
    speed_ = Clamp(speed_ + g_Input.MouseWheel() * 0.0005f, 0.25f, 25);
    g_CameraAlpha -= g_Input.MouseDX();
    if (g_CameraAlpha > 359)
        g_CameraAlpha -= 360;
    if (g_CameraAlpha < 0)
        g_CameraAlpha += 359;
    // The pitch stops short of 90 degrees, where the view direction would line up with the
    // vertical.
    g_CameraBetta = Clamp(g_CameraBetta - g_Input.MouseDY(), -88, 88);
}

void TFlightCamera::Steer()
{
    const float strafeAngle = g_CameraAlpha * (3.14f / 180);
    const Vec3 left{-std::sin(strafeAngle), 0, std::cos(strafeAngle)};
    velocity_ = CameraPose().heading.Direction() * KeyAxis(DIK_W, DIK_S) + left * KeyAxis(DIK_A, DIK_D);
    if (g_Input.KeyHeld(DIK_LSHIFT))
        velocity_ *= 5;
}

void TFlightCamera::Advance(float milliseconds) const
{
    TCameraPose pose = CameraPose();
    // At speed 1.5, a velocity of length 1 moves the camera 0.3 units in 20 milliseconds, or 1.5
    // units with Shift held.
    pose.position += velocity_ * (speed_ * milliseconds * 0.01f);
    SetCameraPose(pose);
    g_RenderDevice.SetViewMatrix(CameraViewMatrix());
}
