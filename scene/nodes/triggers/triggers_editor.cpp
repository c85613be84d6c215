/*
 * Connects the two trigger nodes with their editor panels. HandleListControls changes Entries and
 * selected_, then calls the node's RefreshList to show the result. OnEditorChange goes the other
 * way and stores the edit boxes in the selected entry. Between calls selected_ must be -1 or a
 * valid index, because its users test only for a negative value.
 */
#include "scene/nodes/triggers/triggers.h"
#include "scene/panel.h"

namespace {

constexpr std::array kParamBoxes{"IDTRG_P1", "IDTRG_P2", "IDTRG_P3", "IDTRG_P4", "IDTRG_P5"};

} // namespace

void TTriggerNode::HandleListControls(const TListControls& controls)
{
    if (g_GUIManager.WasClicked(controls.add)) {
        // The size before the insertion is the index of the new entry, which thus becomes the
        // selected one.
        selected_ = int(Entries.size());
        Entries.emplace_back();
    } else if (g_GUIManager.WasClicked(controls.remove) && selected_ >= 0) {
        Entries.erase(Entries.begin() + selected_);
        selected_ = -1;
    } else if (g_GUIManager.WasCommand(controls.list, GuiEvent::SelectionChanged)) {
        // The cap keeps the index inside Entries; with no entries it gives -1 at most.
        selected_ = std::min(g_GUIManager.GetSelectedByName(controls.list), int(Entries.size()) - 1);
    } else {
        // Nothing changed, so there is no refresh, which would overwrite the edit boxes with the
        // stored entry.
        return;
    }
    RefreshList();
}

void TTriggerNode::FillList(const char* list) const
{
    g_GUIManager.ClearItemsByName(list);
    // An entry without a target still gets a row, so that row numbers and indices into Entries
    // agree.
    for (const TNodeCommand& entry : Entries)
        g_GUIManager.AddItemByName(list, entry.Node.empty() ? "Not set" : entry.Node);
    g_GUIManager.SetSelectedByName(list, selected_);
}

void TNode_Triger::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_Triger", show);
    RefreshList();
    ShowNumber("IDTRG_Delay", TimeToSend);
}

void TNode_Triger::HandleEditorPanel()
{
    HandleListControls({"IDTRG_CList", "IDTRG_Add", "IDTRG_Del"});
}

void TNode_Triger::RefreshList() const
{
    FillList("IDTRG_CList");
    const TNodeCommand entry = SelectedEntry();
    g_GUIManager.SetTextByName("IDTRG_Node", entry.Node);
    g_GUIManager.SetTextByName("IDTRG_Cmd", entry.command);
    for (size_t i = 0; i < kParamBoxes.size(); ++i)
        g_GUIManager.SetTextByName(kParamBoxes[i], entry.params[i]);
}

void TNode_Triger::OnEditorChange()
{
    TimeToSend = ReadNumber("IDTRG_Delay");
    // The delay belongs to the whole trigger and is taken in any case; the other boxes need an
    // entry to go to.
    if (selected_ < 0)
        return;
    TNodeCommand& entry = Entries[selected_];
    // The same limits as when entries are loaded, so a saved text is not shortened on its way
    // back.
    entry.Node = Cut(g_GUIManager.GetTextByName("IDTRG_Node"), TNodeCommand::kMaxTarget);
    entry.command = Cut(g_GUIManager.GetTextByName("IDTRG_Cmd"), TNodeCommand::kMaxText);
    for (size_t i = 0; i < kParamBoxes.size(); ++i)
        entry.params[i] = Cut(g_GUIManager.GetTextByName(kParamBoxes[i]), TNodeCommand::kMaxText);
}

void TNode_DualTriger::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_DualTriger", show);
    g_GUIManager.SetValueByName("IDDTRG_SendBoth", SendBothCmd);
    RefreshList();
}

void TNode_DualTriger::HandleEditorPanel()
{
    ToggleOnClick("IDDTRG_SendBoth", SendBothCmd);
    HandleListControls({"IDDTRG_CList", "IDDTRG_Add", "IDdTRG_Del"});
}

void TNode_DualTriger::RefreshList() const
{
    FillList("IDDTRG_CList");
    g_GUIManager.SetTextByName("IDDTRG_Node", SelectedEntry().Node);
}

void TNode_DualTriger::OnEditorChange()
{
    g_GUIManager.SetValueByName("IDDTRG_SendBoth", SendBothCmd);
    if (selected_ >= 0)
        Entries[selected_].Node = Cut(g_GUIManager.GetTextByName("IDDTRG_Node"), TNodeCommand::kMaxTarget);
}
