/*
 * Connects both track classes to their editor panels. A track's panel edits the speed of the
 * selected anchor and restarts the preview marker; the sub-node's panel picks the track, the node
 * to activate and the added rotation, and starts or stops a test ride.
 */
#include "engine/render/render_device.h"
#include "scene/nodes/paths/track.h"
#include "scene/panel.h"

void TNode_Track::Render()
{
    TPathNode::Render();
    if (Selected)
        g_RenderDevice.DrawDebugSphere(preview_.Pose().position, 0.35f, 0xAAFFFF00);
}

void TNode_Track::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_Track", show);
    g_GUIManager.SetTagByName("IDTRK_Loop", int(ButtonKind::Toggle));
    ShowPointValues();
    RestartPreview();
}

void TNode_Track::ShowPointValues() const
{
    const TPathPoint* anchor = SelectedAnchor();
    // A null pointer makes the box read-only, so a handle offers no speed to edit.
    ShowAnchorValue("IDTRK_ESP", anchor ? &anchor->Speed : nullptr);
}

void TNode_Track::OnEditorChange()
{
    if (TPathPoint* anchor = SelectedAnchor())
        anchor->Speed = ReadSpeed("IDTRK_ESP");
}

void TNode_GFX_Track::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_GFXTrack", show);
    if (!show)
        return;
    ShowGroupNames("IDGFTRName", "Track", TrackName);
    g_GUIManager.SetTextByName("IDGFTRTrg", TrigerName);
}

void TNode_GFX_Track::HandleEditorPanel()
{
    // One button does both, by riding_; OnEditorChange then writes riding_ back to it, so it does
    // not stay down when StartRide found no usable track.
    if (g_GUIManager.WasClicked("IDGFTR_Tst"))
        riding_ ? StopRide() : StartRide();
    if (g_GUIManager.WasCommand("IDGFTRName", GuiEvent::SelectionChanged) ||
        g_GUIManager.WasCommand("IDGFTRName", GuiEvent::ItemChosen))
        TrackName = Cut(SelectedItemText("IDGFTRName"), kMaxName);
    ReadSlider("IDGFTRRot", Rotate, 3.6f);
}

void TNode_GFX_Track::OnEditorChange()
{
    g_GUIManager.SetValueByName("IDGFTR_Tst", riding_);
    // The factor 3.6 must match the one in HandleEditorPanel: 90 degrees are shown as 25, and 25
    // is read as 90.
    ShowSlider("IDGFTRRot", Rotate / 3.6f);
    TrigerName = Cut(g_GUIManager.GetTextByName("IDGFTRTrg"), kMaxName);
}
