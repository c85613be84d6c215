/*
 * Checks ParseBmp against a small bitmap from EncodeBmp and against sample files. The made bitmap
 * is cut at each shorter length and has header fields overwritten one at a time, and ParseBmp has
 * to refuse the result. The samples add palettes and top-down rows; their test is skipped where
 * they are not present.
 */
#include "content/bake/kit/image.h"
#include "engine/formats/bmp.h"
#include "tests/support/paths.h"

#include <cstring>
#include <filesystem>
#include <gtest/gtest.h>

namespace {

/// 3 x 2 pixels: red above blue.
Bytes SmallBitmap()
{
    return EncodeBmp(TImage::Paint(3, 2, [](float, float v) {
        return v < 0.5f ? Vec4{1, 0, 0, 1} : Vec4{0, 0, 1, 1};
    }));
}

std::optional<TBitmap> ParseSample(const std::string& path)
{
    return ParseBmp(ReadFileBytes(path).value());
}

} // namespace

TEST(Bmp, RowsArePaddedAndTheTopOneComesFirst)
{
    const TBitmap bitmap = ParseBmp(SmallBitmap()).value();
    // Three pixels of three bytes make 9, padded to 12. The bytes run blue, green, red, so 0, 0,
    // 255 is red.
    EXPECT_EQ(bitmap.stride, 12u);
    EXPECT_EQ(bitmap.pixels,
              (Bytes{0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 255, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0, 0}));
}

TEST(Bmp, SizesAndOffsetsMustFitTheData)
{
    const Bytes good = SmallBitmap();
    for (size_t size = 0; size < good.size(); ++size)
        EXPECT_FALSE(ParseBmp(Bytes(good.begin(), good.begin() + ptrdiff_t(size)))) << size;

    constexpr size_t kTag = 0, kPixelOffset = 10, kHeaderSize = 14, kWidth = 18, kHeight = 22, kBitCount = 28,
                     kCompression = 30;
    // With the pixels at 54, an offset of 55 leaves the last row one byte short; a height of 3
    // asks for 36 bytes where 24 follow.
    const std::pair<size_t, int32_t> faults[] = {
        {kTag, 0},         {kPixelOffset, 0},    {kPixelOffset, 55}, {kPixelOffset, -1},  {kHeaderSize, 12},
        {kHeaderSize, -1}, {kWidth, 0},          {kWidth, -3},       {kWidth, INT32_MAX}, {kHeight, 0},
        {kHeight, 3},      {kHeight, INT32_MIN}, {kBitCount, 0},     {kBitCount, 8},      {kCompression, 1},
    };
    for (const auto& [offset, value] : faults) {
        Bytes bad = good;
        // Four bytes are written whatever the field's size: the bit count at 28 has two, so the
        // write also clears the first half of the compression at 30.
        std::memcpy(&bad[offset], &value, sizeof value);
        EXPECT_FALSE(ParseBmp(bad)) << value << " at " << offset;
    }
}

TEST(Bmp, GoodSamplesLoadAndBadOnesDoNoHarm)
{
    if (!HaveSamples())
        GTEST_SKIP() << "the sample files are not there";
    for (const auto& file : std::filesystem::directory_iterator(SamplePath("bmp/good"))) {
        SCOPED_TRACE(file.path());
        const TBitmap bitmap = ParseSample(file.path()).value();
        const bool narrow = file.path().stem() == "pal8w125";
        EXPECT_EQ(std::pair(bitmap.width, bitmap.height), narrow ? std::pair(125, 62) : std::pair(127, 64));
        // A palette has an entry for every index that a pixel can hold, 256 at 8 bits.
        EXPECT_EQ(bitmap.palette.size(), bitmap.bitCount <= 8 ? size_t{1} << bitmap.bitCount : 0);
    }
    EXPECT_EQ(ParseSample(SamplePath("bmp/good/pal8.bmp"))->pixels,
              ParseSample(SamplePath("bmp/good/pal8topdown.bmp"))->pixels);

    // A bad file may be refused or read, but more pixel bytes than the file has would mean that a
    // header's claim was believed.
    for (const auto& file : std::filesystem::directory_iterator(SamplePath("bmp/bad")))
        EXPECT_LE(ParseSample(file.path()).value_or(TBitmap()).pixels.size(), file.file_size())
            << file.path();
}
