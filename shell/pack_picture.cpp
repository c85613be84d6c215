/*
 * Decodes a bitmap from the media pack and paints it into a window.
 */
#include "shell/pack_picture.h"

#include "engine/system/media_pack.h"

TDIBImage LoadPackPicture(std::string_view member)
{
    TDIBImage picture;
    if (const std::optional<Bytes> file = ExtractMember(member))
        picture.Load(*file);
    return picture;
}

void PaintPicture(HWND window, const TDIBImage& picture, const RECT& place)
{
    PAINTSTRUCT paint;
    // BeginPaint validates the window; without it WM_PAINT would keep coming.
    picture.Draw(BeginPaint(window, &paint), place);
    EndPaint(window, &paint);
}
