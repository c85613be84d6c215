/*
 * Implements buttons, check boxes and window buttons around one press cycle. A press captures the
 * mouse through SetModal, so the release comes back to the same control even off its area; a click
 * is reported only if that control was held and the point is still inside it. Toggles and check
 * boxes change their value at the press and restore it if the release misses. The handlers also
 * call the base version, which deals with focus and children. Drawing reads the resulting state
 * and picks the skin element or image row.
 */
#include "gui/widgets/buttons.h"

#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "gui/skin.h"

#include <utility>

namespace {

constexpr float kCaptionSize = 0.025f;
constexpr uint32_t kDisabledTint = 0xC8C8C8, kDisabledTextColor = 0xB4B4B4, kFocusedTint = 0x7D7D7D;
/// Around the light grey caption of a disabled button, which has next to no contrast with its greyed plate.
constexpr uint32_t kDisabledOutline = 0x4E5563;
constexpr float kWinButtonRise = 0.045f;

// Steps among the siblings through the parent, so a widget without a parent ignores the keys. If
// both keys are pressed, the focus goes forward and then back.
void MoveFocusByKeys(const Base_Widget& widget, int nextKey, int previousKey)
{
    Base_Widget* parent = widget.GetParent();
    if (parent && g_Input.KeyPressed(nextKey))
        parent->FocusNext();
    if (parent && g_Input.KeyPressed(previousKey))
        parent->FocusPrevious();
}

/// Copies of the text around it in `outline`, then the text: legible on a plate of any shade.
void DrawOutlinedText(const GUI_Skin& skin, std::string_view text, TGuiRect clip, Vec2 start, float size,
                      uint32_t color, uint32_t outline)
{
    // The copies come first so that the text covers them; the fifth one, on the diagonal, thickens
    // the lower right of the outline.
    for (const Vec2 offset : {Vec2{-1, 0}, Vec2{1, 0}, Vec2{0, -1}, Vec2{0, 1}, Vec2{1, 1}})
        skin.DrawText(text, clip, start + Vec2{GuiX(offset.x), GuiY(offset.y)}, size, outline);
    skin.DrawText(text, clip, start, size, color);
}

} // namespace

// GUI_Button

void GUI_Button::Hold()
{
    pressed_ = true;
    valueAtPress_ = GetValue();
    SetModal(this);
}

// True only for a press that began on this button and ends on it. A toggle at 0 goes to 1 when
// pressed and back to 0 when released outside.
bool GUI_Button::Release(Vec2 point)
{
    const bool clicked = pressed_ && HitTest(point);
    if (pressed_ && !clicked)
        SetValue(valueAtPress_); // a press taken elsewhere takes its toggle back
    pressed_ = false;
    ReleaseModal(this);
    return clicked;
}

void GUI_Button::OnLeftDown(Vec2 point)
{
    Report(GuiEvent::Press);
    // Hold must come before the toggle, since it stores the value to restore. The Press command
    // above still sees the old value.
    Hold();
    if (Toggles())
        SetValue(!GetValue());
    Base_Widget::OnLeftDown(point);
}

void GUI_Button::OnLeftUp(Vec2 point)
{
    // Release gives up the capture before Click is reported. If the command puts up a modal
    // window, that window's SetModal would otherwise stop at an ancestor still naming this button.
    if (Release(point))
        Report(GuiEvent::Click);
    Base_Widget::OnLeftUp(point);
}

void GUI_Button::OnDoubleClick(Vec2 point)
{
    // The second press of a quick pair toggles nothing, but its release is a click as the first one was.
    Hold();
    Base_Widget::OnDoubleClick(point);
}

void GUI_Button::OnRightDown(Vec2 point)
{
    Report(GuiEvent::RightPress);
    Hold();
    Base_Widget::OnRightDown(point);
}

void GUI_Button::OnRightUp(Vec2 point)
{
    if (Release(point))
        Report(GuiEvent::RightClick);
    Base_Widget::OnRightUp(point);
}

