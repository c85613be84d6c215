// The one camera. Camera nodes and the editors write it; the applications build the view from it each frame.
#pragma once

#include "engine/base/matrix.h"

extern float g_CameraX, g_CameraY, g_CameraZ;
/// Yaw in degrees, from +x towards +z.
extern float g_CameraAlpha;
/// Pitch in degrees, upwards.
extern float g_CameraBetta;

/// A line of sight, in the degrees of g_CameraAlpha and g_CameraBetta.
struct THeading {
    float yaw = 0, pitch = 0;

    /// Straight up or down has yaw 0; no direction at all has pitch 0 too.
    static THeading Along(Vec3 direction);
    Vec3 Direction() const;
};

struct TCameraPose {
    Vec3 position;
    THeading heading;
};

TCameraPose CameraPose();
void SetCameraPose(const TCameraPose& pose);
Vec3 CameraPosition();
Mat4 CameraViewMatrix();
/// Where the editor puts what is newly made: 7 units ahead of the camera.
Vec3 PointAheadOfCamera();

/// The projection of a camera node whose horizontal angle is `fov` degrees.
Mat4 CameraProjection(float fov);
