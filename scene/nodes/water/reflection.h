#pragma once

#include "scene/node_desc.h"

/// Has the oceans mirror its owner for as long as it exists.
class TNode_GFX_Reflection : public TNode_GFX {
public:
    const TNode_GFX_Desc* GetDesc() const override { return &TNode_GFX_Reflection_Desc; }
    void Init(TNode* owner) override;
    void Release() override;

    void PushGizmo() override { HideGizmo(); }
    void ShowEditorDialog(bool show) override;
};
