#pragma once

#include "scene/node_desc.h"

/// A colour over the whole picture, faded in by the command "appear" (seconds) and out by "vanish" (seconds).
/// Outside play it shows in full while it is selected.
class TNode_Fade : public TNode {
public:
    struct TBValueContainer;

    const TNode_Desc* GetDesc() const override { return &TNode_Fade_Desc; }
    void Init() override;
    void Release() override;
    void Update(float dt) override;
    void Render() override;
    void OnPlayStart() override { MakeTransparent(); }
    void OnPlayStop() override { MakeTransparent(); }
    void Command(std::string_view verb, TCommandParams params) override;

    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;

    float R = 1, G = 1, B = 1;

private:
    void MakeTransparent();

    float alpha_ = 0;
    /// Of alpha_, per second.
    float rate_ = 1;
    bool appearing_ = false;
    int quadSlot_ = -1;
    Vec3 shownColor_{R, G, B};
};
