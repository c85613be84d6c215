#include "content/bake/gui/bakers.h"
#include "content/bake/kit/lettering.h"
#include "engine/base/text.h"

#include <algorithm>

namespace {

constexpr int kCell = 32, kColumns = 16, kRows = 8, kFirstCode = 32;
/// At this size and baseline, in texels, the baseline and the tops of the capitals and small letters all fall
/// on pixel edges when the widgets draw their two common text sizes on a 1024 x 768 screen.
constexpr float kEm = 22.86f, kBaseline = 25;
/// Glyphs are drawn large and averaged down, more across than down, which condenses them.
constexpr int kSamplesX = 10, kSamplesY = 8;
/// Below 1 it darkens the rims, without which text this small looks pale.
constexpr float kCoverageGamma = 0.75f;
/// What the GUI's font does to the widths in the file.
constexpr float kAdvanceFactor = 0.95f;
constexpr int kWidthPadding = 2;

struct TInk {
    float left = 0, right = 0;
};

TImage DrawLarge(const TLettering& lettering, std::string_view glyph, float middle)
{
    TImage large(kCell * kSamplesX, kCell * kSamplesY);
    lettering.DrawCentred(large, {middle * kSamplesX, kBaseline * kSamplesY}, glyph, {1, 1, 1, 1});
    return large;
}

/// In texels from the middle of the cell.
TInk InkOf(const TImage& large)
{
    TInk ink;
    for (int y = 0; y < large.Height(); ++y) {
        for (int x = 0; x < large.Width(); ++x) {
            const float offset = (float(x) + 0.5f) / kSamplesX - float(kCell) / 2;
            if (large.At(x, y).w > 0)
                ink = {std::min(ink.left, offset), std::max(ink.right, offset)};
        }
    }
    return ink;
}

void AverageIntoCell(const TImage& large, TImage& texture, int index)
{
    for (int y = 0; y < kCell; ++y) {
        for (int x = 0; x < kCell; ++x) {
            float coverage = 0;
            for (int i = 0; i < kSamplesX * kSamplesY; ++i)
                coverage += large.At(x * kSamplesX + i % kSamplesX, y * kSamplesY + i / kSamplesX).w;
            texture.At(index % kColumns * kCell + x, index / kColumns * kCell + y).w =
                std::pow(coverage / (kSamplesX * kSamplesY), kCoverageGamma);
        }
    }
}

/// Gives the glyph's width in texels. Only that much of the cell is ever drawn, so ink that overhangs the
/// glyph's advance is moved inside.
int AddGlyph(const TLettering& lettering, TImage& texture, int index)
{
    const int code = kFirstCode + index;
    const std::string glyph(1, code <= '~' ? char(code) : ' ');
    const TInk ink = InkOf(DrawLarge(lettering, glyph, float(kCell) / 2));
    const float width = std::max(std::round(lettering.Width(glyph) / kSamplesX / kAdvanceFactor),
                                 std::ceil(ink.right - ink.left + 0.5f));
    const float shift = std::clamp(0.0f, -width / 2 - ink.left + 0.25f, width / 2 - ink.right - 0.25f);
    AverageIntoCell(DrawLarge(lettering, glyph, float(kCell) / 2 + shift), texture, index);
    return int(width);
}

} // namespace

void BakeFont(const TBakeOutput& output)
{
    const TLettering lettering("DejaVuSans.ttf", kEm * kSamplesY);
    TImage texture(kColumns * kCell, kRows * kCell, {1, 1, 1, 0});
    std::string widths;
    for (int index = 0; index < kColumns * kRows; ++index)
        widths +=
            Format("%i=%i\r\n", kFirstCode + index, AddGlyph(lettering, texture, index) - kWidthPadding);
    output.Write("Data/GUI/Font.tga", EncodeTga(texture));
    output.Write("Data/GUI/FontWidth.ini", AsBytes(widths));
}
