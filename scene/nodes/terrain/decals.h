#pragma once

#include "scene/nodes/terrain/terrain.h"

/// Where a decal lies, in the terrain's own coordinates.
struct TDecalShape {
    /// The centre.
    float x = 0, z = 0;
    /// The sides, before turning.
    float dx = 0, dz = 0;
    /// Degrees from +x towards +z.
    float angle = 0;
    float alpha = 1;
};

/// Copies of the ground's triangles under the decal, with its texture coordinates. None when a side is 0.
std::vector<TLitVertex> DecalTriangles(const TDecalShape& decal, const TLandGrid& grid);

/// Pictures that lie on a terrain and follow its shape.
class TNode_GFX_TerraDecal : public TTerrainGFX {
public:
    const TNode_GFX_Desc* GetDesc() const override { return &TNode_GFX_TerraDecal_Desc; }
    void Init(TNode* owner) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    void Render() override;

    void PullGizmo() override;
    void PushGizmo() override;
    /// The manipulator has one scale for both sides, so Cancel puts back the chosen decal.
    std::function<void()> KeepForCancel() override;
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;
    void OnEditorMouse(const TEditorMouse& mouse) override;

private:
    struct TDecal : TDecalShape {
        TResourceRef texture;
        TTriangleList triangles;
    };

    TResourceRef LoadTexture(std::string_view fileName);
    void AddDecal(const TDecalShape& shape, TResourceRef texture);
    void BuildDecal(TDecal& decal) const;

    /// Null when there is none.
    TDecal* Chosen();
    void Choose(int index);
    /// In the world, `lift` above the ground.
    Vec3 CentreOf(const TDecal& decal, float lift) const;
    void RefreshPanel() const;

    std::vector<TDecal> decals_;
    /// Not shared with other sub-nodes, so that Release can free them.
    std::vector<TResourceRef> textures_;
    int selected_ = -1;
};
