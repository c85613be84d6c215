#pragma once

#include "engine/base/resource_ref.h"
#include "engine/render/effect_manager.h"
#include "scene/marker.h"
#include "scene/node_desc.h"
#include "scene/nodes/terrain/brushes.h"
#include "scene/nodes/terrain/terra_patch.h"
#include "scene/nodes/terrain/triangle_list.h"

/// A height field whose points each have a material, lit by the scene's lights. See docs/nodes/terrain.md.
class TNode_Terra : public TNode {
public:
    const TNode_Desc* GetDesc() const override { return &TNode_Terra_Desc; }
    void Init() override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    void Render() override;

    void PullGizmo() override;
    void PushGizmo() override;
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;
    void OnEditorMouse(const TEditorMouse& mouse) override;

    const TLandGrid& Grid() const { return grid_; }
    /// Changes whenever the grid does, so that sub-nodes can follow the ground.
    unsigned Revision() const { return revision_; }
    /// Points keep their row and column. A shape that is not valid is logged and refused.
    bool CreateGrid(const TGridShape& shape);

    /// Appends a file of "Data/Textures/Terra/" and makes it current. Logged and refused when the table is
    /// full.
    bool AddMaterial(std::string_view fileName);
    /// Deletes the current material. Its points take the one before it, or else the new first.
    void DeleteMaterial();

    // For the sub-nodes

    /// The effect "Terra", given this terrain's placement, lights and haze for the device's view.
    TEffectRef PrepareEffect() const;
    /// The nearest quad under the cursor, which is in fractions of the screen.
    std::optional<TGridPoint> PickQuad(Vec2 cursor, float reach) const;
    /// The editor's little ball, on a point of the grid.
    void DrawMarker(TGridPoint point) const;

    Vec3 FogColor{0.5f, 0.5f, 0.5f};
    float fgDistance = 300;
    /// Stored and shown, but the haze does not depend on it.
    bool isFogged = true;

private:
    enum class EditMode { None, Raise, Lower, Paint };

    struct TTerraMaterial {
        TResourceRef texture;
        TTriangleList opaque, blended;
    };

    static TResourceRef LoadTexture(std::string_view fileName);
    int MaterialCount() const { return int(materials_.size()); }
    bool AppendMaterial(std::string_view fileName);
    void LoadGridShape(TXmlElement properties);
    void LoadCells(TXmlElement properties);
    bool Reshape(const TGridShape& shape);
    void BuildPatches();

    void LoadBrushes();
    void SetMode(EditMode mode);
    void PickTerrain(Vec2 cursor);
    void PickFarBorders(Vec2 cursor);
    void ApplyBrush(float dt);
    void RaiseBrushCells(float amount);
    void PaintBrushCells();
    void DrawBrush() const;
    void HandleMaterialControls();
    void HandleBrushControls();
    void HandleRebuildButton();
    void ShowGridShape() const;
    void RefreshPanel() const;

    TLandGrid grid_;
    unsigned revision_ = 0;
    /// The first is the black base, which is neither listed nor saved.
    std::vector<TTerraMaterial> materials_;
    TTerraPatch patch_;

    EditMode mode_ = EditMode::None;
    /// -1 for none; never the base.
    int currentMaterial_ = -1;
    std::vector<TBrush> brushes_;
    int currentBrush_ = 0;
    /// The points under the brush.
    std::vector<TBrushItem> brushItems_;
    /// The left button holds an edit.
    bool painting_ = false;
    TMarker marker_;
};

/// Base of the sub-nodes that only a terrain can carry.
class TTerrainGFX : public TNode_GFX {
protected:
    const TNode_Terra& Terrain() const { return static_cast<const TNode_Terra&>(*Owner); }
    const TLandGrid& Grid() const { return Terrain().Grid(); }
    /// Whether the ground has changed since the last call.
    bool HasGroundChanged()
    {
        return std::exchange(seenRevision_, Terrain().Revision()) != Terrain().Revision();
    }

private:
    unsigned seenRevision_ = 0;
};
