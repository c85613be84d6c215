/*
 * Lets the user edit a path in the view and draws it while its node is selected. Points lie in one
 * array in which every third index is an anchor and the two between are handles, so segment s runs
 * from 3s to 3s + 3. Mouse, keys and panel buttons all act on the point named by selected_ and
 * targetSelected_. Changes of selection go through Select, which keeps the index valid and then
 * brings the manipulator and the panel up to date. PushGizmo places the manipulator on the
 * selection, and PullGizmo carries its movement back into the path.
 */
#include "engine/base/log.h"
#include "engine/render/vertex_pool.h"
#include "engine/system/key_codes.h"
#include "scene/nodes/paths/path_node.h"
#include "scene/panel.h"

namespace {

constexpr float kPointRadius = 0.25f;
constexpr D3DCOLOR kSelectedColor = 0xAAFF00FF, kAnchorColor = 0xAA00FFFF, kHandleColor = 0xAA00FF00,
                   kTargetColor = 0xAAFF0000;

/// One line strip: the curve, with a stroke out and back to each handle and look-at point.
std::vector<TLitVertex> PathLines(const TBezierPath& path)
{
    // Dividing by kSamples - 1 makes the samples run from exactly 0 to exactly 1 (0/49 to 49/49),
    // so neighbouring segments meet without a gap.
    constexpr int kSamples = 50;
    constexpr D3DCOLOR kHandleLine = 0xFFFFFF00, kTargetLine = 0xFFFF0000;

    std::vector<TLitVertex> strip;
    // Coming back to `from` keeps the strip connected: the next stroke or the curve goes on from
    // the same anchor, with no stray line across the view.
    const auto stroke = [&](Vec3 from, Vec3 to, D3DCOLOR color) {
        for (const Vec3 point : {from, to, from})
            strip.push_back({.position = point, .color = color});
    };
    const auto handle = [&](int anchor, int index) {
        if (path.IsEditable(index))
            stroke(path.Points()[anchor].position, path.Points()[index].position, kHandleLine);
    };
    for (int segment = 0; segment < path.SegmentCount(); ++segment) {
        handle(3 * segment, 3 * segment + 1);
        if (const TPathPoint& anchor = path.Anchor(segment); anchor.UseTPoint)
            stroke(anchor.position, anchor.target, kTargetLine);
        for (int sample = 0; sample < kSamples; ++sample)
            strip.push_back({.position = path.PointAt(segment, float(sample) / (kSamples - 1))});
        // The far handle comes after the samples because the strip has by then reached anchor 3 *
        // segment + 3, where this stroke must begin.
        handle(3 * segment + 3, 3 * segment + 2);
    }
    return strip;
}

// The anchor test comes first, so a UseTPoint set on a handle is ignored.
bool HasTarget(const TBezierPath& path, int index)
{
    return TBezierPath::IsAnchor(index) && path.Points()[index].UseTPoint;
}

} // namespace

// The pointer leads into path_, so use it before anchors are inserted or deleted.
TPathPoint* TPathNode::SelectedAnchor()
{
    return !targetSelected_ && TBezierPath::IsAnchor(selected_) ? &path_.Point(selected_) : nullptr;
}

const TPathPoint* TPathNode::SelectedAnchor() const
{
    return const_cast<TPathNode*>(this)->SelectedAnchor();
}

// Pulls an index past the end back to the last point: with LastPoint() at 3, a request for 6
// selects 3. Both fields must be set before PushGizmo and ShowPointValues, which read them.
void TPathNode::Select(int index, bool target)
{
    // The end of a loop is its first anchor.
    selected_ = path_.IsLooped() && index >= path_.LastPoint() ? 0 : std::min(index, path_.LastPoint());
    targetSelected_ = target;
    PushGizmo();
    ShowPointValues();
}

void TPathNode::InsertPoint(Vec3 position)
{
    if (!SelectedAnchor())
        return;
    const TPathPoint anchor{.position = position, .autoGenTangent = kind_ == Kind::Camera};
    // A full path yields no index; then the selection and the preview stay as they were and only
    // the log tells of it.
    if (const auto index = path_.InsertAnchor(selected_, anchor)) {
        Select(*index);
        RestartPreview();
    } else {
        g_TextLog.Write("Path %s is full: it holds at most %d points", Name.c_str(), TBezierPath::kMaxPoints);
    }
}

void TPathNode::DeleteSelectedAnchor()
{
    if (!SelectedAnchor() || !path_.DeleteAnchor(selected_))
        return;
    // The same index now means another point or lies past the end, so it is selected anew to be
    // clamped and shown.
    Select(selected_);
    RestartPreview();
}

void TPathNode::ToggleLoop()
{
    if (path_.ToggleLoop())
        Select(selected_, targetSelected_);
}

void TPathNode::HandlePathButtons(const std::string& prefix)
{
    if (g_GUIManager.WasClicked(prefix + "Add"))
        InsertPoint(CameraPosition());
    if (g_GUIManager.WasClicked(prefix + "Del"))
        DeleteSelectedAnchor();
    if (g_GUIManager.WasClicked(prefix + "Loop"))
        ToggleLoop();
    // Written on every call and after the clicks, so the button follows the path even when the
    // toggle was refused or came from the keyboard.
    g_GUIManager.SetValueByName(prefix + "Loop", path_.IsLooped());
}

