/*
 * Shows the tree as a flat list of rows and turns the mouse into selecting, expanding and
 * dragging. The rows are built anew from root_ for each layout, touch and drawing, so none are
 * cached. Selection and drop target refer to the tree by item address and leaf index, which
 * removals can invalidate. A press sets selected_ and, with Shift, dragPoint_; moves then update
 * dropTarget_, and the release carries out the drop. Init has to run before any layout, since it
 * creates the scroll bar.
 */
#include "gui/widgets/tree_list.h"

#include "engine/base/math.h"
#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "gui/widgets/scroll_bar.h"

namespace {

constexpr float kRowHeight = kTextSize;
/// The width of a level's indent, of the expanding box and of the folder icon.
constexpr float kStep = 0.75f * kRowHeight;

// The row must have an item. A leaf that is gone falls back to the name of its folder.
std::string_view TextOf(GUI_TreeItem::TRow row)
{
    return row.Leaf() ? row.Leaf()->text : row.item->Name();
}

} // namespace

void GUI_TreeList::Init(const GUI_Skin& skin)
{
    margins_ = skin.Element(SkinElement::ListBody).insets;
    scrollBar_ = &GUI_ScrollBar::AddTo(*this, skin);
    // Rows do not depend on this, since AppendRows tests the flag of children only. It is what
    // IsTreeItemExpanded gives for the empty path.
    root_->Expanded = true;
    UpdateLayout();
}

void GUI_TreeList::SetWidth(float width)
{
    // The base takes the new size first, because the layout measures the inner area.
    Base_Widget::SetWidth(width);
    UpdateLayout();
}

void GUI_TreeList::SetHeight(float height)
{
    Base_Widget::SetHeight(height);
    UpdateLayout();
}

std::vector<GUI_TreeItem::TRow> GUI_TreeList::Rows() const
{
    std::vector<TRow> rows;
    root_->AppendRows(rows);
    return rows;
}

void GUI_TreeList::UpdateLayout()
{
    // One row more than there are leaves empty space, on which things are dropped to the top level.
    const int visibleRows = std::max(TruncToInt(InnerHeight() / kRowHeight - 0.5f), 0);
    // With an inner height of 10.2 rows, 9 count as visible. Twelve rows then leave 12 + 1 - 9 = 4
    // hidden.
    scrollBar_->FitList({0, 0, InnerWidth(), InnerHeight()}, int(Rows().size()) + 1 - visibleRows);
}

void GUI_TreeList::UpdateLayoutInPlace()
{
    // Read before the layout, which resets it to the top. Setting it again clamps it to the new
    // range, so a shorter list ends at its last position.
    const int position = scrollBar_->GetScrollPos();
    UpdateLayout();
    scrollBar_->SetScrollPos(position);
}

// Contents

GUI_TreeItem& GUI_TreeList::ItemOrRoot(std::string_view path) const
{
    GUI_TreeItem* item = root_->FindItemByPath(path);
    return item ? *item : *root_;
}

void GUI_TreeList::ClearItems()
{
    // No touch gives -1, so the next press reports even if it hits the same index as before.
    touchedIndex_ = -1;
    // Both may point at items that Clear is about to destroy.
    selected_ = dropTarget_ = {};
    root_->Clear();
    UpdateLayout();
}

void GUI_TreeList::AddTreePath(std::string_view path)
{
    root_->EnsurePath(path);
    UpdateLayout();
}

void GUI_TreeList::AddTreeLeaf(std::string_view path, std::string_view text, intptr_t value)
{
    root_->EnsurePath(path).AddLeaf({std::string(text), value});
    UpdateLayout();
}

void GUI_TreeList::RenameTreeItem(std::string_view path, std::string_view newName)
{
    if (GUI_TreeItem* item = root_->FindItemByPath(path))
        item->Rename(newName);
}

bool GUI_TreeList::IsTreeItemExpanded(std::string_view path) const
{
    const GUI_TreeItem* item = root_->FindItemByPath(path);
    return item && item->Expanded;
}

void GUI_TreeList::SetTreeItemExpanded(std::string_view path, bool expanded)
{
    if (GUI_TreeItem* item = root_->FindItemByPath(path))
        item->Expanded = expanded;
}

