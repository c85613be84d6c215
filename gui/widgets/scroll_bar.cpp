/*
 * A bar with a button at each end and a thumb between them, for either direction. Lists create one
 * with AddTo and size it with FitList, which also hides it when nothing has to be scrolled.
 * Distances are measured along the bar, and Section turns them into screen rectangles for both hit
 * tests and drawing. A press steps or starts a drag, and OnMouseMove then turns movement into
 * whole steps.
 */
#include "gui/widgets/scroll_bar.h"

#include "engine/base/math.h"
#include "gui/make_widget.h"

namespace {

constexpr float kMinThumbLength = GuiX(30);

// The tables below fill this by position, so the order of the members has to match theirs.
struct TBarElements {
    SkinElement track, back, forward, thumb, draggedThumb;
};

constexpr TBarElements kHorizontal = {SkinElement::HorizontalTrack, SkinElement::ScrollLeft,
                                      SkinElement::ScrollRight, SkinElement::HorizontalThumb,
                                      SkinElement::HorizontalThumbDragged};
constexpr TBarElements kVertical = {SkinElement::VerticalTrack, SkinElement::ScrollUp,
                                    SkinElement::ScrollDown, SkinElement::VerticalThumb,
                                    SkinElement::VerticalThumbDragged};

} // namespace

GUI_ScrollBar& GUI_ScrollBar::AddTo(Base_Widget& list, const GUI_Skin& skin, float depth)
{
    // The rectangle is left empty because FitList sets it.
    auto& bar = MakeWidget<GUI_ScrollBar>(list, skin, list.GetName(), {});
    bar.SetTag(int(Orientation::Vertical));
    bar.SetCommand(nullptr);
    bar.depth_ = depth;
    return bar;
}

void GUI_ScrollBar::FitList(TGuiRect area, int hiddenRows)
{
    // The width of the left button serves as the thickness of a vertical bar. In an area 200 wide,
    // a thickness of 16 puts the bar at 184.
    const float thickness = buttonLengths_.x;
    rect_ = {area.Right() - thickness, area.y, thickness, area.height};
    SetScrollRange(hiddenRows);
    SetVisible(hiddenRows > 0);
}

void GUI_ScrollBar::Init(const GUI_Skin& skin)
{
    // Measures the buttons of both directions, so it does not depend on the tag, which AddTo sets
    // after creating the bar.
    buttonLengths_ = {skin.SizeOf(SkinElement::ScrollLeft).x, skin.SizeOf(SkinElement::ScrollUp).y};
}

float GUI_ScrollBar::ThumbLength() const
{
    // A step is one pixel for as long as that leaves a thumb to grab.
    const float steps = float(GetScrollRange());
    // For a length of 200 with buttons of 16, 40 steps leave a thumb of 128. With 150 steps only
    // 18 would be left, and the minimum of 30 applies.
    return std::max(Length() - 2 * ButtonLength() - Along({GuiX(steps), GuiY(steps)}), kMinThumbLength);
}

TGuiRect GUI_ScrollBar::Section(float start, float length) const
{
    const TGuiRect bar = GetScreenRect();
    return IsVertical() ? TGuiRect{bar.x, bar.y + start, bar.width, length}
                        : TGuiRect{bar.x + start, bar.y, length, bar.height};
}

void GUI_ScrollBar::OnLeftDown(Vec2 point)
{
    if (!IsEnabled() || !HasOrientation())
        return;
    if (Section(0, ButtonLength()).Contains(point)) {
        SetScrollPos(GetScrollPos() - 1);
    } else if (Section(Length() - ButtonLength(), ButtonLength()).Contains(point)) {
        // Added as a double, since the largest int plus one would overflow.
        SetScrollPos(TruncToInt(GetScrollPos() + 1.0));
    } else {
        // Any press between the buttons starts a drag, even beside the thumb. The position does
        // not jump to the pointer; only later movement counts.
        dragAnchor_ = Along(point);
        BeginDrag();
    }
    Base_Widget::OnLeftDown(point);
}

void GUI_ScrollBar::OnMouseMove(Vec2 point)
{
    if (!IsEnabled() || !IsDragging())
        return;
    // With no range or no travel there would be a division by zero here or in the next step.
    if (GetScrollRange() > 0 && Travel() > 0) {
        // The anchor follows by whole steps, so that the small moves of a slow drag add up.
        const float stepLength = Travel() / float(GetScrollRange());
        const float steps = std::trunc((Along(point) - dragAnchor_) / stepLength);
        // With steps of 10, a move of 25 scrolls by 2 and puts the anchor 20 further. The 5 left
        // over count towards the next move.
        dragAnchor_ += steps * stepLength;
        SetScrollPos(TruncToInt(double(GetScrollPos()) + steps));
    }
    // Sent for every move of a drag, even one too short for a step.
    Report(GuiEvent::ValueChanged);
}

void GUI_ScrollBar::Draw(const GUI_Skin& skin)
{
    if (!HasOrientation())
        return;
    const TBarElements& elements = IsVertical() ? kVertical : kHorizontal;
    const TGuiRect clip = GetClientRect(false);
    const auto draw = [&](SkinElement element, float start, float length) {
        skin.DrawElement(element, clip, Section(start, length), Tinted(), depth_);
    };
    // The track comes first because the buttons and the thumb lie on it.
    draw(elements.track, 0, Length());
    draw(elements.back, 0, ButtonLength());
    draw(elements.forward, Length() - ButtonLength(), ButtonLength());
    // The thumb starts right after the back button and shifts by its fraction of the travel.
    draw(IsDragging() ? elements.draggedThumb : elements.thumb, ButtonLength() + Travel() * Fraction(),
         ThumbLength());
}
