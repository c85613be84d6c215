/*
 * Reads brushes from text and lays them on a grid. TakeWord eats the text from the front, so each
 * reader goes on where the last one stopped.
 */
#include "scene/nodes/terrain/brushes.h"

#include "engine/base/text.h"

namespace {

constexpr char kSpace[] = " \t\r\n\v\f";

/// Empty at the end.
std::string_view TakeWord(std::string_view& text)
{
    // With only space left, the search gives npos, and the minimum then removes the whole rest.
    text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
    const std::string_view word = text.substr(0, text.find_first_of(kSpace));
    text.remove_prefix(word.size());
    return word;
}

std::optional<TBrush> TakeBrush(std::string_view& text)
{
    const int side = ParseCInt(TakeWord(text));
    if (side < 1 || side > TGridShape::kMaxPoints)
        return std::nullopt;
    TBrush brush;
    for (int row = 0; row < side; ++row)
        for (int column = 0; column < side; ++column) {
            const std::string_view weight = TakeWord(text), flag = TakeWord(text);
            // A missing weight leaves the flag empty too, so one test finds both.
            if (flag.empty())
                return std::nullopt;
            // A side of 3 gives offsets from -1 to 1, and a side of 4 from -2 to 1.
            brush.push_back({{column - side / 2, row - side / 2}, ParseFloat(weight), ParseCInt(flag) == 1});
        }
    return brush;
}

} // namespace

std::vector<TBrush> ParseBrushes(std::string_view text)
{
    std::vector<TBrush> brushes;
    // The count is an upper limit: reading also ends at the first damaged brush.
    for (int count = ParseCInt(TakeWord(text)); count > 0; --count) {
        std::optional<TBrush> brush = TakeBrush(text);
        if (!brush)
            break;
        brushes.push_back(std::move(*brush));
    }
    return brushes;
}

std::vector<TBrushItem> CollectBrushItems(const TBrush& brush, TGridPoint centre, const TLandGrid& grid)
{
    std::vector<TBrushItem> items;
    for (TBrushItem item : brush) {
        item.point = {centre.column + item.point.column, centre.row + item.point.row};
        if (grid.Contains(item.point))
            items.push_back(item);
    }
    return items;
}
