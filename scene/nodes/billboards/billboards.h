#pragma once

#include "engine/base/resource_ref.h"
#include "scene/node_desc.h"
#include "scene/timed_change.h"

struct TBillBoard {
    /// In the node's coordinates.
    Vec3 position;
    float size = 1;
    float power = 1;
};

/// Squares of one texture that face the camera, drawn with the blend factors that the device has at the time.
/// Obeys the power commands.
class TNode_BillBoards : public TNode {
public:
    const TNode_Desc* GetDesc() const override { return &TNode_BillBoards_Desc; }
    void Init() override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    void Render() override;
    void OnPlayStart() override;
    void OnPlayStop() override;
    void Command(std::string_view verb, TCommandParams params) override;

    /// The manipulator holds the selected billboard, or without one the node.
    void PullGizmo() override;
    void PushGizmo() override;
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;
    void OnEditorMouse(const TEditorMouse& mouse) override;

    /// Loads a file of "Data/Textures/".
    void SetTexture(std::string_view fileName);
    std::span<const TBillBoard> BillBoards() const { return billBoards_; }

    /// Multiplies that of every billboard.
    float power = 1;
    /// The power that play starts with.
    float init_overall_power = 1;

private:
    Vec3 WorldPosition(const TBillBoard& billBoard) const;
    Vec3 ToNodeCoordinates(Vec3 worldPosition) const;
    void ResizeVertexBuffer();
    /// Gives the number of billboards written.
    int BuildVertices() const;

    TBillBoard* SelectedBillBoard();
    void Select(int index);
    void ShowTexture() const;

    std::vector<TBillBoard> billBoards_;
    int selected_ = -1;
    int vertexSlot_ = -1;
    std::string texName_;
    TResourceRef texture_;
    TTimedChange powerChange_;
};
