#pragma once

#include "scene/marker.h"
#include "scene/node_desc.h"
#include "scene/nodes/particles/particle_system.h"

/// What the four emitters share: all but how a particle is drawn. A type whose descriptor has a scale emits
/// from a box of that size, the others from a point. During play only an active emitter emits; in the editor
/// every one does.
class TEmitterNode : public TNode {
public:
    void Init() override;
    void CopyFrom(const TNode& source) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    void Render() final;
    void OnPlayStart() override;
    void OnPlayStop() override { particles_.Clear(); }

    void PullGizmo() override;
    void PushGizmo() override;

    const TParticleSystem& Particles() const { return particles_; }

    TSpawnSettings Spawn;

protected:
    static constexpr size_t kMaxText = 127;

    virtual void DrawParticles() = 0;
    virtual bool ParticlesSpin() const { return false; }
    bool IsBox() const { return GetDesc()->HasScale(); }
    /// Shows or hides the type's panel.
    void ShowPanel(bool show) const;

private:
    TMarker marker_;
    TParticleSystem particles_;
};
