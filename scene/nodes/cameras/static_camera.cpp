/*
 * Times a still shot and offers its pose to the controller that plays it. StartShot loads the
 * countdown, Update runs it down in play, and IsShotOver reports when it reaches 0. Outside play,
 * Update moves the scene camera here while lookThrough_ is set.
 */
#include "scene/nodes/cameras/static_camera.h"

#include "scene/scene.h"
#include "scene/value_container.h"

struct TNode_StaticCamera::TfFOVValueContainer : TValueContainer {
    TfFOVValueContainer()
        : TValueContainer({
              {"time", "Properties", kField<&TNode_StaticCamera::time>},
              {"FOV", "Properties", kField<&TNode_StaticCamera::FOV>},
          })
    {
    }
};

constinit const TNode_Desc TNode_StaticCamera_Desc({
    .typeName = "StaticCamera",
    .category = "Cameras",
    .menuName = "StaticCamera",
    .guiStem = "StaticCamera",
    .dialogName = "IDD_StaticCamera",
    .drawnInPlay = false,
    .hasPosition = true,
    .hasRotation = true,
    .make = MakeNode<TNode_StaticCamera>,
    .values = ValueContainerOf<TNode_StaticCamera::TfFOVValueContainer>,
});

void TNode_StaticCamera::Init()
{
    Layer = RenderLayer::CameraMarkers;
    RegisterRender(*this, Layer);
    AddNodeToGroup(*this, "StaticCamera");
}

// The countdown and lookThrough_ stay behind, as they belong to the running state of one node.
void TNode_StaticCamera::CopyFrom(const TNode& source)
{
    TNode::CopyFrom(source);
    const auto& other = static_cast<const TNode_StaticCamera&>(source);
    time = other.time;
    FOV = other.FOV;
}

void TNode_StaticCamera::Release()
{
    UnregisterRender(*this);
    RemoveNodeFromGroup(*this, "StaticCamera");
}

// In play every still camera counts down, shown or not, so the value may lie far below 0 until
// StartShot sets it again.
void TNode_StaticCamera::Update(float dt)
{
    marker_.Place(*this);
    if (IsScenePlaying())
        remainingTime_ -= dt;
    else if (lookThrough_)
        SetCameraPose(Pose());
}
