/*
 * Draws and edits a camera path, and runs the test flight in which the editor's camera rides the
 * preview. Panel buttons and keys lead to the same toggle methods, so both obey the same
 * conditions. SetTestFlight is the one place here that changes testFlight_, and it keeps the mouse
 * capture, projection and manipulator in step with it.
 */
#include "engine/mesh/mesh_manager.h"
#include "engine/render/render_device.h"
#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "scene/nodes/cameras/camera_track.h"
#include "scene/panel.h"

void TNode_CameraTrack::Render()
{
    // During a test flight the view is at the preview's own pose, where the marker would be in its
    // way.
    if (!Selected || testFlight_)
        return;
    TPathNode::Render();
    if (TEMDMesh* mesh = g_MeshManager.GetMesh(marker_)) {
        const auto& [position, heading] = preview_.Pose();
        // The mesh is turned a quarter back from the heading: a yaw of 90 places it at 0.
        mesh->Place(0.35f, EulerToMatrix({heading.pitch, heading.yaw - 90, 0}, EulerOrder::XYZ), position);
        mesh->Render();
    }
}

void TNode_CameraTrack::PushGizmo()
{
    // Hiding has to follow the base call, which may place or show the manipulator again.
    TPathNode::PushGizmo();
    if (testFlight_)
        HideGizmo();
}

void TNode_CameraTrack::SetTestFlight(bool on)
{
    // A call that changes nothing returns early, so OnPlayStart and ShowEditorDialog can end a
    // flight without asking whether one is on. A path without segments cannot start a flight, but
    // stopping is not held back by that.
    if (on == testFlight_ || (on && path_.SegmentCount() == 0))
        return;
    // Set before PushGizmo below, which reads testFlight_ to decide whether to hide the
    // manipulator.
    testFlight_ = MouseCaptured = on;
    g_RenderDevice.SetProjectionMatrix(on ? CameraProjection(FOV) : DefaultPerspective());
    if (on) {
        RestartPreview();
        // Poses the camera at once instead of leaving it at the old view until the next Update.
        SetCameraPose(preview_.Pose());
    }
    PushGizmo();
}

void TNode_CameraTrack::ToggleTarget()
{
    // Does nothing without a selected anchor or on the path's last point.
    if (TPathPoint* anchor = SelectedAnchor(); anchor && selected_ != path_.LastPoint())
        anchor->UseTPoint = !anchor->UseTPoint;
}

void TNode_CameraTrack::ToggleAutoTangent()
{
    if (TPathPoint* anchor = SelectedAnchor())
        anchor->autoGenTangent = !anchor->autoGenTangent;
}

void TNode_CameraTrack::ShowEditorDialog(bool show)
{
    // Without the panel and the keys, nothing could end the flight.
    if (!show)
        SetTestFlight(false);
    g_GUIManager.SetVisibleByName("IDD_CameraTrack", show);
    for (const char* button : {"IDCT_Loop", "IDCT_UseTPt", "IDCT_AutoTangent"})
        g_GUIManager.SetTagByName(button, int(ButtonKind::Toggle));
    // These boxes are read back by OnEditorChange, so they must show this node's values first;
    // otherwise numbers left from another camera would be taken over.
    ShowPointValues();
    ShowNumber("IDCT_EFOV", FOV);
    RestartPreview();
}

void TNode_CameraTrack::ShowPointValues() const
{
    const TPathPoint* anchor = SelectedAnchor();
    // Without a selected anchor there is no value to point to, and null is passed instead.
    ShowAnchorValue("IDCT_ESP", anchor ? &anchor->Speed : nullptr);
    ShowAnchorValue("IDCT_EFZ", anchor ? &anchor->FreezeTime : nullptr);
    ShowAnchorValue("IDCT_ERSP", anchor ? &anchor->RotSpeed : nullptr);
}

void TNode_CameraTrack::HandleEditorPanel()
{
    HandlePathButtons("IDCT_");
    if (g_GUIManager.WasClicked("IDCT_UseTPt"))
        ToggleTarget();
    if (g_GUIManager.WasClicked("IDCT_AutoTangent"))
        ToggleAutoTangent();
    if (g_GUIManager.WasClicked("IDCT_Tst"))
        SetTestFlight(!testFlight_);
}

void TNode_CameraTrack::OnEditorChange()
{
    TPathPoint* anchor = SelectedAnchor();
    if (anchor) {
        anchor->Speed = ReadSpeed("IDCT_ESP");
        anchor->FreezeTime = ReadNumber("IDCT_EFZ");
        anchor->RotSpeed = ReadSpeed("IDCT_ERSP");
    }
    // The buttons are set from the node's state, so a change made by key shows on them too;
    // without an anchor both point toggles are off.
    g_GUIManager.SetValueByName("IDCT_UseTPt", anchor && anchor->UseTPoint);
    g_GUIManager.SetValueByName("IDCT_AutoTangent", anchor && anchor->autoGenTangent);
    g_GUIManager.SetValueByName("IDCT_Tst", testFlight_);
    // Limits the typed angle: 200 becomes 120 and 0 becomes 5. It applies with or without a
    // selected anchor.
    FOV = Clamp(ReadNumber("IDCT_EFOV"), 5, 120);
}

void TNode_CameraTrack::OnEditorKeys()
{
    TPathNode::OnEditorKeys();
    if (WasShortcutPressed(DIK_R))
        ToggleTarget();
    // The target moves to the camera just for an anchor that uses one. R is handled above, so
    // pressing both keys in one frame tests the flag as R left it.
    if (TPathPoint* anchor = SelectedAnchor(); anchor && anchor->UseTPoint && WasShortcutPressed(DIK_E))
        anchor->target = CameraPosition();
    if (WasShortcutPressed(DIK_O))
        ToggleAutoTangent();
    if (g_Input.KeyPressed(DIK_F12))
        SetTestFlight(!testFlight_);
}
