#pragma once

#include "scene/nodes/terrain/terrain.h"

/// The shadows that the group "Model" casts on a terrain in the first direction light.
///
/// Once a frame the models are drawn as the light sees them; that picture is projected into a map of the
/// terrain seen from above; and the map is multiplied into the ground. Only the quads that lie in line with a
/// model take part, since the rest of the map is white. Needs vertex shader 2.0.
class TNode_GFX_GlobalTerraShadow : public TTerrainGFX {
public:
    const TNode_GFX_Desc* GetDesc() const override { return &TNode_GFX_GlobalTerra_Desc; }
    void Init(TNode* owner) override;
    void Release() override;
    void Update(float dt) override;
    void Render() override;
    void PushGizmo() override { HideGizmo(); }
    void ShowEditorDialog(bool show) override;

private:
    struct TCaster {
        TNode* model;
        /// In the light's view.
        TBoundBox box;
    };

    bool DrawMap();
    TBoundBox ProjectGround(const Mat4& lightView);
    void FindCasters(const Mat4& lightView, TBoundBox& volume);
    void BuildMesh();
    bool DrawSilhouettes();
    bool ResolveSilhouettes();

    TResourceRef silhouettes_, map_, depth_;
    /// The quads that may be in shadow.
    TTriangleList mesh_;
    /// Whether `map_` has a picture, and the texture manager's reset count when that was decided.
    bool hasMap_ = false;
    std::optional<int> drawnAtReset_;

    // Kept only so that a frame allocates nothing.
    TGridValues<Vec3> groundInLight_;
    std::vector<TCaster> casters_;
    std::vector<TLitVertex> vertices_;
};
