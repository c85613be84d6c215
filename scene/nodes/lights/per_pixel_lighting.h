#pragma once

#include "scene/node_desc.h"

/// Draws its model in the model's place, lit by the scene's ambient and direction lights. On a device that
/// cannot run the effect the model stays unlit.
class TNode_GFX_PerPixelLighting : public TNode_GFX {
public:
    const TNode_GFX_Desc* GetDesc() const override { return &TNode_GFX_PerPixelLighting_Desc; }
    void Init(TNode* owner) override;
    void Release() override;
    void Render() override;

    void PushGizmo() override { HideGizmo(); }
    void ShowEditorDialog(bool show) override;
};
