// The nodes that script a scene in time. They count only while they are active and the scene plays.
#pragma once

#include "scene/node_desc.h"

/// A scene command with its address.
struct TNodeCommand {
    static constexpr size_t kMaxTarget = 63;
    static constexpr size_t kMaxText = 31;

    /// A node's name, or else a tree path.
    std::string Node;
    std::string command;
    std::array<std::string, 5> params;
};

/// What the two triggers share: a list of addressed entries, and a countdown that ends in SendCommands.
class TTriggerNode : public TNode {
public:
    void Init() override;
    void Release() override;
    void Update(float dt) override;

    /// What happens when the countdown runs out.
    virtual void SendCommands() = 0;

    std::vector<TNodeCommand> Entries;

protected:
    struct TListControls {
        const char *list, *add, *remove;
    };

    /// Shows the entries in the panel, with the selected one in the edit boxes.
    virtual void RefreshList() const = 0;
    void HandleListControls(const TListControls& controls);
    void FillList(const char* list) const;
    /// An empty entry when none is selected.
    TNodeCommand SelectedEntry() const { return selected_ >= 0 ? Entries[selected_] : TNodeCommand{}; }

    float countdown_ = 0;
    /// In the panel; -1 for none.
    int selected_ = -1;
};

/// Sends its entries once, TimeToSend seconds after each activation.
class TNode_Triger : public TTriggerNode {
public:
    const TNode_Desc* GetDesc() const override { return &TNode_Triger_Desc; }
    void CopyFrom(const TNode& source) override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void SetActive(bool active) override;
    void SendCommands() override;

    void PullGizmo() override { PullTransform(GizmoUse::Position); }
    void PushGizmo() override { PushTransform(GizmoUse::Position); }
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;

    float TimeToSend = 0;

private:
    void RefreshList() const override;
};

/// Walks its entries, of which only the addresses count, and gives each two commands: both at once to two
/// neighbours, or one after the other to the same one.
class TNode_DualTriger : public TTriggerNode {
public:
    struct TbCycleValueContainer;

    /// As it is edited and stored; what is sent is cut to TNodeCommand's limit.
    struct TCommandText {
        std::string name, p1, p2, p3, p4, p5;
    };

    const TNode_Desc* GetDesc() const override { return &TNode_DualTriger_Desc; }
    void CopyFrom(const TNode& source) override;
    void SaveXML(TXmlWriter& writer) const override;
    void LoadXML(TXmlElement properties) override;
    void SetActive(bool active) override;
    void OnPlayStart() override;
    void SendCommands() override;

    void PushGizmo() override { HideGizmo(); }
    void ShowEditorDialog(bool show) override;
    void HandleEditorPanel() override;
    void OnEditorChange() override;

    TCommandText cmd1, cmd2;
    /// Seconds before each first command, and between the two when they are not sent at once.
    float delay1 = 1, delay2 = 1;
    bool CycleWork = true;
    bool SendBothCmd = true;

private:
    void RefreshList() const override;
    void Rewind();
    void Send(size_t entry, size_t command) const;

    std::array<TNodeCommand, 2> commands_;
    size_t current_ = 0;
    bool secondIsNext_ = false;
};