void GUI_TreeList::RemoveTreeItem(std::string_view path)
{
    GUI_TreeItem* item = root_->FindItemByPath(path);
    if (!item)
        return;
    // Has to come before the removal: Holds climbs the parent pointers from the row's item, which
    // must still exist. This also catches rows deep inside the removed folder.
    for (TRow* row : {&selected_, &dropTarget_})
        if (item->Holds(row->item))
            *row = {};
    // For the empty path the item is the root, which is emptied here but stays, as Detach gives
    // null for it.
    item->Clear();
    // Dropping the returned pointer destroys the item.
    item->Detach();
}

void GUI_TreeList::RemoveTreeLeaf(std::string_view text, std::string_view path)
{
    GUI_TreeItem& item = ItemOrRoot(path);
    if (const int leaf = item.FindLeaf(text); leaf >= 0) {
        item.TakeLeaf(leaf);
        if (selected_ == TRow{&item, leaf})
            selected_ = dropTarget_ = {};
    }
    UpdateLayout();
}

void GUI_TreeList::RemoveSelectedTreeLeaf()
{
    // Covers an empty selection and a selected folder, neither of which has a leaf.
    if (!selected_.Leaf())
        return;
    selected_.item->TakeLeaf(selected_.leaf);
    selected_ = dropTarget_ = {};
    UpdateLayout();
}

TTreeEntry GUI_TreeList::GetTreeSelection() const
{
    if (const GUI_TreeLeaf* leaf = selected_.Leaf())
        return {leaf->text, selected_.item->ItemPath(), leaf->value};
    // An index past the last leaf is not the own row either, so it yields an empty entry and not
    // its folder.
    if (selected_.item && selected_.leaf == TRow::kOwnRow)
        return {"", selected_.item->ItemPath(), 0};
    return {};
}

void GUI_TreeList::BeginTreeEnum(std::string_view path)
{
    enumeration_.clear();
    ItemOrRoot(path).AppendEntries(enumeration_);
    // Reversed so that NextTreeEnum can take from the back without shifting the rest: a, b, c is
    // held as c, b, a and given out as a, b, c.
    std::ranges::reverse(enumeration_);
}

std::optional<TTreeEntry> GUI_TreeList::NextTreeEnum()
{
    if (enumeration_.empty())
        return std::nullopt;
    TTreeEntry entry = std::move(enumeration_.back());
    enumeration_.pop_back();
    return entry;
}

// Mouse

GUI_TreeItem::TRow GUI_TreeList::TouchRow(Vec2 point)
{
    const std::vector<TRow> rows = Rows();
    // May be negative, since a drag can leave the list. Scrolled to row 5, a point 2.5 rows below
    // the top gives 5 + 2 = 7, and one 2.5 rows above it gives 3.
    const float fromTop = std::trunc((point.y - GetAbsolutePos().y - margins_.top) / kRowHeight);
    // The upper bound is one past the last row on purpose: that index stands for the empty space
    // and gives a row without an item.
    touchedIndex_ = std::clamp(TruncToInt(float(scrollBar_->GetScrollPos()) + fromTop), 0, int(rows.size()));
    return size_t(touchedIndex_) < rows.size() ? rows[size_t(touchedIndex_)] : TRow{};
}

void GUI_TreeList::PressRow(Vec2 point)
{
    // Saved first, because TouchRow overwrites it.
    const int indexBefore = touchedIndex_;
    selected_ = TouchRow(point);
    if (g_Input.KeyHeld(DIK_LSHIFT)) {
        dragPoint_ = point;
        // Until the mouse moves, the target is the dragged row's own folder, which Drop ignores. A
        // Shift press without a drag thus moves nothing.
        dropTarget_ = selected_;
    } else if (selected_.item && !selected_.Leaf()) {
        const float boxLeft = GetAbsolutePos().x + float(selected_.item->Depth()) * kStep;
        if (boxLeft < point.x && point.x < boxLeft + kStep) {
            selected_.item->Expanded = !selected_.item->Expanded;
            // Keeps the scroll position, or the folder just clicked would jump away from the
            // mouse.
            UpdateLayoutInPlace();
        }
    }
    if (touchedIndex_ != indexBefore)
        Report(GuiEvent::SelectionChanged);
}

void GUI_TreeList::OnLeftDown(Vec2 point)
{
    // Over the scroll bar the list neither selects nor takes the mouse, which the bar needs for
    // its own drag.
    if (!scrollBar_->IsUnder(point)) {
        PressRow(point);
        SetModal(this);
    }
    Base_Widget::OnLeftDown(point);
}

