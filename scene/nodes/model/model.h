#pragma once

#include "engine/base/resource_ref.h"
#include "scene/node_desc.h"
#include "scene/timed_change.h"

class TAnimGraph;
class TEMDMesh;
struct TEffectRef;

/// A mesh in the scene, `sx` high and with the centre of its box at the position. It may be moved by an
/// animation graph, whose events become scene commands. Obeys the power commands and "Link". Every member of
/// the group "Model" is one of these.
class TNode_Model : public TNode {
public:
    TNode_Model();
    ~TNode_Model() override;

    const TNode_Desc* GetDesc() const override { return &TNode_Model_Desc; }
    void Init() override;
    void CopyFrom(const TNode& source) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    /// Does not look at `Visible`, so a hidden model can serve as a template.
    void Render() override;
    void OnPlayStart() override;
    void OnPlayStop() override;
    void Command(std::string_view verb, TCommandParams params) override;

    void PullGizmo() override;
    void PushGizmo() override;
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;

    void SetMesh(std::string_view name, std::string_view folder = "Data/Meshes/");
    /// Replaces the graph by one read from that file of "Data/Meshes/"; by none when the name is empty.
    void SetGraph(std::string_view name);

    const TResourceRef& MeshRef() const { return mesh_; }
    const std::string& GraphName() const { return graphName_; }
    /// Null unless it is loaded. Other models share it.
    TEMDMesh* Mesh() const;
    /// Null when there is none.
    TAnimGraph* Graph() const { return graph_.get(); }
    Vec4 Color() const { return {R, G, B, Alpha}; }

    /// Where a helper point of the mesh is now; nothing when there is no such point.
    std::optional<Mat4> LocatorMatrix(int locator) const;
    /// Gives the effect "Color", "matWorldViewProj" and "mRot", and draws with its technique "RenderEMD".
    /// Leaves the device's world matrix at the identity.
    void RenderWithEffect(const TEffectRef& effect) const;

    float R = 1, G = 1, B = 1;
    /// The power: the opacity.
    float Alpha = 1;
    /// What is more transparent than this is cut out.
    float AlphaRef = 0.1f;
    /// Without ".fx".
    std::string EffectName = "Single";

private:
    void Rebuild();
    void HandleFileButtons();
    void HandlePlacementButtons();

    TResourceRef mesh_;
    std::string graphName_;
    std::unique_ptr<TAnimGraph> graph_;
    /// Of `Box`, in the world.
    TBoxCorners corners_{};
    TTimedChange fade_;
    float alphaBeforePlay_ = 1;
};
