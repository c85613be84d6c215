#pragma once

#include "scene/node_desc.h"

#include <atomic>

/// Background music: when activated, an optional start piece and then a loop, until play stops. A loop
/// without a start piece fades in.
class TNode_Music : public TNode {
public:
    const TNode_Desc* GetDesc() const override { return &TNode_Music_Desc; }
    void Init() override;
    void CopyFrom(const TNode& source) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    /// Switching off does not stop the music.
    void SetActive(bool active) override;
    void OnPlayStop() override;

    void PullGizmo() override { PullTransform(GizmoUse::Position); }
    void PushGizmo() override { PushTransform(GizmoUse::Position); }
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;

    /// From 0 to 1.
    float Volume = 1;

private:
    struct TPiece {
        /// Stops what it held before.
        void Open(std::string_view newPath, bool loop);

        std::string path;
        /// The audio library's thread reads the loop's.
        std::atomic<int> stream = -1;
    };

    static void OnStartStreamEnded(void* music);
    void ApplyVolume() const;

    TPiece start_, loop_;
    /// From 0 to 1; multiplies the loop's volume.
    float fade_ = 1;
    bool sounding_ = false;
};
