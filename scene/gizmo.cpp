// The manipulator's shape, and how the mouse grabs and drags it.
#include "scene/gizmo.h"

#include "engine/base/math.h"
#include "engine/render/render_device.h"
#include "engine/system/input.h"
#include "scene/node.h"

#include <algorithm>

namespace {

constexpr int kAxisSegments = 12;
/// A camera whose distance from a handle's own plane is below this share of its distance from the node sees
/// that plane nearly edge on: the up handle's in the editor's starting view, the level handles' from the
/// node's height.
constexpr float kEdgeOnShare = 0.2f;

/// Whether `value` lies between the ends, which are moved apart when they are too close to aim at.
bool IsBetween(float value, float a, float b)
{
    const float margin = std::abs(a - b) < 0.02f ? 0.01f : 0;
    return std::min(a, b) - margin < value && value < std::max(a, b) + margin;
}

Vec2 ScreenPoint(Vec4 clip)
{
    return {(clip.x / clip.w + 1) / 2, (1 - clip.y / clip.w) / 2};
}

/// From the camera towards a far point in the cursor's direction.
TRay DragLine(Vec2 cursor)
{
    const TRay ray =
        ScreenRay(cursor, g_RenderDevice.GetInverseViewMatrix(), g_RenderDevice.GetProjectionMatrix());
    return {ray.origin, ray.direction * 1000 - ray.origin};
}

} // namespace

void TGizmo::SetMode(GizmoMode mode)
{
    mode_ = mode;
    dragActive_ = false;
}

void TGizmo::Rotate(Vec3 degrees)
{
    const Vec3 radians = degrees * kDegToRad;
    Rotation = Rotation * RotationX(radians.x) * RotationY(radians.y) * RotationZ(radians.z);
}

void TGizmo::UpdateScreenScale()
{
    size_ = std::abs(0.1f * (TransformHomogeneous(Position, g_RenderDevice.GetViewProjection()).z + 1));
}

Vec3 TGizmo::HandlePoint(int axis, float along, Vec2 across) const
{
    Vec3 offset;
    offset[axis] = along;
    offset[axis == 0 ? 1 : 0] = across.x;
    offset[axis == 2 ? 1 : 2] = across.y;
    return Position + offset * size_;
}

TGizmo::TSegment TGizmo::RingSegment(int axis, int index) const
{
    const auto point = [&](int i) {
        const float t = float(i) * (2 * kPi / kRingSegments);
        return HandlePoint(axis, 0, {std::cos(t) + std::sin(t), std::cos(t) - std::sin(t)});
    };
    return {point(index), point(index + 1)};
}

bool TGizmo::IsOnNearHalf(const TSegment& segment) const
{
    const auto depth = [](Vec3 point) { return TransformPoint(point, g_RenderDevice.GetViewMatrix()).z; };
    return std::min(depth(segment.from), depth(segment.to)) < depth(Position);
}

bool TGizmo::HitSegment(Vec2 cursor, const TSegment& segment)
{
    const Vec4 from = TransformHomogeneous(segment.from, g_RenderDevice.GetViewProjection());
    const Vec4 to = TransformHomogeneous(segment.to, g_RenderDevice.GetViewProjection());
    if (from.z < 0 || to.z < 0)
        return false;
    const Vec2 a = ScreenPoint(from), b = ScreenPoint(to);
    return IsBetween(cursor.x, a.x, b.x) && IsBetween(cursor.y, a.y, b.y);
}

std::optional<TGizmo::TSegment> TGizmo::HitHandle(int axis, Vec2 cursor) const
{
    const bool ring = mode_ == GizmoMode::Rotate;
    for (int i = 0; i < (ring ? kRingSegments : kAxisSegments); ++i) {
        const TSegment segment =
            ring ? RingSegment(axis, i)
                 : TSegment{HandlePoint(axis, float(i) / 8), HandlePoint(axis, float(i + 1) / 8)};
        if ((!ring || IsOnNearHalf(segment)) && HitSegment(cursor, segment))
            return segment;
    }
    return std::nullopt;
}

void TGizmo::Grab(Vec2 cursor)
{
    grabbedAxis_.reset();
    lastHit_.reset();
    for (int axis = 0; axis < 3; ++axis) {
        const std::optional<TSegment> hit = HitHandle(axis, cursor);
        if (!hit)
            continue;
        grabbedAxis_ = axis;
        if (mode_ == GizmoMode::Rotate && axis != 1) {
            const int side = 2 - axis;
            turnSign_ = std::min(hit->from[side], hit->to[side]) < Position[side] ? -1 : 1;
        }
        return;
    }
}

void TGizmo::LetGo()
{
    grabbedAxis_.reset();
    dragActive_ = false;
}

void TGizmo::OnMouse(const TEditorMouse& mouse)
{
    if (!Visible)
        return LetGo();
    UpdateScreenScale();
    if (!dragActive_)
        Grab(mouse.cursor);
    dragActive_ = mouse.press == PressPhase::Began || mouse.press == PressPhase::Held;
    if (!dragActive_ || !grabbedAxis_)
        return;
    if (mode_ == GizmoMode::Rotate)
        DragRotate(*grabbedAxis_);
    else
        DragAlongAxis(*grabbedAxis_, mouse.cursor);
}

Vec3 TGizmo::DragPlaneNormal(int axis, Vec3 eye) const
{
    // The x and z handles move in the level plane through the node, the y handle in the plane across z.
    Vec3 own;
    own[axis == 1 ? 2 : 1] = 1;
    const Vec3 toEye = eye - Position;
    Vec3 facing = toEye;
    facing[axis] = 0;
    if (std::abs(Dot(toEye, own)) >= kEdgeOnShare * Length(toEye) || Length(facing) == 0)
        return own;
    // The plane through the handle's line that faces the camera.
    return Normalize(facing);
}

void TGizmo::DragAlongAxis(int axis, Vec2 cursor)
{
    const TRay line = DragLine(cursor);
    // Chosen as the drag begins, so that a plane that is near edge on is not swapped for another under way.
    if (!lastHit_)
        dragNormal_ = DragPlaneNormal(axis, line.origin);
    const std::optional<Vec3> hit = RayPlane(line, Position, dragNormal_);
    if (!hit || !IsFinite(*hit))
        return;
    const float distance = (*hit - lastHit_.value_or(*hit))[axis];
    lastHit_ = hit;

    if (mode_ == GizmoMode::Move) {
        Position[axis] += distance;
    } else {
        float& scale = Scale[axis <= int(IndependentScaleAxes) ? axis : 0];
        scale = std::max(kMinScale, scale + distance);
    }
}

void TGizmo::DragRotate(int axis)
{
    const float vertical = g_Input.MouseDY() * turnSign_;
    Vec3 degrees;
    degrees[axis] = 0.5f * (axis == 0 ? vertical : axis == 1 ? -g_Input.MouseDX() : -vertical);
    Rotate(degrees);
}
