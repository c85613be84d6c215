/*
 * Turns float images into 24-bit colours and compares, counts and averages them for tests.
 * Comparisons go through Rgb and Alike, so single pixels and whole pictures are judged by one
 * rule. The two writers report a failed write as a test failure and let the test go on.
 */
#include "tests/support/windows/pixels.h"

#include "engine/base/math.h"
#include "engine/base/text.h"

namespace {

uint32_t Rgb(Vec4 color)
{
    constexpr float kHalfStep = 0.5f / 255;
    return Argb(0, ColorByte(color.x + kHalfStep), ColorByte(color.y + kHalfStep),
                ColorByte(color.z + kHalfStep));
}

bool Alike(uint32_t a, uint32_t b, int tolerance)
{
    // The shifts cover blue, green and red and leave out the top byte. With a tolerance of 8,
    // 0xF80000 is like 0xFF0000, 7 apart, and 0xF60000 is not, 9 apart.
    for (const int shift : {0, 8, 16})
        if (std::abs(int(a >> shift & 0xFF) - int(b >> shift & 0xFF)) > tolerance)
            return false;
    return true;
}

template <class Test>
int CountWhere(const TImage& image, Test test)
{
    int count = 0;
    for (int y = 0; y < image.Height(); ++y)
        for (int x = 0; x < image.Width(); ++x)
            count += test(x, y);
    return count;
}

} // namespace

void SaveScreenshot(const TImage& image, const std::string& name)
{
    EXPECT_TRUE(WriteFileBytes(name + ".png", EncodePng(image))) << name;
}

void WriteSolidTga(const std::string& path, uint32_t argb)
{
    // The shift binds before the mask: in 0xFF804020, channel(16) is 0x80 / 255, about 0.5.
    const auto channel = [&](int shift) { return float(argb >> shift & 0xFF) / 255; };
    const TImage image(8, 8, {channel(16), channel(8), channel(0), channel(24)});
    EXPECT_TRUE(WriteFileBytes(path, EncodeTga(image))) << path;
}

uint32_t PixelAt(const TImage& image, int x, int y)
{
    return Rgb(image.At(x, y));
}

testing::AssertionResult PixelIs(const TImage& image, int x, int y, uint32_t rgb, int tolerance)
{
    const uint32_t actual = PixelAt(image, x, y);
    // The text is attached to a success too, so a failing EXPECT_FALSE also shows both colours.
    return testing::AssertionResult(Alike(actual, rgb, tolerance))
           << Format("the pixel (%i, %i) is %06X, compared with %06X", x, y, actual, rgb & 0xFFFFFF);
}

int CountPixels(const TImage& image, uint32_t rgb, int tolerance)
{
    return CountWhere(image, [&](int x, int y) { return Alike(PixelAt(image, x, y), rgb, tolerance); });
}

int CountDifferentPixels(const TImage& a, const TImage& b, int tolerance)
{
    // The size of `a` sets the range for both pictures.
    return CountWhere(a, [&](int x, int y) { return !Alike(PixelAt(a, x, y), PixelAt(b, x, y), tolerance); });
}

Vec3 MeanColor(const TImage& image, int x, int y, int width, int height)
{
    Vec3 sum;
    for (int row = y; row < y + height; ++row)
        for (int column = x; column < x + width; ++column)
            sum += image.At(column, row).xyz();
    // The rectangle must lie inside the image and hold at least one pixel.
    return sum / float(width * height);
}
