#pragma once

#include "engine/base/resource_ref.h"
#include "scene/nodes/paths/path_node.h"

/// A camera flight along a path. The screensaver controller flies it during play.
class TNode_CameraTrack : public TPathNode {
public:
    TNode_CameraTrack() : TPathNode(Kind::Camera) {}

    const TNode_Desc* GetDesc() const override { return &TNode_CameraTrack_Desc; }
    void Init() override;
    void CopyFrom(const TNode& source) override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    void OnPlayStart() override { SetTestFlight(false); }

    void Render() override;
    void PushGizmo() override;
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;
    void OnEditorKeys() override;

    /// Whether the editor's camera rides the preview, and should have this camera's FOV.
    bool IsOnTestFlight() const { return testFlight_; }

    /// The horizontal angle of view, in degrees.
    float FOV = 45;

private:
    void ShowPointValues() const override;
    void SetTestFlight(bool on);
    void ToggleTarget();
    void ToggleAutoTangent();

    TResourceRef marker_;
    bool testFlight_ = false;
};
