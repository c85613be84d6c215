#include "shell/picture_dialog.h"

#include "shell/pack_picture.h"

#include <algorithm>
#include <span>

namespace {

/// What a picture keeps free beside controls and the dialog's edges, in dialog units.
constexpr RECT kGap = {0, 0, 2, 2};
/// The line that a black frame draws inside its client area.
constexpr int kFrameLine = 1;

/// The rectangle of a control in the dialog's client area; its inside is within the border and the frame
/// line.
RECT ControlRect(HWND dialog, HWND control, bool inside)
{
    RECT rect{};
    if (inside) {
        GetClientRect(control, &rect);
        MapWindowPoints(control, dialog, reinterpret_cast<POINT*>(&rect), 2);
        InflateRect(&rect, -kFrameLine, -kFrameLine);
    } else {
        GetWindowRect(control, &rect);
        MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    }
    return rect;
}

/// The part of the client area that the bounds leave to the picture, in pixels.
RECT PictureArea(HWND dialog, std::span<const TPictureBound> bounds)
{
    RECT gap = kGap;
    MapDialogRect(dialog, &gap);
    RECT area{};
    GetClientRect(dialog, &area);
    InflateRect(&area, -gap.right, -gap.bottom);
    for (const TPictureBound& bound : bounds) {
        const HWND control = bound.control ? GetDlgItem(dialog, bound.control) : nullptr;
        if (!control)
            continue;
        const RECT rect = ControlRect(dialog, control, bound.side == PictureBound::Inside);
        switch (bound.side) {
        case PictureBound::Inside:
            IntersectRect(&area, &area, &rect);
            break;
        case PictureBound::RightOf:
            area.left = std::max(area.left, rect.right + gap.right);
            break;
        case PictureBound::LeftOf:
            area.right = std::min(area.right, rect.left - gap.right);
            break;
        case PictureBound::Above:
            area.bottom = std::min(area.bottom, rect.top - gap.bottom);
            break;
        }
    }
    return area;
}

/// In the middle of the area: at its own size where it fits, else as large as fits with its proportions.
RECT FitPicture(const RECT& area, SIZE picture)
{
    const LONG width = area.right - area.left, height = area.bottom - area.top;
    if (width <= 0 || height <= 0 || picture.cx <= 0 || picture.cy <= 0)
        return {};
    SIZE size = picture;
    if (size.cx > width || size.cy > height) {
        if (int64_t(width) * picture.cy <= int64_t(height) * picture.cx)
            size = {width, MulDiv(picture.cy, width, picture.cx)};
        else
            size = {MulDiv(picture.cx, height, picture.cy), height};
    }
    const LONG left = area.left + (width - size.cx) / 2, top = area.top + (height - size.cy) / 2;
    return {left, top, left + size.cx, top + size.cy};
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
        dialog->place_ = FitPicture(PictureArea(window, dialog->layout_.picture),
                                    {dialog->picture_.Width(), dialog->picture_.Height()});
        return dialog->OnInit();
    case WM_COMMAND:
        return dialog->OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_HSCROLL:
        return dialog->OnScroll(GetDlgCtrlID(reinterpret_cast<HWND>(lParam)), LOWORD(wParam));
    case WM_PAINT:
        PaintPicture(window, dialog->picture_, dialog->place_);
        return FALSE;
    default:
        return FALSE;
    }
}
