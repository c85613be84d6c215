/*
 * Keeps the selected node or sub-node and brings the manipulator and the node editor window in
 * line with it. A change goes through Select, which runs Leave on the old selection, swaps the
 * pointers, refills the lists, runs Enter on the new one and then rewrites the header.
 * OnPanelCommand passes a GUI command to the item first and to the header last, since the header's
 * handlers may call Select themselves. `gfx_` is set only while `node_` is.
 */
#include "scene/editor/selection.h"

#include "scene/node_desc.h"
#include "scene/panel.h"
#include "scene/value_container.h"

#include <algorithm>
#include <ranges>

namespace {

constexpr std::string_view kNameBox = "IDNE_NAME";
constexpr std::string_view kGFXChoice = "IDNE_GFXSel";
/// The node's sub-nodes, the last added first, and then the node itself.
constexpr std::string_view kGFXList = "IDNE_GFXLIST";
/// Fills the window while no panel does.
constexpr std::string_view kHelpPanel = "IDNE_Help";

constexpr struct {
    std::string_view checkBox;
    bool TNodeState::*flag;
} kStartUpFlags[] = {{"IDNE_Active", &TNode::ActiveOnStartUp}, {"IDNE_Show", &TNode::ShowOnStartUp}};

void Withdraw(TSceneItem& item)
{
    item.SetSelected(false);
    item.ShowEditorDialog(false);
    item.SetGizmo(nullptr);
}

} // namespace

TSceneItem* TSelection::Item() const
{
    return gfx_ ? static_cast<TSceneItem*>(gfx_) : node_;
}

void TSelection::Select(TNode* node, TNode_GFX* gfx)
{
    // Leave works on the old pointers, so it must run before they are replaced: a typed name would
    // otherwise go to the new node.
    if (node_)
        Leave();
    node_ = node;
    gfx_ = node ? gfx : nullptr;
    // Set before Enter, which hides the manipulator again for a node that may not be moved.
    Gizmo.Visible = node != nullptr;
    g_GUIManager.SetVisibleByName(kHelpPanel, !node);
    ShowGFXLists();
    if (node_)
        Enter();
    ShowHeader();
}

void TSelection::Leave()
{
    g_GUIManager.CloseDialogs(); // the colour picker writes into the item
    // A control of a hidden panel must not go on taking keys.
    if (g_GUIManager.IsEditingText())
        g_GUIManager.SetFocus(false);
    TakeTypedName();
    // The node is withdrawn even when a sub-node was selected, because Enter hands the manipulator
    // to both.
    Withdraw(*node_);
    if (gfx_)
        Withdraw(*gfx_);
    Gizmo.IndependentScaleAxes = ScaleAxes::Uniform;
}

bool TSelection::HoldsTypedName() const
{
    // An empty box renames nothing.
    const std::string& name = g_GUIManager.GetTextByName(kNameBox);
    // The text is cut to the limit before it is compared, so an overlong text whose kept part
    // equals the current name is no edit.
    return node_ && !name.empty() && Cut(name, TNode::kMaxName) != node_->GetName();
}

void TSelection::TakeTypedName()
{
    if (HoldsTypedName())
        node_->SetName(g_GUIManager.GetTextByName(kNameBox));
}

void TSelection::Enter()
{
    TSceneItem& item = *Item();
    node_->SetGizmo(&Gizmo);
    item.ShowEditorDialog(true);
    item.SetSelected(true);
    item.SetGizmo(&Gizmo);
    // Also for a node that may not be moved, or it would pull the transform of the one selected before it.
    item.PushGizmo();
    // The rest concerns the node's own movability and values, which do not apply while a sub-node
    // is selected.
    if (gfx_)
        return;
    if (!node_->Movable)
        Gizmo.Visible = false;
    if (const TValueContainer* values = node_->GetDesc()->GetValueContainer())
        values->UpdateGui(*node_);
}

void TSelection::ShowHeader() const
{
    g_GUIManager.SetTextByName(kNameBox, node_ ? node_->GetName() : "");
    for (const auto& [checkBox, flag] : kStartUpFlags)
        g_GUIManager.SetValueByName(checkBox, node_ && node_->*flag);
}

