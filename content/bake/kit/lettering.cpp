/*
 * Measures and draws text with stb_truetype. The constructor loads the face and fixes the scale;
 * after that, measuring and drawing only read. Width and Draw both move by Advance, so a drawn
 * text takes up just the length that was measured, and DrawCentred relies on this.
 */
#include "content/bake/kit/lettering.h"

#include "content/bake/kit/output.h"

#define STB_TRUETYPE_IMPLEMENTATION
#include <stb_truetype.h>

namespace {

constexpr std::string_view kFontFolder = "/usr/share/fonts/truetype/dejavu/";

int CodeOf(char character)
{
    // A plain char may be signed: the Latin-1 byte 0xE9 would become -23 instead of the code point
    // 233.
    return static_cast<unsigned char>(character);
}

} // namespace

TLettering::TLettering(std::string_view face, float size, float spacing)
    : font_(std::make_unique<stbtt_fontinfo>()), spacing_(spacing)
{
    const std::string path = std::string(kFontFolder).append(face);
    // The font info keeps pointing into these bytes, so they must stay unchanged as long as it is
    // used. A file that cannot be read becomes an empty buffer and ends in the same failure as a
    // bad font.
    file_ = ReadFileBytes(path).value_or(Bytes{});
    if (file_.empty() || !stbtt_InitFont(font_.get(), file_.data(), 0))
        FailBake("Cannot read the font " + path);
    scale_ = stbtt_ScaleForMappingEmToPixels(font_.get(), size);
}

// Defined here because the header only declares stbtt_fontinfo, and deleting it needs the complete
// type.
TLettering::~TLettering() = default;

float TLettering::Ascent() const
{
    int ascent = 0;
    stbtt_GetFontVMetrics(font_.get(), &ascent, nullptr, nullptr);
    return float(ascent) * scale_;
}

float TLettering::Descent() const
{
    int descent = 0;
    stbtt_GetFontVMetrics(font_.get(), nullptr, &descent, nullptr);
    // The library gives the descent as a negative number below the baseline.
    return float(-descent) * scale_;
}

float TLettering::Advance(std::string_view text, size_t index) const
{
    int advance = 0;
    stbtt_GetCodepointHMetrics(font_.get(), CodeOf(text[index]), &advance, nullptr);
    // The last character gets neither kerning nor spacing, so no gap trails the text and centring
    // stays exact.
    if (index + 1 == text.size())
        return float(advance) * scale_;
    advance += stbtt_GetCodepointKernAdvance(font_.get(), CodeOf(text[index]), CodeOf(text[index + 1]));
    return float(advance) * scale_ + spacing_;
}

float TLettering::Width(std::string_view text) const
{
    float width = 0;
    for (size_t i = 0; i < text.size(); ++i)
        width += Advance(text, i);
    return width;
}

void TLettering::Draw(TImage& image, Vec2 pen, std::string_view text, Vec4 color) const
{
    for (size_t i = 0; i < text.size(); ++i) {
        // The whole part of the pen picks the pixel and the rest goes into the glyph's shape:
        // 10.25 becomes cell 10 and shift 0.25. Without it, letters would snap to whole pixels and
        // look unevenly spaced.
        const Vec2 cell = {std::floor(pen.x), std::floor(pen.y)};
        const Vec2 shift = pen - cell;
        int left = 0, top = 0, right = 0, bottom = 0;
        stbtt_GetCodepointBitmapBoxSubpixel(font_.get(), CodeOf(text[i]), scale_, scale_, shift.x, shift.y,
                                            &left, &top, &right, &bottom);
        const int width = right - left, height = bottom - top;
        // A space has an empty box, so nothing is blended for it and only the pen moves.
        Bytes coverage(size_t(width) * size_t(height));
        stbtt_MakeCodepointBitmapSubpixel(font_.get(), coverage.data(), width, height, width, scale_, scale_,
                                          shift.x, shift.y, CodeOf(text[i]));
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.Blend(int(cell.x) + left + x, int(cell.y) + top + y,
                            ToVec4(color.xyz(),
                                   color.w * float(coverage[size_t(y) * size_t(width) + size_t(x)]) / 255));
        pen.x += Advance(text, i);
    }
}

void TLettering::DrawCentred(TImage& image, Vec2 middle, std::string_view text, Vec4 color) const
{
    Draw(image, {middle.x - Width(text) / 2, middle.y}, text, color);
}
