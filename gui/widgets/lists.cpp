/*
 * Two lists over one base that holds the items, the selection and the scroll bar. Pointer
 * positions become row indices in RowAt, and SelectNearest limits these to the items and tells
 * whether the selection changed, on which the list box bases its reports. The combo box lets the
 * pointer select silently and compares only when it closes. Init creates the scroll bar, and has
 * to run before any change of size or items, since each of these lays the bar out again.
 */
#include "gui/widgets/lists.h"

#include "engine/base/math.h"
#include "gui/widgets/scroll_bar.h"

namespace {

constexpr float kRowHeight = kTextSize;
constexpr uint32_t kSelectedTextColor = 0x379B9B;

} // namespace

// GUI_ItemList

void GUI_ItemList::SetWidth(float width)
{
    Base_Widget::SetWidth(width);
    UpdateLayout();
}

void GUI_ItemList::SetHeight(float height)
{
    Base_Widget::SetHeight(height);
    UpdateLayout();
}

void GUI_ItemList::AddItem(std::string_view text)
{
    // Longer text is cut to kMaxItemText without notice.
    items_.emplace_back(text.substr(0, kMaxItemText));
    UpdateLayout();
}

const std::string& GUI_ItemList::GetItemText(int index) const
{
    // The cast turns a negative index into a huge one, so a single comparison catches both ends.
    // The base answers for an index without an item.
    return size_t(index) < items_.size() ? items_[size_t(index)] : Base_Widget::GetItemText(index);
}

void GUI_ItemList::RemoveItem(int index)
{
    if (size_t(index) >= items_.size())
        return;
    items_.erase(items_.begin() + index);
    UpdateLayout();
}

void GUI_ItemList::SetSelected(int index)
{
    // An index without an item is ignored, so -1 does not clear the selection; ClearItems does.
    if (size_t(index) < items_.size())
        selection_ = index;
}

void GUI_ItemList::ClearItems()
{
    selection_ = -1;
    items_.clear();
    UpdateLayout();
}

bool GUI_ItemList::SelectNearest(double index)
{
    const int before = selection_;
    // The lower limit is applied first, so that an empty list ends at -1. With three items, 7
    // gives 2 and -4 gives 0.
    selection_ = std::min(std::max(TruncToInt(index), 0), GetItemCount() - 1);
    return selection_ != before;
}

double GUI_ItemList::RowAt(TGuiRect rows, float y) const
{
    // Counts whole rows from the first one shown: scrolled to 4, a point 2.6 rows down gives 6.
    // The sum stays a double until SelectNearest limits it.
    return double(scrollBar_->GetScrollPos()) + std::trunc((y - rows.y) / kRowHeight);
}

void GUI_ItemList::DrawSelectionBar(const GUI_Skin& skin, SkinElement bar, TGuiRect clip, TGuiRect rows,
                                    float z) const
{
    // A selection scrolled out of view gets a place outside the rows, and the clip has to cut it
    // off.
    const float y = rows.y + float(selection_ - scrollBar_->GetScrollPos()) * kRowHeight;
    if (selection_ >= 0)
        skin.DrawElement(bar, clip, {rows.x, y, rows.width, kRowHeight}, kNoTint, z);
}

void GUI_ItemList::DrawItems(const GUI_Skin& skin, TGuiRect clip, TGuiRect rows, float z) const
{
    Vec2 start = {rows.x + kTextIndent, rows.y};
    // Starts at the scroll position and stops at the clip's lower edge, so a long list costs no
    // more than the rows in view. The last one may be cut.
    for (int i = scrollBar_->GetScrollPos(); i < GetItemCount() && start.y < clip.Bottom(); ++i) {
        skin.DrawText(GetItemText(i), clip, start, kRowHeight,
                      Tinted(i == selection_ ? kSelectedTextColor : kTextColor), z);
        start.y += kRowHeight;
    }
}

// GUI_ListBox

void GUI_ListBox::Init(const GUI_Skin& skin)
{
    margins_ = skin.Element(SkinElement::ListBody).insets;
    scrollBar_ = &GUI_ScrollBar::AddTo(*this, skin);
    // Needs both the margins and the scroll bar set above.
    UpdateLayout();
}

void GUI_ListBox::UpdateLayout()
{
    // A last row counts as visible only if at least half a row is left over below it: room for
    // 10.3 rows gives 9, for 10.6 gives 10. With 12 items and 10 visible rows the bar gets a range
    // of 2.
    const int visibleRows = std::max(TruncToInt(InnerHeight() / kRowHeight - 0.5f), 0);
    scrollBar_->FitList({0, 0, InnerWidth(), InnerHeight()}, GetItemCount() - visibleRows);
}

void GUI_ListBox::OnLeftDown(Vec2 point)
{
    if (!scrollBar_->IsUnder(point)) {
        // Reported only on a change, but the mouse is taken on every press beside the scroll bar.
        if (SelectNearest(RowAt(GetScreenRect().Inside(margins_), point.y)))
            Report(GuiEvent::SelectionChanged);
        SetModal(this);
    }
    Base_Widget::OnLeftDown(point);
}

void GUI_ListBox::OnLeftUp(Vec2 point)
{
    ReleaseModal(this);
    Base_Widget::OnLeftUp(point);
}

void GUI_ListBox::OnWheel(float delta)
{
    // A positive delta moves up the list, and a fraction of a notch is dropped. With nothing
    // selected, the index of -1 is limited to the first item.
    if (SelectNearest(double(GetSelected()) - std::trunc(delta)))
        Report(GuiEvent::SelectionChanged);
}

