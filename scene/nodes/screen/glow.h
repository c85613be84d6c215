#pragma once

#include "scene/node_desc.h"

/// Switches the post effect "Glow" with its own activity. Its values reach the effect through its panel.
class TNode_PostEff_Glow : public TNode {
public:
    struct TfPowerValueContainer;

    const TNode_Desc* GetDesc() const override { return &TNode_PostEff_Glow_Desc; }
    void Init() override;
    void Release() override;
    void SetActive(bool active) override;

    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;

    // Glow.fx says what they do.
    float fLuminance = 0.08f;
    float fWhiteCutoff = 0.9f;
    float fPower = 1;

private:
    static constexpr char kEffect[] = "Glow";
};
