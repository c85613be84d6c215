#pragma once

#include "engine/base/resource_ref.h"
#include "scene/node_desc.h"
#include "scene/timed_change.h"

/// Six textures on a box that moves with the camera, drawn before everything else. Obeys the power commands.
class TNode_SkyBox : public TNode {
public:
    struct TpowerValueContainer;

    /// Front, Back, Right, Left, Up and Down.
    static constexpr int kSideCount = 6;

    const TNode_Desc* GetDesc() const override { return &TNode_SkyBox_Desc; }
    void Init() override;
    void CopyFrom(const TNode& source) override;
    void Release() override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void Update(float dt) override;
    void Render() override;
    void OnPlayStart() override;
    void OnPlayStop() override;
    void Command(std::string_view verb, TCommandParams params) override;

    void PushGizmo() override { HideGizmo(); }
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;

    /// The name of a side that has no file yet.
    static constexpr std::string_view kNoFile = "Not Loaded";

    /// Loads a file of "Data\Textures\SkyBox\"; kNoFile is none.
    void SetSide(int side, std::string_view fileName);

    /// The opacity.
    float power = 1;

private:
    struct TSide {
        std::string fileName{kNoFile};
        TResourceRef texture;
    };

    void ShowSelectedSide() const;

    std::array<TSide, kSideCount> sides_;
    int boxSlot_ = -1;
    int selectedSide_ = 0;
    float powerBeforePlay_ = 1;
    TTimedChange powerChange_;
};
