#pragma once

#include "engine/base/matrix.h"

#include <optional>

/// Which of the manipulator's scale axes move on their own.
enum class ScaleAxes { Uniform, SeparateY, Separate };

/// The editor's manipulator. The selected node gives it a transform (PushGizmo) and takes it back every frame
/// (PullGizmo).
class TGizmo {
public:
    /// Whether a handle is held, or lies under the cursor.
    bool IsDragging() const { return grabbedAxis_.has_value(); }

    Vec3 Position;
    Mat4 Rotation;
    Vec3 Scale{1, 1, 1};
    bool Visible = true;
    /// Set by the node in PushGizmo; the editor resets it with the selection.
    ScaleAxes IndependentScaleAxes = ScaleAxes::Uniform;

private:
    std::optional<int> grabbedAxis_;
};