void GUI_TreeList::OnMouseMove(Vec2 point)
{
    if (!dragPoint_)
        return;
    dragPoint_ = point;
    dropTarget_ = TouchRow(point);
}

void GUI_TreeList::Drop()
{
    // A target without an item is the empty space below the rows and means the top level.
    GUI_TreeItem& target = dropTarget_.item ? *dropTarget_.item : *root_;
    // Besides a folder dropped on itself, this stops a leaf dropped on its own folder or on
    // another leaf of it.
    if (!selected_.item || selected_.item == &target)
        return;
    if (selected_.Leaf()) {
        target.AddLeaf(selected_.item->TakeLeaf(selected_.leaf));
        // Its index now names the next leaf, which the user did not choose.
        selected_ = {};
    } else if (selected_.leaf == TRow::kOwnRow) {
        // The item keeps its address, so the selection stays valid whether the move happens or is
        // refused.
        selected_.item->MoveTo(target);
    }
    UpdateLayoutInPlace();
}

void GUI_TreeList::OnLeftUp(Vec2 point)
{
    if (dragPoint_)
        Drop();
    dragPoint_.reset();
    // Needed without a drag as well, since a plain press also took the mouse.
    ReleaseModal(this);
    Base_Widget::OnLeftUp(point);
}

void GUI_TreeList::OnDoubleClick(Vec2 point)
{
    if (!scrollBar_->IsUnder(point))
        Report(GuiEvent::DoubleClick);
    Base_Widget::OnDoubleClick(point);
}

void GUI_TreeList::OnWheel(float delta)
{
    // A positive delta scrolls up and fractions are dropped: from row 5, a delta of 2.7 leads to
    // row 3. SetScrollPos clamps at both ends.
    scrollBar_->SetScrollPos(TruncToInt(float(scrollBar_->GetScrollPos()) - std::trunc(delta)));
}

// Drawing

void GUI_TreeList::DrawRow(const GUI_Skin& skin, TGuiRect clip, TRow row, Vec2 start) const
{
    const bool folder = !row.Leaf();
    // A leaf sits one level below its folder. In a folder of depth 1 it starts two steps in, while
    // the folder's box starts one step in and its name, behind box and icon, three.
    start.x += float(row.item->Depth() + (folder ? 0 : 1)) * kStep;
    if (folder) {
        const SkinElement box = row.item->Expanded ? SkinElement::TreeExpanded : SkinElement::TreeCollapsed;
        for (const SkinElement element : {box, SkinElement::TreeFolder}) {
            skin.DrawElement(element, clip, {start.x, start.y, kStep, kRowHeight}, kNoTint);
            start.x += kStep;
        }
    }
    const std::string_view text = TextOf(row);
    // During a drag the target's folder lights up even when the mouse is over one of its leaves,
    // because the drop goes into that folder.
    if (row == selected_ || (folder && dragPoint_ && row.item == dropTarget_.item))
        skin.DrawElement(SkinElement::ListSelection, clip,
                         {start.x, start.y, skin.TextWidth(text, kRowHeight), kRowHeight}, kNoTint);
    skin.DrawText(text, clip, start, kRowHeight, Tinted(kTextColor));
}

void GUI_TreeList::Draw(const GUI_Skin& skin)
{
    const TGuiRect rect = GetScreenRect(), clip = GetClientRect(true);
    for (const SkinElement element : {SkinElement::ListBody, SkinElement::ListFrame})
        skin.DrawElement(element, GetClientRect(false), rect, kNoTint);

    const std::vector<TRow> rows = Rows();
    Vec2 start = {rect.x + margins_.left + kTextIndent, rect.y + margins_.top};
    // The scroll position is the index of the first row shown. The last row may start inside the
    // clip and be cut off by it.
    for (size_t i = size_t(scrollBar_->GetScrollPos()); i < rows.size() && start.y < clip.Bottom(); ++i) {
        DrawRow(skin, clip, rows[i], start);
        start.y += kRowHeight;
    }

    // A drag can start on empty space, where there is no item whose text TextOf could read.
    if (dragPoint_ && selected_.item)
        skin.DrawElement(
            SkinElement::ListSelection, clip,
            {dragPoint_->x, dragPoint_->y, skin.TextWidth(TextOf(selected_), kRowHeight), kRowHeight},
            kNoTint);
}
