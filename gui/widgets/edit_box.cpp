/*
 * A one-line text field that takes keys at its end, and a small window around such a field with
 * two buttons. OnKeyboard goes through the key events of the frame and asks Accepts about each
 * character against the text as it stands by then. The window only builds its children; acting on
 * the buttons is left to whoever knows their names.
 */
#include "gui/widgets/edit_box.h"

#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "gui/make_widget.h"
#include "gui/skin.h"
#include "gui/widgets/buttons.h"
#include "gui/widgets/static.h"

namespace {

constexpr uint32_t kFocusedTextColor = 0x9B379B;

} // namespace

bool GUI_EditBox::Accepts(char character) const
{
    using enum InputMode;
    // Relies on the order of InputMode: modes up to Text take any character, so a mode with rules
    // has to be declared after it.
    const auto mode = InputMode(GetTag());
    if (mode <= Text)
        return true;
    if (character == '.')
        return (mode == SignedDecimal || mode == UnsignedDecimal) && GetText().find('.') == std::string::npos;
    // Text grows only at its end, so a minus can come first only while the text is empty. In
    // SignedDecimal "-1.5" is accepted key by key, and a second point is refused.
    if (character == '-')
        return (mode == SignedDecimal || mode == SignedInteger) && GetText().empty();
    return character >= '0' && character <= '9';
}

void GUI_EditBox::OnKeyboard()
{
    // A read-only box also ignores Enter, so it neither reports nor gives up the focus here.
    if (InputMode(GetTag()) == InputMode::ReadOnly)
        return;
    // Every key of the frame in turn: at a low frame rate there are several.
    const auto events = g_Input.KeyEvents();
    for (size_t i = 0; i < events.size(); ++i) {
        const auto [key, down] = events[i];
        if (down && (key == DIK_RETURN || key == DIK_NUMPADENTER)) {
            Report(GuiEvent::Enter);
            SetFocus(false);
            // Keys after Enter in the same frame are dropped, as the box has given up the focus.
            return;
        }
        // Both calls take the index of the event, so the character and the Ctrl state belong to
        // that key and not to the end of the frame.
        const std::optional<char> character = g_Input.KeyToChar(i);
        const bool shortcut = g_Input.KeyHeldAt(DIK_LCONTROL, i);
        if (down && key == DIK_BACK && !GetText().empty())
            SetText(GetText().substr(0, GetText().size() - 1));
        else if (character && !shortcut && Accepts(*character))
            SetText(GetText() + *character);
    }
}

void GUI_EditBox::Draw(const GUI_Skin& skin)
{
    const TGuiRect rect = GetScreenRect(), clip = GetClientRect(false);
    const Vec2 start = {rect.x + margins_.left + kTextIndent, rect.y};
    skin.DrawElement(SkinElement::EditBody, clip, rect, kNoTint);
    // The caret is added only to the drawn string and never gets into the stored text.
    if (IsFocused())
        skin.DrawText(GetText() + '|', GetClientRect(true), start, kTextSize, Tinted(kFocusedTextColor));
    else
        skin.DrawText(GetText(), GetClientRect(true), start, kTextSize, Tinted(kTextColor));
    skin.DrawElement(SkinElement::EditFrame, clip, rect, kNoTint);
}

void GUI_EditBoxWin::Init(const GUI_Skin& skin)
{
    GUI_Window::Init(skin);
    MakeWidget<GUI_Static>(*this, skin, "", GuiPixels(20, 20, 70, 26), "Text");
    // Field() dereferences this pointer, so it may be called only after Init.
    field_ = &MakeWidget<GUI_EditBox>(*this, skin, "IDD_EBW_EDITBOX", GuiPixels(90, 20, 200, 26), "0");
    MakeWidget<GUI_Button>(*this, skin, kOk, GuiPixels(90, 55, 70, 26), "Ok").SetTextCentred(true);
    MakeWidget<GUI_Button>(*this, skin, kCancel, GuiPixels(170, 55, 70, 26), "Cancel").SetTextCentred(true);
}
