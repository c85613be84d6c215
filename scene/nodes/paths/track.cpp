/*
 * Saves tracks and carries a sub-node's owner along one. StartRide finds the track by name, notes
 * the owner's placement and puts the flight at segment 0; Update then advances the flight and
 * writes its pose to the owner until StopRide puts the owner back. The same ride serves play and
 * the editor's test, told apart by testRide_, while riding_ says whether there is a placement to
 * restore.
 */
#include "scene/nodes/paths/track.h"

#include "engine/base/xml_writer.h"
#include "scene/scene.h"

constinit const TNode_Desc TNode_Track_Desc({
    .typeName = "Track",
    .category = "Track",
    .menuName = "Track",
    .guiStem = "Track",
    .drawnInPlay = false,
    .hasPosition = true,
    .make = MakeNode<TNode_Track>,
    .refusal = PathRefusal,
});

constinit const TNode_GFX_Desc TNode_GFX_Track_Desc({
    .name = "Track",
    .guiStem = "GFX_Track",
    .parentTypes = {"Model", "PointLight", "ParticaleEmmiter", "ParticaleBoxEmmiter", "ParticaleModelEmmiter",
                    "ParticaleModelBoxEmmiter", "SFX", "BillBoards"},
    .make = MakeGFX<TNode_GFX_Track>,
});

void TNode_Track::SaveXML(TXmlWriter& writer) const
{
    // The loop flag is written here because SavePoints writes the points alone; LoadPoints reads
    // both.
    WriteXmlBool(writer, kPropertyLevel, "Loped", path_.IsLooped());
    SavePoints(writer);
}

// LoadXML looks for these exact spellings, so renaming an element would lose the value in scenes
// already saved.
void TNode_GFX_Track::SaveXML(TXmlWriter& writer) const
{
    WriteXmlString(writer, kPropertyLevel, "TrackName", TrackName);
    WriteXmlString(writer, kPropertyLevel, "TrigerName", TrigerName);
    WriteXmlFloat(writer, kPropertyLevel, "Rotate", Rotate);
}

void TNode_GFX_Track::LoadXML(TXmlElement properties)
{
    ReadXmlString(properties, "TrackName", TrackName, kMaxName);
    ReadXmlString(properties, "TrigerName", TrigerName, kMaxName);
    ReadXmlFloat(properties, "Rotate", Rotate);
}

void TNode_GFX_Track::CopySettings(const TNode_GFX& source)
{
    // Only the settings are taken; the ride's state belongs to each sub-node and its own owner.
    const auto& other = static_cast<const TNode_GFX_Track&>(source);
    TrackName = other.TrackName;
    TrigerName = other.TrigerName;
    Rotate = other.Rotate;
}

void TNode_GFX_Track::OnPlayStart()
{
    StopRide(); // a test ride must not become the place that the owner returns to
    StartRide();
}

void TNode_GFX_Track::OnPlayStop()
{
    StopRide();
}

void TNode_GFX_Track::Release()
{
    if (testRide_)
        StopRide(); // or the owner would be stranded somewhere along the track
}

void TNode_GFX_Track::StartRide()
{
    track_ = static_cast<TNode_Track*>(FindNodeInGroup("Track", TrackName));
    // A track without a segment has nothing to travel, so the ride does not begin and the owner is
    // left alone.
    riding_ = track_ && track_->Path().SegmentCount() > 0;
    if (!riding_)
        return;
    flight_.StartSegment(track_->Path(), 0);
    positionBeforeRide_ = Owner->Position();
    rotationBeforeRide_ = Owner->Mat_Rotate;
    testRide_ = MouseCaptured = !IsScenePlaying();
}

void TNode_GFX_Track::StopRide()
{
    // Without a ride the saved placement is unset or out of date. testRide_ keeps its value after
    // a ride, so this check also covers Release.
    if (!riding_)
        return;
    riding_ = MouseCaptured = false;
    Owner->SetPosition(positionBeforeRide_);
    if (testRide_)
        Owner->Mat_Rotate = rotationBeforeRide_;
    Owner->RefreshPlacement();
}

void TNode_GFX_Track::Update(float dt)
{
    constexpr float kRiderRotSpeed = 12.5f;
    // The ride must end before flight_ would use a track that is no longer there.
    if (!track_)
        StopRide();
    if (!riding_)
        return;

    // During play an inactive owner is held at its present pose; a test ride moves whatever the
    // owner's activity.
    const bool moves = Owner->IsActive() || !IsScenePlaying();
    // Advance stands before the name check so that the flight moves on even when there is no node
    // to activate.
    if (moves && flight_.Advance(track_->Path(), dt, kRiderRotSpeed) && !TrigerName.empty())
        if (TNode* trigger = FindNodeByName(TrigerName))
            trigger->SetActive(true);

    const auto& [position, heading] = flight_.Pose();
    Owner->SetPosition(position);
    // With Rotate at 90 and a heading of 30 degrees, the owner's yaw is 120.
    Owner->Mat_Rotate = EulerToMatrix({0, Rotate + heading.yaw, -heading.pitch}, EulerOrder::XZY);
    Owner->RefreshPlacement();
}
