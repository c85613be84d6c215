/*
 * Keeps the camera in globals as a position and two angles in degrees, and derives its direction
 * and view from them on each call. Yaw turns from +x towards +z, and pitch rises towards +y. Along
 * turns a direction into these angles and Direction turns them back into a unit vector.
 */
#include "scene/camera.h"

#include "engine/base/math.h"

float g_CameraX = 0, g_CameraY = 0, g_CameraZ = 0;
float g_CameraAlpha = 0;
float g_CameraBetta = 0;

THeading THeading::Along(Vec3 direction)
{
    const Vec3 d = Normalize(direction);
    const float level = Length(Vec2{d.x, d.z});
    // Straight up or down has no yaw, so 0 is chosen: {0, 1, 0} gives yaw 0 and pitch 90.
    return {level > 0 ? WrapDegrees(std::atan2(d.z, d.x) * kRadToDeg) : 0,
            std::atan2(d.y, level) * kRadToDeg};
}

Vec3 THeading::Direction() const
{
    const float a = yaw * kDegToRad;
    const float b = pitch * kDegToRad;
    return {std::cos(b) * std::cos(a), std::sin(b), std::cos(b) * std::sin(a)};
}

TCameraPose CameraPose()
{
    return {CameraPosition(), {g_CameraAlpha, g_CameraBetta}};
}

void SetCameraPose(const TCameraPose& pose)
{
    g_CameraX = pose.position.x;
    g_CameraY = pose.position.y;
    g_CameraZ = pose.position.z;
    g_CameraAlpha = pose.heading.yaw;
    g_CameraBetta = pose.heading.pitch;
}

Vec3 CameraPosition()
{
    return {g_CameraX, g_CameraY, g_CameraZ};
}

// Aimed from the origin: far from it, position + direction would lose the digits that keep a pan smooth.
Mat4 CameraViewMatrix()
{
    const Mat4 turn = BuildLookAtMatrix({}, CameraPose().heading.Direction(), {0, 1, 0}).value_or(Mat4{});
    // The turn is built around the origin, so the camera's position has to be taken off first.
    return TranslationMatrix(-CameraPosition()) * turn;
}

Vec3 PointAheadOfCamera()
{
    return CameraPosition() + CameraPose().heading.Direction() * 7;
}

Mat4 CameraProjection(float fov)
{
    return ScenePerspective(fov, 0.75f * fov);
}
