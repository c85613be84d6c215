/*
 * Registers the camera path type and loads, saves, copies and updates its nodes. The path itself
 * is left to TPathNode; this class adds the FOV, a camera marker and the test flight.
 */
#include "scene/nodes/cameras/camera_track.h"

#include "engine/base/xml_writer.h"
#include "engine/mesh/mesh_manager.h"
#include "scene/marker.h"

constinit const TNode_Desc TNode_CameraTrack_Desc({
    .typeName = "CameraTrack",
    .category = "Cameras",
    .menuName = "TrackCam",
    .guiStem = "CameraTrack",
    .drawnInPlay = false,
    .make = MakeNode<TNode_CameraTrack>,
    .refusal = PathRefusal,
});

void TNode_CameraTrack::Init()
{
    TPathNode::Init();
    marker_ = g_MeshManager.Load("camera.EMD", kEditorMeshFolder);
}

void TNode_CameraTrack::CopyFrom(const TNode& source)
{
    TPathNode::CopyFrom(source);
    // The cast needs a source of this same class, which CloneNode ensures by taking the descriptor
    // from the source.
    FOV = static_cast<const TNode_CameraTrack&>(source).FOV;
}

void TNode_CameraTrack::SaveXML(TXmlWriter& writer) const
{
    WriteXmlBool(writer, kPropertyLevel, "Loped", path_.IsLooped());
    WriteXmlFloat(writer, kPropertyLevel, "FOV", FOV);
    SavePoints(writer);
}

void TNode_CameraTrack::LoadXML(TXmlElement properties)
{
    ReadXmlFloat(properties, "FOV", FOV);
    LoadPoints(properties);
}

void TNode_CameraTrack::Update(float dt)
{
    TPathNode::Update(dt);
    // Comes after the base update, so the camera takes the pose that the update leaves.
    if (testFlight_)
        SetCameraPose(preview_.Pose());
}
