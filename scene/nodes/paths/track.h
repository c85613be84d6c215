#pragma once

#include "scene/nodes/paths/path_node.h"

/// A path that other nodes ride through their "Track" sub-node.
class TNode_Track : public TPathNode {
public:
    TNode_Track() : TPathNode(Kind::Plain) {}

    const TNode_Desc* GetDesc() const override { return &TNode_Track_Desc; }
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override { LoadPoints(properties); }

    void Render() override;
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override { HandlePathButtons("IDTRK_"); }
    void OnEditorChange() override;

private:
    void ShowPointValues() const override;
};

/// Moves and turns its owner along a track while the scene plays and the owner is active, and activates a
/// node each time it passes the end.
class TNode_GFX_Track : public TNode_GFX {
public:
    static constexpr size_t kMaxName = 127;

    const TNode_GFX_Desc* GetDesc() const override { return &TNode_GFX_Track_Desc; }
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void CopySettings(const TNode_GFX& source) override;
    void Update(float dt) override;
    void OnPlayStart() override;
    void OnPlayStop() override;
    void Release() override;

    void PushGizmo() override { HideGizmo(); }
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;

    std::string TrackName;
    std::string TrigerName;
    /// Degrees added to the heading. At 0 the owner's +x points along the path.
    float Rotate = 0;

private:
    void StartRide();
    /// Puts the owner back; the editor's test ride also gives it its rotation back.
    void StopRide();

    TNodeRef<TNode_Track> track_;
    TFlight flight_;
    bool riding_ = false;
    bool testRide_ = false;
    Vec3 positionBeforeRide_;
    Mat4 rotationBeforeRide_;
};
