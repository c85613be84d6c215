/*
 * Packs pictures into one texture, row by row from the top left, and records for each element a
 * line of text with its kind, its insets and the rectangles of its parts. Add pastes a picture
 * through Paste, then cuts the place it got into parts. The cursor and the bottom of the current
 * row carry over between calls, so pictures land in the order they are added. Write comes last and
 * emits the lines in the order of the elements.
 */
#include "content/bake/gui/skin_atlas.h"

#include "engine/base/text.h"

#include <algorithm>

namespace {

/// Each picture is surrounded by copies of its edge, so that filtering never reaches a neighbour.
constexpr int kGutter = 2;

/// The edges of the parts along one axis.
std::vector<int> Cuts(int start, int length, bool divided, const TSkinCut& cut)
{
    if (divided)
        return {start, start + cut.head, start + length - cut.tail, start + length};
    return {start, start + length};
}

} // namespace

TSkinAtlas::TPlace TSkinAtlas::Paste(const TImage& picture)
{
    const int width = picture.Width(), height = picture.Height();
    // A picture 12 wide takes 16 columns with its gutters. If they do not fit, a new row starts
    // below the tallest picture so far.
    if (cursor_.x + width + 2 * kGutter > kSkinTextureSize)
        cursor_ = {0, rowBottom_};
    const TPlace place = {cursor_.x + kGutter, cursor_.y + kGutter};
    cursor_.x = place.x + width + kGutter;
    rowBottom_ = std::max(rowBottom_, place.y + height + kGutter);
    if (rowBottom_ > kSkinTextureSize)
        FailBake("The skin does not fit its texture");

    for (int y = -kGutter; y < height + kGutter; ++y)
        for (int x = -kGutter; x < width + kGutter; ++x)
            texture_.At(place.x + x, place.y + y) =
                picture.At(std::clamp(x, 0, width - 1), std::clamp(y, 0, height - 1));
    return place;
}

void TSkinAtlas::Add(SkinElement element, const TImage& picture, const TSkinCut& cut)
{
    using enum SkinKind;
    const TPlace place = Paste(picture);
    const bool across = cut.kind == HorizontalBar || cut.kind == HorizontalBarFull || cut.kind == Frame;
    const bool down = cut.kind == VerticalBar || cut.kind == VerticalBarFull || cut.kind == Frame;
    const std::vector<int> xs = Cuts(place.x, picture.Width(), across, cut);
    const std::vector<int> ys = Cuts(place.y, picture.Height(), down, cut);

    const auto [left, top, right, bottom] = cut.insets;
    // Adding an element again replaces its line, but the earlier picture keeps its room in the
    // texture.
    std::string& line = lines_[size_t(element)];
    line = Format("%i  %g %g %g %g", int(cut.kind), left, top, right, bottom);
    // Row and column can both be 2 only in a frame, so this skips the frame's centre: a frame
    // lists 8 rectangles, a bar 3 and an undivided picture 1.
    for (size_t row = 1; row < ys.size(); ++row)
        for (size_t column = 1; column < xs.size(); ++column)
            if (row != 2 || column != 2)
                line += Format("  %i %i %i %i", xs[column - 1], ys[row - 1], xs[column], ys[row]);
}

void TSkinAtlas::Write(const TBakeOutput& output) const
{
    std::string text = Format("%zu\r\n", lines_.size());
    for (const std::string& line : lines_) {
        if (line.empty())
            FailBake(Format("Skin element %i has no picture", int(&line - lines_.data())));
        text += line + "\r\n";
    }
    output.Write("Data/GUI/Skin.txt", AsBytes(text));
    output.Write("Data/GUI/gui_skin.tga", EncodeTga(texture_));
}
