#pragma once

#include "scene/node_desc.h"
#include "scene/nodes/paths/flight.h"

/// What a track and a camera track share: the path, its part of the scene file, and editing it in the view.
/// Nothing of it is drawn unless the node is selected.
class TPathNode : public TNode {
public:
    const TBezierPath& Path() const { return path_; }

    void Init() override;
    void CopyFrom(const TNode& source) override;
    void Release() override;
    void Update(float dt) override;

    void Render() override;
    void PullGizmo() override;
    void PushGizmo() override;
    /// The manipulator moves points by what it moved, and turns handles, so Cancel puts back the path.
    std::function<void()> KeepForCancel() override;
    void OnEditorMouse(const TEditorMouse& mouse) override;
    void OnEditorKeys() override;

    /// Adds an anchor after the selected one, and selects it.
    void InsertPoint(Vec3 position);

protected:
    /// A camera's anchors have a look-at point, a freeze time, a turning speed and automatic handles.
    enum class Kind { Plain, Camera };
    explicit TPathNode(Kind kind) : kind_(kind) {}

    void SavePoints(TXmlWriter& writer) const;
    /// Also reads "Loped".
    void LoadPoints(TXmlElement properties);

    /// Writes the selected anchor's values into the panel.
    virtual void ShowPointValues() const = 0;
    /// Null when a handle or a look-at point is selected.
    TPathPoint* SelectedAnchor();
    const TPathPoint* SelectedAnchor() const;
    /// Reacts to the three buttons that both panels have, `prefix` + "Add", "Del" and "Loop".
    void HandlePathButtons(const std::string& prefix);
    /// Without a value the box shows "0" and is read-only.
    static void ShowAnchorValue(std::string_view editBox, const float* value);
    /// A speed from the panel, where 0 means the slowest.
    static float ReadSpeed(std::string_view editBox);
    void RestartPreview() { preview_.StartSegment(path_, 0); }

    TBezierPath path_;
    /// The marker that travels the path while the node is selected.
    TFlight preview_;
    /// The index of the selected point, or of the anchor whose look-at point is selected.
    int selected_ = 0;
    bool targetSelected_ = false;

private:
    void DeleteSelectedAnchor();
    void ToggleLoop();
    void Select(int index, bool target = false);
    void TurnHandles(const Mat4& rotation);
    void DrawLines();

    Kind kind_;
    int lineSlot_ = -1;
};

/// Why a path node's element "Properties" in a scene file cannot be taken as it is (TNode_Desc::RefusalOf):
/// a path takes only some of the points, and saving would write the rest off.
std::string PathRefusal(TXmlElement properties);
