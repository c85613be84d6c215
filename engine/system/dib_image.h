#pragma once

#include "engine/base/win32.h"
#include "engine/formats/bmp.h"

/// A BMP picture that GDI paints.
class TDIBImage {
public:
    /// The result of Load for data that is no uncompressed BMP, or whose sizes and offsets do not fit it.
    static constexpr HRESULT kNotBitmap = 2;

    /// S_OK or kNotBitmap. After a failure the image is not loaded.
    HRESULT Load(ByteView image);
    /// As above, and E_FAIL when the file cannot be read.
    HRESULT Load(const std::string& path);

    bool Loaded() const { return bitmap_.has_value(); }
    int Width() const { return bitmap_ ? bitmap_->width : 0; }
    int Height() const { return bitmap_ ? bitmap_->height : 0; }

    /// Draws nothing while not loaded.
    void Draw(HDC dc, int x, int y) const;
    /// Scaled to fill `place` where it has another size.
    void Draw(HDC dc, const RECT& place) const;

private:
    std::optional<TBitmap> bitmap_;
};
