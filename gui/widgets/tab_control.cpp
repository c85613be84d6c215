/*
 * Keeps the selected child visible and hides the others, under a strip that is painted and
 * hit-tested here. A press in the strip scrolls by one tab or selects a page, and holds the mouse
 * until the release lets go of the arrow. Draw and OnLeftDown both lay the tabs out from the left
 * edge, starting with firstTab_, and must agree on it.
 */
#include "gui/widgets/tab_control.h"

#include "engine/base/math.h"
#include "gui/skin.h"

#include <algorithm>

namespace {

constexpr float kLabelSize = 0.0225f;
/// The body reaches under the strip, so that the selected tab can cover its edge.
constexpr float kOverlap = GuiY(2);

} // namespace

void GUI_TabControl::Init(const GUI_Skin& skin)
{
    arrowsSize_ = skin.SizeOf(SkinElement::TabArrows);
    margins_ = skin.Element(SkinElement::TabBody).insets;
    // Adds the strip to the body's own inset. The line above assigns afresh, so a second Init does
    // not add it twice.
    margins_.top += arrowsSize_.y;
}

Base_Widget& GUI_TabControl::AddChild(std::unique_ptr<Base_Widget> page)
{
    Base_Widget& added = Base_Widget::AddChild(std::move(page));
    // Sets every page again, so a page added behind the selected one starts hidden.
    ShowSelectedPage();
    return added;
}

void GUI_TabControl::ShowSelectedPage()
{
    for (int i = 0; i < CountChildren(); ++i)
        GetChild(i)->SetVisible(i == selected_);
}

int GUI_TabControl::VisibleTabs() const
{
    // Whole tabs only: a control 3.5 tabs wide gives 3, and the rest of the strip takes no press.
    return std::max(TruncToInt(GetWidth() / kTabWidth), 0);
}

TGuiRect GUI_TabControl::Arrows() const
{
    const TGuiRect rect = GetScreenRect();
    return {rect.Right() - arrowsSize_.x, rect.y, arrowsSize_.x, arrowsSize_.y};
}

void GUI_TabControl::OnLeftDown(Vec2 point)
{
    const Vec2 corner = GetAbsolutePos();
    const TGuiRect arrows = Arrows();
    const TGuiRect tabs = {corner.x, corner.y, float(VisibleTabs()) * kTabWidth, arrows.height};
    // Tested before the tabs, so the arrows win where the two overlap.
    if (arrows.Contains(point)) {
        heldArrow_ = point.x < arrows.x + arrows.width / 2 ? Arrow::Left : Arrow::Right;
        const int wanted = firstTab_ + (heldArrow_ == Arrow::Left ? -1 : 1);
        // With 5 pages and room for 3, the first tab stays in 0..2. The inner max keeps the upper
        // bound from falling below 0 when all pages fit.
        firstTab_ = std::clamp(wanted, 0, std::max(CountChildren() - VisibleTabs(), 0));
        SetModal(this);
    } else if (tabs.Contains(point)) {
        // With firstTab_ at 2, a press 1.4 tabs in picks page 3. Empty places behind the last tab
        // pick the last page.
        selected_ = std::min(firstTab_ + TruncToInt((point.x - tabs.x) / kTabWidth), CountChildren() - 1);
        ShowSelectedPage();
        SetModal(this);
    }
    Base_Widget::OnLeftDown(point);
}

void GUI_TabControl::OnLeftUp(Vec2 point)
{
    heldArrow_ = Arrow::None;
    ReleaseModal(this);
    Base_Widget::OnLeftUp(point);
}

void GUI_TabControl::Draw(const GUI_Skin& skin)
{
    const TGuiRect rect = GetScreenRect(), clip = GetClientRect(false);
    const float stripHeight = arrowsSize_.y;
    const TGuiRect frame = rect.Inside({.top = stripHeight - kOverlap});
    skin.DrawElement(SkinElement::TabBody, clip, frame.Inside({.bottom = -2 * stripHeight}), Tinted());
    skin.DrawElement(SkinElement::TabFrame, clip, frame, Tinted());

    for (int place = 0; place < std::min(VisibleTabs(), CountChildren() - firstTab_); ++place) {
        const int page = firstTab_ + place;
        const TGuiRect tab = {rect.x + float(place) * kTabWidth, rect.y, kTabWidth, stripHeight};
        skin.DrawElement(page == selected_ ? SkinElement::TabSelected : SkinElement::Tab, clip, tab,
                         Tinted());
        skin.DrawCaption(GetChild(page)->GetText(), clip, tab, kLabelSize, Tinted(kTextColor), false);
    }

    // Indexed by Arrow, so the order has to follow None, Left, Right.
    constexpr SkinElement kByArrow[] = {SkinElement::TabArrows, SkinElement::TabArrowsLeftHeld,
                                        SkinElement::TabArrowsRightHeld};
    skin.DrawElement(kByArrow[int(heldArrow_)], clip, Arrows(), Tinted());
}
