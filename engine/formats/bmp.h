#pragma once

#include "engine/base/bytes.h"

struct TBitmap {
    int width = 0, height = 0;
    /// 1, 4, 8, 16, 24 or 32.
    int bitCount = 0;
    /// Bytes a row: a multiple of 4.
    size_t stride = 0;
    /// Up to 8 bits, a 0x00RRGGBB entry for every value that a pixel can have; otherwise empty.
    std::vector<uint32_t> palette;
    /// The top row first.
    Bytes pixels;
};

/// An uncompressed Windows bitmap. Nothing when it is none, or a size or an offset does not fit the data.
std::optional<TBitmap> ParseBmp(ByteView file);
