/*
 * Reads skin elements from text and divides a rectangle among an element's parts. The kind decides
 * both how many parts ReadElement consumes and how LayOutParts arranges them, so the two must
 * agree. In bars and frames the ends or corners keep their natural size along the stretch, and the
 * pieces between take what is left.
 */
#include "gui/skin_elements.h"

#include "engine/formats/word_reader.h"

namespace {

// A wrong count here would also shift every later element, because the words are read as one
// unbroken sequence.
size_t PartCount(SkinKind kind)
{
    switch (kind) {
    case SkinKind::Frame:
        return 8;
    case SkinKind::HorizontalBar:
    case SkinKind::HorizontalBarFull:
    case SkinKind::VerticalBar:
    case SkinKind::VerticalBarFull:
        return 3;
    default:
        return 1;
    }
}

GUI_SkinElement ReadElement(TWordReader& words)
{
    GUI_SkinElement element;
    element.kind = SkinKind(words.Integer());
    // The braces matter here and below: a braced list is evaluated from left to right, which keeps
    // the words in file order.
    element.insets = {GuiX(words.Number()), GuiY(words.Number()), GuiX(words.Number()), GuiY(words.Number())};
    for (size_t i = 0; i < PartCount(element.kind); ++i) {
        const Vec2 min = {words.Number(), words.Number()};
        const Vec2 max = {words.Number(), words.Number()};
        const float texel = 1.0f / kSkinTextureSize;
        // Corners 10, 20 and 42, 36 make a part of 32 x 16 layout pixels, that is 0.03125 of the
        // screen's width and about 0.0208 of its height.
        element.parts[i] = {{GuiX(max.x - min.x), GuiY(max.y - min.y)}, min * texel, max * texel};
    }
    return element;
}

} // namespace

std::vector<GUI_SkinElement> ParseSkin(std::string_view text)
{
    TWordReader words(text);
    std::vector<GUI_SkinElement> elements;
    for (int left = words.Integer(); left > 0; --left) {
        const GUI_SkinElement element = ReadElement(words);
        // Tested before the element is stored, so one that is cut short is dropped and the
        // complete ones before it are kept.
        if (words.Failed())
            break;
        elements.push_back(element);
    }
    return elements;
}

std::array<TGuiRect, GUI_SkinElement::kMaxParts> LayOutParts(const GUI_SkinElement& element, TGuiRect rect)
{
    rect = rect.Inside(element.insets);
    const auto [x, y, width, height] = rect;
    const float right = rect.Right(), bottom = rect.Bottom();
    const auto w = [&](size_t part) { return element.parts[part].size.x; };
    const auto h = [&](size_t part) { return element.parts[part].size.y; };

    switch (element.kind) {
    case SkinKind::Stretched:
        return {rect};
    case SkinKind::HorizontalBar:
        // The parts keep their own heights and the rectangle's height is ignored; the Full kind
        // below stretches them to it.
        return {
            {{x, y, w(0), h(0)}, {x + w(0), y, width - w(0) - w(2), h(1)}, {right - w(2), y, w(2), h(2)}}};
    case SkinKind::HorizontalBarFull:
        return {{{x, y, w(0), height},
                 {x + w(0), y, width - w(0) - w(2), height},
                 {right - w(2), y, w(2), height}}};
    case SkinKind::Frame:
        // Top row, the two sides, then bottom row. With corners 0.02 wide in a width of 0.5, the
        // top edge gets 0.46.
        return {{{x, y, w(0), h(0)},
                 {x + w(0), y, width - w(0) - w(2), h(1)},
                 {right - w(2), y, w(2), h(2)},
                 {x, y + h(0), w(3), height - h(0) - h(5)},
                 {right - w(4), y + h(2), w(4), height - h(2) - h(7)},
                 {x, bottom - h(5), w(5), h(5)},
                 {x + w(5), bottom - h(6), width - w(5) - w(7), h(6)},
                 {right - w(7), bottom - h(7), w(7), h(7)}}};
    case SkinKind::VerticalBar:
        return {
            {{x, y, w(0), h(0)}, {x, y + h(0), w(1), height - h(0) - h(2)}, {x, bottom - h(2), w(2), h(2)}}};
    case SkinKind::VerticalBarFull:
        return {{{x, y, width, h(0)},
                 {x, y + h(0), width, height - h(0) - h(2)},
                 {x, bottom - h(2), width, h(2)}}};
    }
    // Reached when the number in the file matches no kind: every place is then zero.
    return {};
}
