#pragma once

#include "engine/base/vector.h"

/// Flies the scene's camera with the mouse and the keys of g_Input.
class TFlightCamera {
public:
    /// Where the editors start: looking down on the origin from 25 units away.
    static void PlaceAtStart();

    /// The mouse turns the camera and its wheel changes the speed.
    void Look();
    /// Takes this frame's velocity from W, A, S, D and the left Shift.
    void Steer();
    void Halt() { velocity_ = {}; }
    /// Moves the camera and sets the device's view matrix.
    void Advance(float milliseconds) const;

private:
    float speed_ = 1.5f;
    Vec3 velocity_;
};