void GUI_ListBox::Draw(const GUI_Skin& skin)
{
    const TGuiRect rect = GetScreenRect(), clip = GetClientRect(false);
    const TGuiRect rows = rect.Inside(margins_), rowsClip = GetClientRect(true);
    skin.DrawElement(SkinElement::ListBody, clip, rect, kNoTint);
    DrawSelectionBar(skin, SkinElement::ListSelection, rowsClip, rows, kGuiDepth);
    skin.DrawElement(SkinElement::ListFrame, clip, rect, kNoTint);
    DrawItems(skin, rowsClip, rows, kGuiDepth);
}

// GUI_ComboBox

void GUI_ComboBox::Init(const GUI_Skin& skin)
{
    margins_ = skin.Element(SkinElement::ComboBody).insets;
    arrowWidth_ = skin.SizeOf(SkinElement::ComboArrow).x;
    scrollBar_ = &GUI_ScrollBar::AddTo(*this, skin, kDropDepth);
    UpdateLayout();
}

TGuiRect GUI_ComboBox::Box() const
{
    // The height includes the list while open, so it is taken off again: a box of 26 stays 26 in
    // both states.
    return GetScreenRect().Inside({.bottom = open_ ? kDropHeight : 0});
}

TGuiRect GUI_ComboBox::Drop() const
{
    const TGuiRect box = Box();
    return {box.x, box.Bottom(), box.width, kDropHeight};
}

TGuiRect GUI_ComboBox::GetClientRect(bool inner) const
{
    if (!open_)
        return Base_Widget::GetClientRect(inner);
    // While open, the combo box's own rectangle replaces what the base would return, so the base's
    // limits do not cut the list.
    return inner ? GetScreenRect().Inside(margins_) : GetScreenRect();
}

void GUI_ComboBox::UpdateLayout()
{
    const float listHeight = Drop().Inside(margins_).height;
    // Rounds to the nearest row, unlike the list box: room for 5.6 rows counts as 6. Drop() gives
    // the same height open or closed, so the layout holds for both.
    const int visibleRows = std::max(TruncToInt(listHeight / kRowHeight + 0.5f), 0);
    scrollBar_->FitList({0, Box().height, InnerWidth(), listHeight}, GetItemCount() - visibleRows);
}

void GUI_ComboBox::OnLeftDown(Vec2 point)
{
    if (!open_) {
        selectionWhenOpened_ = GetSelected();
        // The height and open_ have to change together, because Box() takes the list off whenever
        // open_ is set.
        rect_.height += kDropHeight;
        open_ = justOpened_ = true;
        SetModal(this);
    } else if (scrollBar_->IsUnder(point)) {
        // The bar gets the press directly and the list stays open.
        return scrollBar_->OnLeftDown(point);
    } else {
        rect_.height -= kDropHeight;
        open_ = false;
        if (GetSelected() != selectionWhenOpened_)
            Report(GuiEvent::ItemChosen);
    }
    Base_Widget::OnLeftDown(point);
}

void GUI_ComboBox::OnLeftUp(Vec2 point)
{
    justOpened_ = false;
    // The release that follows the opening press keeps the mouse, so the pointer can select
    // anywhere in the list. Only the release after the closing press gives it up.
    if (!open_)
        ReleaseModal(this);
    Base_Widget::OnLeftUp(point);
}

void GUI_ComboBox::OnMouseMove(Vec2 point)
{
    // Leaves out a strip as wide as the arrow at the right, so that moving over the scroll bar
    // does not select.
    const TGuiRect rows = Drop().Inside(margins_).Inside({.right = arrowWidth_});
    if (open_ && rows.Contains(point))
        SelectNearest(RowAt(rows, point.y));
    Base_Widget::OnMouseMove(point);
}

void GUI_ComboBox::Draw(const GUI_Skin& skin)
{
    const TGuiRect box = Box(), inner = box.Inside(margins_), clip = GetClientRect(false);
    skin.DrawElement(SkinElement::ComboBody, clip, box, kNoTint);
    if (GetSelected() >= 0) {
        if (IsFocused())
            skin.DrawElement(SkinElement::ComboSelection, GetClientRect(true),
                             {box.x, box.y, inner.width, kRowHeight}, kNoTint);
        skin.DrawText(GetItemText(GetSelected()), GetClientRect(true), {inner.x + kTextIndent, box.y},
                      kRowHeight, Tinted(kTextColor));
    }
    // The arrow looks pressed only from the opening press to its release, not for as long as the
    // list is open.
    skin.DrawElement(justOpened_ ? SkinElement::ComboArrowPressed : SkinElement::ComboArrow, clip,
                     {inner.Right() - arrowWidth_, inner.y, arrowWidth_, inner.height}, kNoTint);
    skin.DrawElement(SkinElement::ComboFrame, clip, box, kNoTint);
    if (!open_)
        return;

    const TGuiRect drop = Drop(), rows = drop.Inside(margins_);
    skin.DrawElement(SkinElement::DropBody, clip, drop, kNoTint, kDropDepth);
    // The rows serve as the clip too. The client rectangle also covers the box, and a selection
    // scrolled off the top would be drawn over it.
    DrawSelectionBar(skin, SkinElement::ComboSelection, rows, rows, kDropDepth);
    skin.DrawElement(SkinElement::DropFrame, clip, drop, kNoTint, kDropDepth);
    DrawItems(skin, rows, rows, kDropDepth);
}
