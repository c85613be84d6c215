/*
 * Reads a layout by recursive descent: ParseLayout takes the top-level entries, ReadEntry one
 * widget with its caption, and ReadBlock the children between "begin" and "end", calling ReadEntry
 * for each. They all draw from one TWordReader, so the order of the reads must be the order of the
 * text. A failure passes up as false and ParseLayout notes the line; entries added before it stay
 * in the layout.
 */
#include "engine/formats/layout_text.h"

#include "engine/base/text.h"
#include "engine/formats/word_reader.h"

#include <optional>

namespace {

constexpr int kMaxDepth = 32;

/// In the order of WidgetType.
constexpr std::string_view kTypeWords[] = {
    "Window",   "Static",   "Button",  "WinButton",  "CheckBox", "Slider",  "ScrollBar",       "ListBox",
    "TreeList", "ComboBox", "EditBox", "TabControl", "Panel",    "Rollout", "RolloutCollector"};

std::optional<WidgetType> TypeOfWord(std::string_view word)
{
    for (size_t i = 0; i < std::size(kTypeWords); ++i)
        if (EqualsNoCase(word, kTypeWords[i]))
            return WidgetType(i);
    return std::nullopt;
}

bool HasBlock(WidgetType type)
{
    using enum WidgetType;
    return type == Window || type == Panel || type == Rollout || type == RolloutCollector;
}

/// What stands between the rectangle and the caption.
void ReadFields(TWordReader& words, TLayoutEntry& entry)
{
    if (entry.type == WidgetType::Static) {
        entry.centred = words.Integer() == 1;
        entry.framed = words.Integer() == 1;
        entry.hasImage = words.Integer() == 1;
    } else if (entry.type == WidgetType::Button) {
        entry.centred = words.Integer() == 1;
        entry.tag = words.Integer();
        // Only these two kinds have an image name in the text. Reading one for another kind would
        // take the caption in its place.
        entry.hasImage = entry.tag == 1 || entry.tag == 3;
    } else if (entry.type == WidgetType::ScrollBar) {
        entry.tag = words.Integer();
    }
    if (entry.hasImage)
        entry.image = words.Quoted();
}

bool ReadBlock(TWordReader& words, std::vector<TLayoutEntry>& entries, int depth);

bool ReadEntry(TWordReader& words, WidgetType type, std::vector<TLayoutEntry>& entries, int depth)
{
    // Braces make these reads run from left to right; as arguments in parentheses they could run
    // in any order.
    TLayoutEntry head{
        type, std::string(words.Word()), words.Number(), words.Number(), words.Number(), words.Number()};
    if (words.Failed() || depth > kMaxDepth)
        return false;
    // The reference stays valid because the recursion adds to entry.children and not to `entries`.
    TLayoutEntry& entry = entries.emplace_back(std::move(head));
    ReadFields(words, entry);
    entry.caption = words.Quoted();
    return HasBlock(type) ? ReadBlock(words, entry.children, depth + 1) : !words.Failed();
}

bool ReadBlock(TWordReader& words, std::vector<TLayoutEntry>& entries, int depth)
{
    if (!EqualsNoCase(words.Word(), "begin"))
        return !words.Failed();
    while (!words.Failed()) {
        const std::string_view word = words.Word();
        if (EqualsNoCase(word, "end"))
            return true;
        const std::optional<WidgetType> type = TypeOfWord(word);
        // Words that name no widget are passed over, and so is "Window", which is only accepted at
        // the top level.
        if (type && type != WidgetType::Window && !ReadEntry(words, *type, entries, depth))
            return false;
    }
    return false;
}

} // namespace

TLayout ParseLayout(std::string_view text, WidgetType topLevel)
{
    TWordReader words(text);
    TLayout layout;
    // The first word that is not `topLevel` ends the loop without a fault.
    while (layout.faultLine == 0 && TypeOfWord(words.Word()) == topLevel)
        if (!ReadEntry(words, topLevel, layout.entries, 0))
            layout.faultLine = words.Line();
    return layout;
}
