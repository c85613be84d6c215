/*
 * Turns the mouse's x into a whole position in 0..range and paints track, fill and thumb from it.
 * A press sets the position before BeginDrag reports it, so the receiver already reads the new
 * value. From then on the widget is modal until OnLeftUp.
 */
#include "gui/widgets/slider.h"

#include "engine/base/math.h"
#include "gui/skin.h"

namespace {

constexpr float kTrackOffset = 0.0085f;

} // namespace

void GUI_RangeWidget::BeginDrag()
{
    dragging_ = true;
    Report(GuiEvent::ValueChanged);
    SetModal(this);
}

void GUI_RangeWidget::OnLeftUp(Vec2 point)
{
    // Also when it was disabled during the drag, or it would keep the mouse for good.
    dragging_ = false;
    ReleaseModal(this);
    Base_Widget::OnLeftUp(point);
}

void GUI_Slider::Init(const GUI_Skin& skin)
{
    thumb_ = skin.SizeOf(SkinElement::SliderThumb);
}

void GUI_Slider::MoveTo(float x)
{
    // Half a thumb in from the left edge gives 0 and the right edge gives 1.
    const float along = (x - GetAbsolutePos().x - thumb_.x / 2) / (GetWidth() - thumb_.x / 2);
    // Adding a half rounds to the nearest step: 0.26 of a range of 10 is 2.6, then 3.1, cut to 3.
    SetScrollPos(TruncToInt(Clamp(along, 0, 1) * float(GetScrollRange()) + 0.5f));
}

void GUI_Slider::OnLeftDown(Vec2 point)
{
    if (!IsEnabled())
        return;
    MoveTo(point.x);
    BeginDrag();
}

void GUI_Slider::OnMouseMove(Vec2 point)
{
    if (!IsEnabled() || !IsDragging())
        return;
    MoveTo(point.x);
    Report(GuiEvent::ValueChanged);
}

void GUI_Slider::Draw(const GUI_Skin& skin)
{
    const TGuiRect rect = GetScreenRect(), clip = GetClientRect(false);
    const TGuiRect track = {rect.x, rect.y + kTrackOffset, rect.width, rect.height};
    const float thumbOffset = (rect.width - thumb_.x) * Fraction();
    // Only the clip is narrowed, to the thumb's middle; the fill is still laid out over the whole
    // track.
    const TGuiRect filled = {clip.x, clip.y, std::min(clip.width, thumbOffset + thumb_.x / 2), clip.height};

    skin.DrawElement(SkinElement::SliderTrack, clip, track, Tinted());
    skin.DrawElement(SkinElement::SliderFill, filled, track, Tinted());
    if (IsEnabled())
        skin.DrawElement(SkinElement::SliderThumb, clip, {rect.x + thumbOffset, rect.y, thumb_.x, thumb_.y},
                         Tinted());
}
