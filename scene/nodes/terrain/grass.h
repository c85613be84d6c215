#pragma once

#include "scene/nodes/terrain/grass_blades.h"
#include "scene/nodes/terrain/terrain.h"

/// Layers of blades that stand on a terrain and sway in the wind.
class TNode_GFX_TerraGrass : public TTerrainGFX {
public:
    const TNode_GFX_Desc* GetDesc() const override { return &TNode_GFX_TerraGrass_Desc; }
    void Init(TNode* owner) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    void Render() override;

    void PushGizmo() override { HideGizmo(); }
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;
    void OnEditorMouse(const TEditorMouse& mouse) override;

private:
    struct TGrassLayer : TGrassSizes {
        TResourceRef texture;
        /// The terrain's shape when the blades were scattered; `intensities` has its size.
        TGridShape shape;
        TGrassIntensities intensities;
        std::vector<TGrassBlade> blades;
        TTriangleList triangles;
    };

    static TResourceRef LoadTexture(std::string_view fileName);
    /// An empty one.
    TGrassLayer& AddLayer(std::string_view fileName);
    void FitToGrid(TGrassLayer& layer) const;
    /// Scatters the blades anew.
    void BuildLayer(TGrassLayer& layer) const;

    /// Null when there is none.
    TGrassLayer* Chosen();
    void Choose(int index);

    std::vector<TGrassLayer> layers_;
    /// In seconds, within the period of the wind.
    float time_ = 0;
    int selected_ = -1;
    /// The intensity that a click paints.
    int brushValue_ = 5;
    /// Under the cursor.
    std::optional<TGridPoint> picked_;
};
