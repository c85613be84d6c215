#pragma once

#include "scene/nodes/particles/emitter.h"

class TControlName;

/// Draws each particle as a textured square that faces the camera, through the effect "Particals".
class TNode_ParticaleEmmiter : public TEmitterNode {
public:
    struct TfMaxRotSpeedValueContainer;

    const TNode_Desc* GetDesc() const override { return &TNode_ParticaleEmmiter_Desc; }
    void Init() override;
    void CopyFrom(const TNode& source) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;

    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;

    /// Loads a file of "Data/Textures/".
    void SetTexture(std::string_view fileName);

    /// Sprites cover the picture by their alpha instead of adding to it.
    bool UseAlpha = false;

private:
    void DrawParticles() override;
    bool ParticlesSpin() const override { return true; }
    /// Gives the number of sprites written.
    int BuildVertices() const;
    TControlName Control(std::string_view name) const;
    void ShowValues() const;

    std::string texName_;
    TResourceRef texture_;
    int vertexSlot_ = -1;
    /// A double, or a show that has run for days would lose its frames' steps to rounding.
    double elapsed_ = 0;
};

class TNode_ParticaleBoxEmmiter : public TNode_ParticaleEmmiter {
public:
    struct TfMaxRotSpeedValueContainer;

    const TNode_Desc* GetDesc() const override { return &TNode_ParticaleBoxEmmiter_Desc; }
};
