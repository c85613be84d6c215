#pragma once

#include "engine/base/matrix.h"

#include <optional>

struct TEditorMouse;

enum class GizmoMode { Move, Rotate, Scale };

/// Which of the manipulator's scale axes move on their own.
enum class ScaleAxes { Uniform, SeparateY, Separate };

/// The editor's manipulator: three handles that keep their size on the screen. The selected node gives it a
/// transform (PushGizmo) and takes it back every frame (PullGizmo). It sees through the device's matrices.
class TGizmo {
public:
    static constexpr float kMinScale = 0.01f;

    void CreateBuffers();
    /// Also ends a drag.
    void SetMode(GizmoMode mode);
    GizmoMode Mode() const { return mode_; }

    /// Finds the handle under the cursor and, while the press that `mouse` gives it is down, drags it. A
    /// hidden manipulator lets go of its handle.
    void OnMouse(const TEditorMouse& mouse);
    /// Whether a handle is held, or lies under the cursor.
    bool IsDragging() const { return Visible && grabbedAxis_; }
    /// Whether the left button held a handle at the last OnMouse: a drag under way, not a mere hover.
    bool IsHeld() const { return IsDragging() && dragActive_; }
    /// Drops the handle; the next OnMouse looks for one under the cursor again.
    void LetGo();
    /// Turns about x, then y, then z.
    void Rotate(Vec3 degrees);

    /// At an intensity below 1 the handles are dimmed and drawn over everything.
    void Render(float intensity);

    Vec3 Position;
    Mat4 Rotation;
    Vec3 Scale{1, 1, 1};
    bool Visible = true;
    /// Set by the node in PushGizmo; the editor resets it with the selection.
    ScaleAxes IndependentScaleAxes = ScaleAxes::Uniform;

private:
    static constexpr int kRingSegments = 36;

    struct TSegment {
        Vec3 from, to;
    };

    void UpdateScreenScale();
    /// The point `along` and `across` the axis from the position, in units of the handle's size.
    Vec3 HandlePoint(int axis, float along, Vec2 across = {}) const;
    TSegment RingSegment(int axis, int index) const;
    bool IsOnNearHalf(const TSegment& segment) const;

    static bool HitSegment(Vec2 cursor, const TSegment& segment);
    std::optional<TSegment> HitHandle(int axis, Vec2 cursor) const;
    void Grab(Vec2 cursor);
    /// The plane in which a handle is dragged. A handle's own plane is turned about the handle towards a
    /// camera that would see it edge on.
    Vec3 DragPlaneNormal(int axis, Vec3 eye) const;
    void DragAlongAxis(int axis, Vec2 cursor);
    void DragRotate(int axis);

    void DrawAxes(float intensity) const;
    void DrawRing(int axis, float intensity) const;

    GizmoMode mode_ = GizmoMode::Move;
    int handleSlot_ = -1, ringSlot_ = -1;
    std::optional<int> grabbedAxis_;
    /// The button has been down since the handles were last tested.
    bool dragActive_ = false;
    /// Where the cursor's ray last met the plane of the drag.
    std::optional<Vec3> lastHit_;
    Vec3 dragNormal_{0, 1, 0};
    /// Makes the grabbed side of a ring follow the mouse.
    float turnSign_ = 1;
    /// In world units.
    float size_ = 5;
};
