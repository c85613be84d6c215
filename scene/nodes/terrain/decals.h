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

/// The quads of the grid that the turned rectangle overlaps. None when a side is 0.
std::vector<TGridPoint> DecalQuads(const TDecalShape& decal, const TLandGrid& grid);
/// Copies of the ground's triangles of those quads, with the decal's texture coordinates.
std::vector<TLitVertex> DecalTriangles(const TDecalShape& decal, const TLandGrid& grid,
                                       std::span<const TGridPoint> quads);
/// Of all the quads that it overlaps.
std::vector<TLitVertex> DecalTriangles(const TDecalShape& decal, const TLandGrid& grid);

/// Pictures that lie on a terrain and follow its shape. Only the first kMaxDrawnDecals are drawn, as far as
/// they cover kMaxDecalQuads quads of the grid together; the others are kept and saved as they are.
class TNode_GFX_TerraDecal : public TTerrainGFX {
public:
    static constexpr size_t kMaxDrawnDecals = 256;
    /// The quads of the largest grid: enough to cover it once.
    static constexpr size_t kMaxDecalQuads =
        size_t(TGridShape::kMaxPoints - 1) * (TGridShape::kMaxPoints - 1);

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
        /// Those drawn; none for a decal past the limits.
        size_t quads = 0;
    };

    TResourceRef LoadTexture(std::string_view fileName);
    void AddDecal(const TDecalShape& shape, TResourceRef texture);
    /// Within what the others leave of the limits.
    void BuildDecal(TDecal& decal);
    void BuildDecals();
    /// Those that the limits leave out though they cover some ground.
    size_t UndrawnDecals() const;

    /// Null when there is none.
    TDecal* Chosen();
    void Choose(int index);
    /// In the world, `lift` above the ground.
    Vec3 CentreOf(const TDecal& decal, float lift) const;
    void RefreshPanel() const;

    std::vector<TDecal> decals_;
    size_t quadsDrawn_ = 0;
    /// Not shared with other sub-nodes, so that Release can free them.
    std::vector<TResourceRef> textures_;
    int selected_ = -1;
};
