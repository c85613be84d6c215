#pragma once

#include "scene/nodes/particles/emitter.h"

class TControlName;

/// Draws a model of the scene once more at each particle, or a yellow sphere when there is no such model.
class TNode_ParticaleModelEmmiter : public TEmitterNode {
public:
    const TNode_Desc* GetDesc() const override { return &TNode_ParticaleModelEmmiter_Desc; }
    void CopyFrom(const TNode& source) override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;

    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;

    /// Looked up in the group "Model" for every drawing, so the model may come and go.
    std::string ModelName;

private:
    void DrawParticles() override;
    TControlName Control(std::string_view name) const;
};

class TNode_ParticaleModelBoxEmmiter : public TNode_ParticaleModelEmmiter {
public:
    const TNode_Desc* GetDesc() const override { return &TNode_ParticaleModelBoxEmmiter_Desc; }
};
