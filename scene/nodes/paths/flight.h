#pragma once

#include "scene/camera.h"
#include "scene/nodes/paths/bezier_path.h"

/// One traveller's progress along a path. Each keeps its own, so any number can share a path, and the path
/// may be edited between two steps. The pose stays finite whatever the path and the step.
class TFlight {
public:
    /// Stands on the segment's first anchor, already facing the way it should.
    void StartSegment(const TBezierPath& path, int segment);

    /// Moves on by `dt` seconds and turns towards the direction of travel or the anchor's look-at point, at
    /// `rotSpeed` or else the anchor's own. True in the step that passes the end of the path, from where the
    /// flight wraps to the start; a path without length ends in every step.
    bool Advance(const TBezierPath& path, float dt, std::optional<float> rotSpeed = {});

    const TCameraPose& Pose() const { return pose_; }

private:
    bool Travel(const TBezierPath& path, float seconds);
    void Turn(Vec3 direction, float share);

    TCameraPose pose_;
    int segment_ = 0;
    float distance_ = 0;
    float freezeLeft_ = 0;
};
