#pragma once

#include "engine/base/resource_ref.h"
#include "scene/nodes/cameras/camera_track.h"
#include "scene/nodes/cameras/static_camera.h"

/// One camera of the playlist, of one kind or the other.
struct TPlaylistEntry {
    TNodeRef<TNode_CameraTrack> track;
    TNodeRef<TNode_StaticCamera> camera;

    bool operator==(const TPlaylistEntry& other) const
    {
        return track.Get() == other.track.Get() && camera.Get() == other.camera.Get();
    }
};

/// Directs the show: plays every camera of the scene in a shuffled order, again and again, and cross-fades
/// from each to the next. A scene without cameras keeps the one of its file.
class TNode_SaverController : public TNode {
public:
    const TNode_Desc* GetDesc() const override { return &TNode_SaverController_Desc; }
    void Init() override;
    void Release() override;
    void Update(float dt) override;
    void Render() override;
    void OnPlayStart() override;
    void OnPlayStop() override;

    void PushGizmo() override { HideGizmo(); }
    void ShowEditorDialog(bool show) override;

    /// Ends the present shot and starts the next.
    void NextCamera();
    /// The camera node of the present shot; null without one.
    const TNode* CurrentCamera() const;

private:
    void BuildPlaylist();
    void StartShot();
    /// Nothing once the shot is over.
    std::optional<TCameraPose> AdvanceShot(float dt);
    void DrawCrossFade() const;

    std::vector<TPlaylistEntry> playlist_;
    size_t index_ = 0;
    TFlight flight_;
    Mat4 projection_;
    bool shotShown_ = false;

    /// The last frame of the previous shot, and its opacity.
    TResourceRef capture_;
    float fade_ = 0;
    /// This frame is the last of a shot.
    bool captureDue_ = false;
    int captureResetCount_ = 0;
    int quadSlot_ = -1;
};