void GUI_Button::OnKeyboard()
{
    MoveFocusByKeys(*this, DIK_DOWN, DIK_UP);
    // Return reports Enter, not Click, and leaves a toggle's value as it is.
    if (g_Input.KeyPressed(DIK_RETURN))
        Report(GuiEvent::Enter);
    if (g_Input.KeyPressed(DIK_LEFT))
        Report(GuiEvent::Left);
    if (g_Input.KeyPressed(DIK_RIGHT))
        Report(GuiEvent::Right);
}

// Being disabled outranks being pressed, then come focus and hover. The result is used as a number
// by both drawing methods, so the order of the enum matters to them.
GUI_Button::Look GUI_Button::CurrentLook(bool showFocus) const
{
    if (!IsEnabled())
        return Look::Disabled;
    // A toggle that is on shows it, under the pointer too.
    if (pressed_ || (Toggles() && GetValue() == 1))
        return Look::Pressed;
    if (showFocus && IsFocused())
        return Look::Focused;
    return IsHovered() ? Look::Hovered : Look::Normal;
}

void GUI_Button::Draw(const GUI_Skin& skin)
{
    // An image toggle is drawn only for the values 0 and 1; the unsigned cast rules out negative
    // ones too.
    if (Kind() == ButtonKind::Push || Kind() == ButtonKind::Toggle)
        DrawCaptioned(skin);
    else if (Kind() == ButtonKind::Image || (Kind() == ButtonKind::ImageToggle && unsigned(GetValue()) <= 1))
        DrawImage(skin);
}

void GUI_Button::DrawCaptioned(const GUI_Skin& skin) const
{
    constexpr SkinElement kByLook[] = {SkinElement::Button, SkinElement::ButtonHovered,
                                       SkinElement::ButtonPressed, SkinElement::Button,
                                       SkinElement::ButtonFocused};
    const TGuiRect rect = GetScreenRect(), clip = GetClientRect(false);
    // The table is indexed by Look and has to follow its order. The full rectangle sets the layout
    // while clip only cuts it, so a partly hidden button keeps its proportions.
    skin.DrawElement(kByLook[int(CurrentLook(true))], clip, rect,
                     IsEnabled() ? Tinted() : Tinted(kDisabledTint));
    if (IsEnabled()) {
        skin.DrawCaption(GetText(), clip, rect, kCaptionSize, Tinted(kTextColor), centred_);
    } else if (!Toggles()) {
        // Only x depends on centred_; the height is centred either way. A disabled toggle never
        // gets here and shows its plate without a caption.
        const Vec2 centre = skin.CentreText(GetText(), rect, kCaptionSize);
        const Vec2 start = {centred_ ? centre.x : rect.x + kCaptionIndent, centre.y};
        DrawOutlinedText(skin, GetText(), clip, start, kCaptionSize, Tinted(kDisabledTextColor),
                         Tinted(kDisabledOutline));
    }
}

void GUI_Button::DrawImage(const GUI_Skin& skin) const
{
    if (image_.index < 0)
        return;
    const uint32_t tint = Tinted();
    // The image holds four rows, each a quarter high: look 2 starts at 0.5. Focus has no row,
    // hence the false.
    const TGuiRect frame = {0, 0.25f * float(CurrentLook(false)), 1, 0.25f};
    skin.DrawImageGradient(GetClientRect(false), GetScreenRect(), {tint, tint, tint, tint}, image_, frame);
}

// GUI_CheckBox

void GUI_CheckBox::Init(const GUI_Skin& skin)
{
    // The base Init is not called, so the size is not reset to 1 by 1.
    squareSize_ = skin.SizeOf(SkinElement::CheckBoxTicked);
}

TGuiRect GUI_CheckBox::Square() const
{
    const TGuiRect rect = GetScreenRect();
    // Flush left and centred vertically: a square 0.03 high in a box 0.05 high starts 0.01 down.
    return {rect.x, rect.y + (rect.height - squareSize_.y) / 2, squareSize_.x, squareSize_.y};
}

