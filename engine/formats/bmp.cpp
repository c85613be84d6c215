/*
 * Reads an uncompressed Windows bitmap into rows ordered from the top. ParseBmp walks the headers
 * and the palette with a TByteReader, whose failure is checked once after them, then takes the
 * pixels straight from the file at the stated offset. Sizes are checked against the data before
 * memory is reserved for the pixels.
 */
#include "engine/formats/bmp.h"

#include "engine/formats/byte_reader.h"

#include <algorithm>
#include <cstdlib>

namespace {

constexpr size_t kFileHeaderSize = 14;

// Mirrors the bytes in the file, since it is read in a single copy; the order and widths of the
// fields must stay.
struct InfoHeader {
    uint32_t size;
    int32_t width, height;
    uint16_t planes, bitCount;
    uint32_t compression, imageSize;
    int32_t density[2];
    uint32_t colorsUsed, colorsImportant;
};
static_assert(sizeof(InfoHeader) == 40);

bool IsSupported(const InfoHeader& info)
{
    constexpr int kBitCounts[] = {1, 4, 8, 16, 24, 32};
    // A longer header is accepted and its extra bytes are skipped later. A negative height is
    // valid and means that the top row comes first.
    return info.size >= sizeof info && info.width > 0 && info.height != 0 && info.planes == 1 &&
           info.compression == 0 && std::ranges::count(kBitCounts, info.bitCount) != 0;
}

/// A file may list fewer colours than its pixels can name; the others are black.
std::vector<uint32_t> ReadPalette(TByteReader& reader, const InfoHeader& info)
{
    if (info.bitCount > 8)
        return {};
    std::vector<uint32_t> palette(size_t{1} << info.bitCount);
    const size_t listed = info.colorsUsed != 0 ? info.colorsUsed : palette.size();
    // Without this a larger count would write past the palette, which has 16 entries for 4 bits.
    if (listed > palette.size())
        reader.Fail();
    for (size_t i = 0; i < listed && reader.Ok(); ++i)
        palette[i] = reader.Read<uint32_t>() & 0xFFFFFF;
    return palette;
}

} // namespace

std::optional<TBitmap> ParseBmp(ByteView file)
{
    TByteReader reader(file);
    const bool tagged = AsText(reader.Take(2)) == "BM";
    reader.Skip(8);
    const auto pixelOffset = reader.Read<uint32_t>();
    const auto info = reader.Read<InfoHeader>();
    if (!tagged || !IsSupported(info))
        return std::nullopt;
    reader.Skip(info.size - sizeof info);
    std::vector<uint32_t> palette = ReadPalette(reader, info);
    if (!reader.Ok() || pixelOffset < kFileHeaderSize + sizeof info || pixelOffset > file.size())
        return std::nullopt;

    const ByteView rows = file.subspan(pixelOffset);
    // Widened before `abs`, as the lowest 32-bit value has no positive counterpart.
    const auto height = uint64_t(std::abs(int64_t{info.height}));
    // Rounds up to whole 32-bit units: 5 pixels of 24 bits are 120 bits, so 151 / 32 * 4 = 16
    // bytes.
    const uint64_t stride = (uint64_t(info.width) * info.bitCount + 31) / 32 * 4;
    // Dividing avoids a product that could overflow. The stride is at least 4, because the width
    // is positive.
    if (height > rows.size() / stride)
        return std::nullopt;

    TBitmap bitmap{info.width, int(height), info.bitCount, size_t(stride), std::move(palette)};
    bitmap.pixels.reserve(size_t(height * stride));
    for (size_t y = 0; y < height; ++y) {
        const size_t source = info.height < 0 ? y : size_t(height) - 1 - y;
        const ByteView row = rows.subspan(source * bitmap.stride, bitmap.stride);
        bitmap.pixels.insert(bitmap.pixels.end(), row.begin(), row.end());
    }
    return bitmap;
}