void TPathNode::ShowAnchorValue(std::string_view editBox, const float* value)
{
    g_GUIManager.SetInputModeByName(editBox, value ? InputMode::UnsignedDecimal : InputMode::ReadOnly);
    if (value)
        ShowNumber(editBox, *value);
    else
        g_GUIManager.SetTextByName(editBox, "0");
}

float TPathNode::ReadSpeed(std::string_view editBox)
{
    const float speed = ReadNumber(editBox);
    return speed == 0 ? 0.01f : speed;
}

void TPathNode::OnEditorKeys()
{
    if (WasShortcutPressed(DIK_Y))
        DeleteSelectedAnchor();
    if (WasShortcutPressed(DIK_P))
        InsertPoint(CameraPosition());
    if (WasShortcutPressed(DIK_T))
        ToggleLoop();
}

void TPathNode::OnEditorMouse(const TEditorMouse& mouse)
{
    if (!IsPickingInView(*this, mouse))
        return;
    TPointPicker picker(mouse.cursor);
    // Select can run several times for one click; the last point whose offer the picker accepts
    // stays selected.
    for (int index = 0; index <= path_.LastPoint(); ++index) {
        const TPathPoint& point = path_.Points()[index];
        if (path_.IsEditable(index) && picker.Offer(point.position))
            Select(index);
        if (path_.IsEditable(index) && HasTarget(path_, index) && picker.Offer(point.target))
            Select(index, true);
    }
}

void TPathNode::PushGizmo()
{
    if (!Gizmo)
        return;
    const TPathPoint& point = path_.Points()[selected_];
    Gizmo->Position = targetSelected_ ? point.target : point.position;
    Gizmo->Rotation = {};
    Gizmo->Visible = Selected;
}

// Turns the manipulator's state into a change of the path. With the point at (3, 0, 0) and the
// manipulator at (5, 0, 0), MovePoint gets (2, 0, 0). A look-at point is simply overwritten, as it
// has no handles.
void TPathNode::PullGizmo()
{
    if (!Gizmo)
        return;
    TPathPoint& point = path_.Point(selected_);
    if (targetSelected_) {
        point.target = Gizmo->Position;
        return;
    }
    if (Gizmo->Position != point.position)
        path_.MovePoint(selected_, Gizmo->Position - point.position);
    // TurnHandles needs a handle next to the anchor, and a path without segments has none.
    if (SelectedAnchor() && path_.SegmentCount() > 0 && Gizmo->Rotation != Mat4{})
        TurnHandles(Gizmo->Rotation);
    // The manipulator starts afresh from the point; a rotation left in it would be applied again
    // on the next call.
    Gizmo->Position = point.position;
    Gizmo->Rotation = {};
}

std::function<void()> TPathNode::KeepForCancel()
{
    // The path is captured by value and the node by pointer, so the function must not outlive the
    // node. The path goes back before Select, which checks the index against it.
    return [this, path = path_, selected = selected_, target = targetSelected_] {
        path_ = path;
        Select(selected, target);
        RestartPreview();
    };
}

void TPathNode::TurnHandles(const Mat4& rotation)
{
    // Anchor 0 has no handle before it, so its following one is turned; anchor 3 uses handle 2.
    const int handle = selected_ == 0 ? 1 : selected_ - 1;
    const Vec3 arm = path_.Points()[handle].position - path_.Points()[selected_].position;
    // MovePoint takes a difference: an arm of (1, 0, 0) turned to (0, 1, 0) moves the handle by
    // (-1, 1, 0).
    path_.MovePoint(handle, TransformNormal(arm, rotation) - arm);
}

void TPathNode::DrawLines()
{
    const std::vector<TLitVertex> strip = PathLines(path_);
    if (strip.empty())
        return;
    // The buffer is rewritten in place where possible, and uploaded anew only when that fails.
    if (!g_VertexPool.WriteVertices(lineSlot_, strip))
        g_VertexPool.UploadVertices(lineSlot_, g_LayoutLit, strip);
    g_RenderDevice.SetTexture(0, nullptr);
    // A strip of n vertices makes n - 1 lines.
    if (g_VertexPool.SetStreamSource(0, lineSlot_))
        g_RenderDevice.DrawPrimitive(D3DPT_LINESTRIP, 0, int(strip.size()) - 1);
}

void TPathNode::Render()
{
    if (!Selected)
        return;
    DrawLines();
    for (int index = 0; index <= path_.LastPoint(); ++index) {
        const TPathPoint& point = path_.Points()[index];
        if (!path_.IsEditable(index))
            continue;
        const D3DCOLOR color = TBezierPath::IsAnchor(index) ? kAnchorColor : kHandleColor;
        // While a look-at point is selected, its anchor keeps the ordinary colour although
        // selected_ holds its index.
        const bool selected = index == selected_ && !targetSelected_;
        g_RenderDevice.DrawDebugSphere(point.position, kPointRadius, selected ? kSelectedColor : color);
        if (HasTarget(path_, index))
            g_RenderDevice.DrawDebugSphere(point.target, kPointRadius, kTargetColor);
    }
}
