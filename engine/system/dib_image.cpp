#include "engine/system/dib_image.h"

#include <algorithm>

HRESULT TDIBImage::Load(ByteView image)
{
    bitmap_ = ParseBmp(image);
    return bitmap_ ? S_OK : kNotBitmap;
}

HRESULT TDIBImage::Load(const std::string& path)
{
    bitmap_.reset();
    const std::optional<Bytes> file = ReadFileBytes(path);
    return file ? Load(*file) : E_FAIL;
}

void TDIBImage::Draw(HDC dc, int x, int y) const
{
    if (!bitmap_)
        return;
    struct {
        BITMAPINFOHEADER header;
        uint32_t palette[256];
    } info{};
    info.header.biSize = sizeof info.header;
    info.header.biWidth = bitmap_->width;
    info.header.biHeight = -bitmap_->height; // top-down
    info.header.biPlanes = 1;
    info.header.biBitCount = WORD(bitmap_->bitCount);
    std::ranges::copy(bitmap_->palette, info.palette);
    SetDIBitsToDevice(dc, x, y, DWORD(bitmap_->width), DWORD(bitmap_->height), 0, 0, 0, UINT(bitmap_->height),
                      bitmap_->pixels.data(), reinterpret_cast<const BITMAPINFO*>(&info), DIB_RGB_COLORS);
}
