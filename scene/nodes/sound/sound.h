#pragma once

#include "scene/marker.h"
#include "scene/node_desc.h"

/// A sound effect that plays while the node is active, flat or from the node's position. Its file is loaded
/// for the length of a play.
class TNode_Sound : public TNode {
public:
    const TNode_Desc* GetDesc() const override { return &TNode_Sound_Desc; }
    void Init() override;
    void CopyFrom(const TNode& source) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    void Render() override;
    void SetActive(bool active) override;
    void OnPlayStart() override;
    void OnPlayStop() override;

    void PullGizmo() override { PullTransform(GizmoUse::Position); }
    void PushGizmo() override { PushTransform(GizmoUse::Position); }
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;

    /// The file's path, under the current directory or in the media pack.
    std::string SFX;
    bool SND3D = true;
    bool Looped = false;
    /// A 3D sound is at full volume up to DistToFall and falls evenly to silence at Distance.
    float Distance = 30, DistToFall = 10;
    /// From 0 to 1.
    float Volume = 1;

private:
    void Play();
    void FollowCamera() const;

    TMarker marker_;
    int sample_ = -1;
};