bool GUI_CheckBox::OnSquare(Vec2 point) const
{
    const TGuiRect square = Square();
    return point.x >= square.x && point.x <= square.Right() && point.y >= square.y &&
           point.y <= square.Bottom();
}

void GUI_CheckBox::Hold()
{
    held_ = true;
    valueAtPress_ = GetValue();
    SetModal(this);
}

void GUI_CheckBox::OnLeftDown(Vec2 point)
{
    // A press on the caption is dropped whole, without even taking the focus.
    if (!OnSquare(point))
        return;
    Report(GuiEvent::Press);
    Hold();
    SetValue(!GetValue());
    Base_Widget::OnLeftDown(point);
}

void GUI_CheckBox::OnLeftUp(Vec2 point)
{
    // The release is tested against the whole widget, so letting go over the caption still counts
    // as a click.
    const bool clicked = held_ && HitTest(point);
    if (held_ && !clicked)
        SetValue(valueAtPress_);
    held_ = false;
    if (clicked)
        Report(GuiEvent::Click);
    ReleaseModal(this);
    Base_Widget::OnLeftUp(point);
}

void GUI_CheckBox::OnDoubleClick(Vec2 point)
{
    if (OnSquare(point))
        Hold();
    Base_Widget::OnDoubleClick(point);
}

void GUI_CheckBox::Draw(const GUI_Skin& skin)
{
    const TGuiRect rect = GetScreenRect(), clip = GetClientRect(false), square = Square();
    skin.DrawElement(GetValue() ? SkinElement::CheckBoxTicked : SkinElement::CheckBoxClear, clip, square,
                     Tinted());
    skin.DrawText(GetText(), clip, {square.Right(), rect.y + (rect.height - kCaptionSize) / 2}, kCaptionSize,
                  Tinted(kTextColor));
}

// GUI_WinButton

Vec2 GUI_WinButton::GetAbsolutePos() const
{
    if (!GetParent())
        return Base_Widget::GetAbsolutePos();
    const TGuiRect window = GetParent()->GetScreenRect();
    // Measured from the window's outer bottom edge, ignoring its margins and this button's own Y:
    // a window ending at 0.9 puts the top at 0.855.
    return {window.x + GetX(), window.Bottom() - kWinButtonRise};
}

void GUI_WinButton::OnLeftDown(Vec2 point)
{
    Report(GuiEvent::Press);
    held_ = true;
    SetModal(this);
    Base_Widget::OnLeftDown(point);
}

void GUI_WinButton::OnLeftUp(Vec2 point)
{
    // The flag is cleared before the command runs, and a release without a press here reports
    // nothing.
    if (std::exchange(held_, false) && HitTest(point))
        Report(GuiEvent::Click);
    ReleaseModal(this);
    Base_Widget::OnLeftUp(point);
}

void GUI_WinButton::OnKeyboard()
{
    MoveFocusByKeys(*this, DIK_DOWN, DIK_UP);
    // Return acts as a full click here, with no Press before it.
    if (g_Input.KeyPressed(DIK_RETURN))
        Report(GuiEvent::Click);
    MoveFocusByKeys(*this, DIK_RIGHT, DIK_LEFT);
}

void GUI_WinButton::Draw(const GUI_Skin& skin)
{
    const TGuiRect rect = GetScreenRect();
    // The button can lie in the window's bottom margin, which the usual clip to the parent's inner
    // area would cut off, so the window's outer area is used.
    const TGuiRect clip = GetParent() ? GetParent()->GetClientRect(false) : rect;
    skin.DrawElement(IsHovered() ? SkinElement::WinButtonHovered : SkinElement::Button, clip, rect,
                     IsFocused() ? Tinted(kFocusedTint) : Tinted());
    // An outline keeps the white caption legible on a light button.
    DrawOutlinedText(skin, GetText(), clip, skin.CentreText(GetText(), rect, kTextSize), kTextSize, Tinted(),
                     Tinted(kTextColor));
}
