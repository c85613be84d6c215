/*
 * Keeps one parsed BMP and paints it through GDI straight from its pixel memory, so no bitmap
 * handle or memory DC has to be created or freed. Each Load replaces the picture held before, and
 * each painting call describes the pixels with a header and palette built on the stack.
 */
#include "engine/system/dib_image.h"

#include <algorithm>

HRESULT TDIBImage::Load(ByteView image)
{
    bitmap_ = ParseBmp(image);
    return bitmap_ ? S_OK : kNotBitmap;
}

HRESULT TDIBImage::Load(const std::string& path)
{
    // Reset first: an unreadable file returns without reaching the other overload, and the old
    // picture would stay loaded.
    bitmap_.reset();
    const std::optional<Bytes> file = ReadFileBytes(path);
    return file ? Load(*file) : E_FAIL;
}

namespace {

// BITMAPINFO declares room for one colour only; this has room for 256, hence the casts in Draw.
struct TBitmapInfo {
    BITMAPINFOHEADER header;
    uint32_t palette[256];
};

TBitmapInfo InfoOf(const TBitmap& bitmap)
{
    TBitmapInfo info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = bitmap.width;
    info.header.biHeight = -bitmap.height; // top-down
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(bitmap.bitCount);
    std::ranges::copy(bitmap.palette, info.palette);
    return info;
}

} // namespace

void TDIBImage::Draw(HDC dc, int x, int y) const
{
    if (!bitmap_)
        return;
    const TBitmapInfo info = InfoOf(*bitmap_);
    SetDIBitsToDevice(dc, x, y, DWORD(bitmap_->width), DWORD(bitmap_->height), 0, 0, 0, UINT(bitmap_->height),
                      bitmap_->pixels.data(), reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
}

void TDIBImage::Draw(HDC dc, const RECT& place) const
{
    const int width = place.right - place.left, height = place.bottom - place.top;
    // An unloaded image also goes this way, which keeps the code below from dereferencing an empty
    // bitmap_.
    if (!bitmap_ || (width == bitmap_->width && height == bitmap_->height)) {
        Draw(dc, place.left, place.top);
        return;
    }
    const TBitmapInfo info = InfoOf(*bitmap_);
    SetStretchBltMode(dc, HALFTONE);
    SetBrushOrgEx(dc, 0, 0, nullptr); // as HALFTONE asks
    StretchDIBits(dc, place.left, place.top, width, height, 0, 0, bitmap_->width, bitmap_->height,
                  bitmap_->pixels.data(), reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS,
                  SRCCOPY);
}