void TSelection::ShowGFXLists() const
{
    g_GUIManager.ClearItemsByName(kGFXChoice);
    g_GUIManager.ClearItemsByName(kGFXList);
    if (!node_)
        return;
    const std::string_view type = node_->GetDesc()->GetTypeName();

    g_GUIManager.AddItemByName(kGFXChoice, "Modificators");
    for (const TNode_GFX_Desc* desc : g_GFXDescs)
        if (desc->AllowsParent(type))
            g_GUIManager.AddItemByName(kGFXChoice, desc->GetName());
    g_GUIManager.SetSelectedByName(kGFXChoice, 0);

    const auto newest = node_->GFX.rbegin(), oldest = node_->GFX.rend();
    for (auto gfx = newest; gfx != oldest; ++gfx)
        g_GUIManager.AddItemByName(kGFXList, (*gfx)->GetDesc()->GetName());
    g_GUIManager.AddItemByName(kGFXList, type);
    // With three sub-nodes the last added is row 0 and the first added row 2. A null `gfx_` is not
    // found, so the distance is 3, the row of the node itself.
    g_GUIManager.SetSelectedByName(kGFXList,
                                   int(std::ranges::find(newest, oldest, gfx_, &TGFXPtr::get) - newest));
}

void TSelection::OnPanelCommand()
{
    // Flips the flag and shows its new value in the box; without a node nothing is flipped and the
    // box is cleared.
    for (const auto& [checkBox, flag] : kStartUpFlags)
        if (g_GUIManager.WasClicked(checkBox))
            g_GUIManager.SetValueByName(checkBox, node_ && (node_->*flag ^= true));
    if (!node_)
        return;
    Item()->HandleEditorPanel();
    if (const TValueContainer* values = node_->GetDesc()->GetValueContainer(); values && !gfx_)
        values->ReadGui(*node_);
    HandleHeader();
}

void TSelection::HandleHeader()
{
    if (g_GUIManager.WasCommand(kNameBox, GuiEvent::Enter))
        node_->SetName(g_GUIManager.GetTextByName(kNameBox));
    // Row 0 is a heading and not a type, so the selection falls back to it and choosing it adds
    // nothing.
    if (g_GUIManager.WasCommand(kGFXChoice, GuiEvent::SelectionChanged))
        g_GUIManager.SetSelectedByName(kGFXChoice, 0);
    if (g_GUIManager.WasCommand(kGFXChoice, GuiEvent::ItemChosen) &&
        g_GUIManager.GetSelectedByName(kGFXChoice) > 0)
        AddGFX(std::string(SelectedItemText(kGFXChoice)));
    if (g_GUIManager.WasClicked("IDNE_GFXDel") && gfx_)
        DeleteGFX();
    if (g_GUIManager.WasCommand(kGFXList, GuiEvent::SelectionChanged)) {
        const int count = int(node_->GFX.size());
        const int row = g_GUIManager.GetSelectedByName(kGFXList);
        // Undoes the reversed order of the list: of three sub-nodes, row 0 is GFX[2] and row 2 is
        // GFX[0]. Row 3 and a negative row give null, which selects the node itself.
        Select(node_, row >= 0 && row < count ? node_->GFX[size_t(count - 1 - row)].get() : nullptr);
    }
}

void TSelection::AddGFX(const std::string& type)
{
    const bool refused = std::ranges::any_of(node_->GFX, [&](const TGFXPtr& gfx) {
        return gfx->GetDesc()->GetName() == type && !gfx->GetDesc()->AllowMultiple();
    });
    // A successful Select refills the choice list and so returns it to its heading; after a
    // refusal or a null result that has to be done here.
    if (TNode_GFX* gfx = refused ? nullptr : CreateGFX(type, *node_))
        Select(node_, gfx);
    else
        g_GUIManager.SetSelectedByName(kGFXChoice, 0);
}

void TSelection::DeleteGFX()
{
    // Select(nullptr) clears both pointers, so the owner and the place in its list are taken
    // first. The sub-node must still exist while Leave withdraws it.
    TNode& owner = *node_;
    const auto place = std::ranges::find(owner.GFX, gfx_, &TGFXPtr::get);
    Select(nullptr);
    TGFXPtr doomed = std::move(*place);
    owner.GFX.erase(place);
    doomed.reset(); // before the owner is selected: its Release may make the owner movable again
    Select(&owner);
}
