#pragma once

#include "scene/marker.h"
#include "scene/node_desc.h"
#include "scene/nodes/lights/occlusion_meter.h"
#include "scene/timed_change.h"

/// A corona and a chain of lens flares, far away along the node's y axis and dimmed as far as the scene hides
/// that spot. Obeys the power commands and "setColor" (red, green and blue of 255, seconds).
class TNode_Sun : public TNode {
public:
    struct TSun_SizeMaxValueContainer;

    const TNode_Desc* GetDesc() const override { return &TNode_Sun_Desc; }
    void Init() override;
    void CopyFrom(const TNode& source) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    void Render() override;
    void OnPlayStart() override;
    void OnPlayStop() override;
    void Command(std::string_view verb, TCommandParams params) override;

    void PullGizmo() override { PullTransform(GizmoUse::PositionAndRotation); }
    void PushGizmo() override { PushTransform(GizmoUse::PositionAndRotation); }
    void ShowEditorDialog(bool show) override;

    Vec4 sun_color = {230 / 255.0f, 180 / 255.0f, 55 / 255.0f, 1};
    float sun_pow = 1;
    /// The corona's height as a fraction of the screen's, and what it gains when looked at directly.
    float Sun_SizeMin = 0.35f, Sun_SizeMax = 0.75f;
    /// Kept in the scene file; nothing reads them.
    float R = 0.2f, G = 0.2f, B = 0.2f;

private:
    struct TPlayState {
        Vec4 savedColor = {1, 1, 1, 1};
        float savedPower = 1;
        std::array<TTimedChange, 3> color;
        TTimedChange power;
    };

    /// The fraction in sight of the sun that lies at `offset` from the camera.
    float MeasureVisibility(Vec3 offset);
    /// `centre` is in fractions of the viewport, and `angle` in degrees from the line of sight.
    void DrawSprites(Vec2 centre, float angle, float visibility) const;
    void DrawSprite(size_t texture, Vec2 centre, float height, uint32_t color) const;

    TMarker marker_;
    TOcclusionMeter meter_;
    std::array<TResourceRef, 4> textures_;
    int quadSlot_ = -1;
    TPlayState play_;
};
