#pragma once

#include "scene/marker.h"
#include "scene/node_desc.h"
#include "scene/nodes/lights/occlusion_meter.h"

/// A glowing sprite at a point light, facing the camera and dimmed as far as the light is hidden.
class TNode_GFX_PL_Flare : public TNode_GFX {
public:
    const TNode_GFX_Desc* GetDesc() const override { return &TNode_GFX_PL_Flare_Desc; }
    void Init(TNode* owner) override;
    void CopySettings(const TNode_GFX& source) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Render() override;

    void PushGizmo() override { HideGizmo(); }
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;

    /// Loads a file of "Data/Textures/".
    void SetTexture(std::string_view fileName);
    const std::string& TexName() const { return texture_.name; }

    /// The sprite's width and height.
    float Size = 3;

private:
    float MeasureVisibility();
    void ShowTexture() const;

    TResourceRef texture_;
    TMarker proxy_;
    TOcclusionMeter meter_;
    int quadSlot_ = -1;
};
