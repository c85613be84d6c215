#pragma once

#include "scene/nodes/model/model.h"

/// Makes its owner ride on a model, or on one of the model's helper points. The owner stays where it is while
/// there is no model of that name.
class TNode_GFX_Attach : public TNode_GFX {
public:
    const TNode_GFX_Desc* GetDesc() const override { return &TNode_GFX_Attach_Desc; }
    void Init(TNode* owner) override;
    void CopySettings(const TNode_GFX& source) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;

    void PullGizmo() override;
    void PushGizmo() override;
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;

    /// The model's name, in its exact case. It is looked for only while no model has been found.
    std::string AttachName;
    /// A helper point of the model's mesh; the model's own placement serves for one that it lacks.
    int LocatorIndex = -1;
    /// The owner's placement relative to that.
    Mat4 Offset;
    /// Whether the owner and its offset grow and shrink with the model.
    bool AttachSize = true;

private:
    static constexpr size_t kMaxAttachName = 127;

    void FindTarget();
    /// Needs a target.
    Mat4 GetAttachMatrix() const;
    void FollowTargetScale();

    /// The model stands still while the panel is open, so that an offset can be set in peace.
    void PauseTarget(bool pause);
    void ChooseTarget(std::string_view name);
    void KeepOwnerInPlace();
    void ShowLocators() const;

    TNodeRef<TNode_Model> target_;
    /// The model's `sx` as last seen, which alone scales it, along all three axes.
    float targetSize_ = 0;
    bool targetPaused_ = false;
};
