/*
 * Paints a label in the first style that applies: framed, then image, then bare text. A label that
 * is both framed and shows an image therefore gets only the frame. Highlighting changes the colour
 * of bare text alone.
 */
#include "gui/widgets/static.h"

#include "gui/skin.h"

namespace {

constexpr uint32_t kHighlightColor = 0x9B3737;

} // namespace

void GUI_Static::Draw(const GUI_Skin& skin)
{
    const TGuiRect rect = GetScreenRect(), clip = GetClientRect(false);
    if (framed_) {
        skin.DrawElement(SkinElement::Button, clip, rect, Tinted());
        skin.DrawCaption(GetText(), clip, rect, kTextSize, Tinted(kTextColor), centred_);
    } else if (imageShown_) {
        skin.DrawImage(clip, rect, GetColor(), image_);
        if (image_.index < 0) // a plain swatch, which would vanish on a panel of its colour
            skin.DrawElement(SkinElement::RolloutFrame, clip, rect, Tinted());
        skin.DrawCaption(GetText(), clip, rect, kTextSize, Tinted(), centred_);
    } else {
        // DrawText takes a starting point and not a rectangle, so centring has to be worked out
        // here.
        const Vec2 start = centred_ ? skin.CentreText(GetText(), rect, kTextSize) : Vec2{rect.x, rect.y};
        skin.DrawText(GetText(), clip, start, kTextSize, Tinted(highlighted_ ? kHighlightColor : kTextColor));
    }
}

void GUI_Static::OnDoubleClick(Vec2 point)
{
    Report(GuiEvent::DoubleClick);
    Base_Widget::OnDoubleClick(point);
}
