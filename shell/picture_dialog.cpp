#include "shell/picture_dialog.h"

#include "shell/pack_picture.h"

namespace {

/// The controls grow with the font that the system has for the dialog, so the picture must move with them.
POINT ScaleToFont(HWND dialog, POINT pixel)
{
    RECT character = {0, 0, 4, 8}; // in dialog units
    MapDialogRect(dialog, &character);
    constexpr SIZE kUsualCharacter = {6, 13};
    return {MulDiv(pixel.x, character.right, kUsualCharacter.cx),
            MulDiv(pixel.y, character.bottom, kUsualCharacter.cy)};
}

} // namespace

TPictureDialog::TPictureDialog(const TDialogLayout& layout, std::string_view pictureMember)
    : layout_(layout), picture_(LoadPackPicture(pictureMember))
{
}

void TPictureDialog::Run(HINSTANCE instance, HWND owner)
{
    DialogBoxParamA(instance, MAKEINTRESOURCEA(layout_.resource), owner, DialogProc,
                    reinterpret_cast<LPARAM>(this));
}

void TPictureDialog::SetText(int control, const std::string& text) const
{
    SetDlgItemTextA(window_, control, text.c_str());
}

INT_PTR CALLBACK TPictureDialog::DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_INITDIALOG)
        SetWindowLongPtrA(window, DWLP_USER, lParam);
    auto* dialog = reinterpret_cast<TPictureDialog*>(GetWindowLongPtrA(window, DWLP_USER));
    if (!dialog)
        return FALSE;

    switch (message) {
    case WM_INITDIALOG:
        dialog->window_ = window;
        return dialog->OnInit();
    case WM_COMMAND:
        return dialog->OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_HSCROLL:
        return dialog->OnScroll(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam));
    case WM_PAINT:
        PaintPicture(window, dialog->picture_, ScaleToFont(window, dialog->layout_.picture));
        return FALSE;
    default:
        return FALSE;
    }
}
