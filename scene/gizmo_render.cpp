// How the manipulator is drawn.
#include "engine/base/math.h"
#include "engine/render/scopes.h"
#include "scene/editor/lines.h"
#include "scene/gizmo.h"

namespace {

constexpr int kShaftLines = 3;
constexpr int kConeLines = 18;
/// The slot holds the three shafts, the same again in the highlight colour, then the three cones.
constexpr int kFirstHighlightLine = 3 * kShaftLines;
constexpr int kFirstConeLine = 6 * kShaftLines;
constexpr int kHandleLines = kFirstConeLine + 3 * kConeLines;

constexpr D3DCOLOR kGrabbedRingColor = 0xFFFFFF00;
constexpr D3DCOLOR kFarRingColor = 0xFF777777;

/// Red, green or blue.
D3DCOLOR AxisColor(int axis, float intensity)
{
    // The shift is 16 for axis 0, 8 for axis 1 and 0 for axis 2; alpha stays full when the
    // intensity dims the colour.
    return 0xFF000000 | ColorByte(intensity) << (16 - 8 * axis);
}

} // namespace

void TGizmo::CreateBuffers()
{
    g_VertexPool.CreateVertexBuffer(handleSlot_, g_LayoutLit, 2 * kHandleLines);
    g_VertexPool.CreateVertexBuffer(ringSlot_, g_LayoutLit, 2 * kRingSegments);
}

void TGizmo::Render(float intensity)
{
    if (!Visible)
        return;
    // HandlePoint scales by size_, so this has to come before the vertices are made; otherwise the
    // handles would keep the size from an earlier view.
    UpdateScreenScale();
    const TStateScope states({{D3DRS_ZENABLE, intensity >= 1}});
    if (mode_ != GizmoMode::Rotate)
        DrawAxes(intensity);
    else
        for (int axis = 0; axis < 3; ++axis)
            DrawRing(axis, intensity);
}

void TGizmo::DrawAxes(float intensity) const
{
    TLineList<kHandleLines> lines;
    const auto addShaft = [&](int axis, D3DCOLOR color) {
        // Two marks stand off the shaft: square to it for moving, slanted for scaling.
        const bool moving = mode_ == GizmoMode::Move;
        // At 0.5 the mark ends level with its start on the shaft; at 0.25 it ends nearer the
        // position, which gives the slant.
        const float reach = moving ? 0.5f : 0.25f;
        lines.Add(Position, HandlePoint(axis, 1.5f), color);
        lines.Add(HandlePoint(axis, 0.5f), HandlePoint(axis, reach, {reach, 0}), color);
        lines.Add(HandlePoint(axis, 0.5f), HandlePoint(axis, reach, {0, reach}), color);
    };
    for (int axis = 0; axis < 3; ++axis)
        addShaft(axis, AxisColor(axis, intensity));
    for (int axis = 0; axis < 3; ++axis)
        addShaft(axis, AxisColor(0, intensity) | AxisColor(1, intensity));
    for (int axis = 0; axis < 3; ++axis) {
        for (int i = 0; i < kConeLines; ++i) {
            const float t = float(i) * (2 * kPi / kConeLines);
            const Vec2 rim = Vec2{std::cos(t) + std::sin(t), std::cos(t) - std::sin(t)} * 0.05f;
            lines.Add(HandlePoint(axis, 1.5f), HandlePoint(axis, 1.25f, rim), AxisColor(axis, intensity));
        }
    }
    g_VertexPool.WriteVertices(handleSlot_, lines.Vertices());

    DrawLines(handleSlot_, 0, kFirstHighlightLine);
    if (grabbedAxis_)
        DrawLines(handleSlot_, kFirstHighlightLine + *grabbedAxis_ * kShaftLines, kShaftLines);
    DrawLines(handleSlot_, kFirstConeLine, 3 * kConeLines);
}

void TGizmo::DrawRing(int axis, float intensity) const
{
    const D3DCOLOR nearColor = grabbedAxis_ == axis ? kGrabbedRingColor : AxisColor(axis, intensity);
    TLineList<kRingSegments> lines;
    for (int i = 0; i < kRingSegments; ++i) {
        const TSegment segment = RingSegment(axis, i);
        // HitHandle applies the same test, so the grey part of a ring is the part that cannot be
        // grabbed.
        lines.Add(segment.from, segment.to, IsOnNearHalf(segment) ? nearColor : kFarRingColor);
    }
    // The three rings share one slot, so each must be drawn before the next overwrites it.
    g_VertexPool.WriteVertices(ringSlot_, lines.Vertices());
    DrawLines(ringSlot_, 0, kRingSegments);
}
