#pragma once

#include "engine/base/resource_ref.h"
#include "scene/node_desc.h"
#include "scene/value_container.h"

/// A picture laid on the waves of an Ocean from above, within about 192 x its scale of the world's origin.
/// Needs vertex shader 2.0.
class TNode_GFX_OceanProj : public TNode_GFX {
public:
    struct TLayer {
        TFileParam file;
        TResourceRef texture;

        void Load();
    };

    const TNode_GFX_Desc* GetDesc() const override { return &TNode_GFX_OceanProj_Desc; }
    void Init(TNode* owner) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Render() override;

    void PullGizmo() override;
    void PushGizmo() override;
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;

    /// Where a layer's picture is when the scene file names no folder.
    static constexpr char kFirstLayerFolder[] = "Data/Textures/Decals/";
    static constexpr char kSecondLayerFolder[] = "Data/Textures/Water2/";

    TLayer FirstLayer{{"cannon_plat.tga", kFirstLayerFolder}};
    TLayer SecondLayer{{"water.ifl", kSecondLayerFolder}};
    bool use_secondLayer = false;
    /// The side of the square, its centre and its turn in radians.
    float size = 5;
    float x = 0, z = 0;
    float angle = 0;
    float sec_layer_tile = 1;

private:
    void ShowValues() const;
};
