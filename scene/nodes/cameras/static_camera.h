#pragma once

#include "scene/camera.h"
#include "scene/marker.h"
#include "scene/node_desc.h"

/// A still shot along the node's z axis, which the screensaver controller holds for a time.
class TNode_StaticCamera : public TNode {
public:
    struct TfFOVValueContainer;

    const TNode_Desc* GetDesc() const override { return &TNode_StaticCamera_Desc; }
    void Init() override;
    void CopyFrom(const TNode& source) override;
    void Release() override;
    void Update(float dt) override;

    void Render() override;
    void PullGizmo() override { PullTransform(GizmoUse::PositionAndRotation); }
    void PushGizmo() override { PushTransform(GizmoUse::PositionAndRotation); }
    void ShowEditorDialog(bool show) override;
    void OnEditorKeys() override;

    THeading ComputeAngles() const { return THeading::Along(Mat_Rotate.Row(2)); }
    TCameraPose Pose() const { return {Position(), ComputeAngles()}; }

    void StartShot() { remainingTime_ = time; }
    bool IsShotOver() const { return remainingTime_ <= 0; }

    /// Of the shot, in seconds.
    float time = 3;
    /// The horizontal angle of view, in degrees.
    float FOV = 45;

private:
    TMarker marker_{"camera.EMD"};
    float remainingTime_ = 0;
    /// The editor's camera follows this one.
    bool lookThrough_ = false;
};
