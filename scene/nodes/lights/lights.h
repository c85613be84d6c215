// The scene's lights. They draw nothing in play: whatever is lit asks for them.
#pragma once

#include "scene/marker.h"
#include "scene/node_desc.h"

/// The lights that count, in the form in which effects take them.
struct TSceneLights {
    static constexpr size_t kMaxDirectionLights = 4;

    /// Of the first ambient light; nothing in a scene without one.
    std::optional<Vec3> ambient;
    /// The colours of the first direction lights and the ways in which they shine, with w = 0. Entries from
    /// `directionCount` on are zero.
    std::array<Vec4, kMaxDirectionLights> colors{}, directions{};
    size_t directionCount = 0;
};

/// Cheap enough for every draw.
TSceneLights CollectSceneLights();

/// All three kinds of light. Each is a member of the group that has its type's name.
class TNode_Light : public TNode {
public:
    /// What tells the kinds apart.
    struct TKind {
        const TNode_Desc& desc;
        const char* marker;
        const char* dialog;
        /// Starts the names of the panel's controls.
        const char* prefix;
        float brightness = 1;
        bool hasDirection = false;
        bool hasRadius = false;
    };

    const TNode_Desc* GetDesc() const override { return &kind_.desc; }
    void Init() override;
    void CopyFrom(const TNode& source) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    void Render() override;

    void PullGizmo() override { PullTransform(UseOfGizmo()); }
    void PushGizmo() override { PushTransform(UseOfGizmo()); }
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;

    Vec3 Color() const { return {R, G, B}; }
    /// The way in which a direction light shines.
    Vec3 Direction() const { return TransformNormal({0, -1, 0}, Mat_Rotate); }

    float R, G, B;
    /// Of a point light. It is stored and shown, but nothing is lit by it.
    float Radius = 10;

protected:
    explicit TNode_Light(const TKind& kind);

private:
    GizmoUse UseOfGizmo() const
    {
        return kind_.hasDirection ? GizmoUse::PositionAndRotation : GizmoUse::Position;
    }

    const TKind kind_;
    TMarker marker_;
};

class TNode_AmbientLight : public TNode_Light {
public:
    TNode_AmbientLight();
};

class TNode_DirectionLight : public TNode_Light {
public:
    TNode_DirectionLight();
};

class TNode_PointLight : public TNode_Light {
public:
    TNode_PointLight();
};
