/*
 * Takes words off the front of the text in pairs, a name and then its seconds, until a pair has no
 * number. "a.tga 0.5 b.ifl 1 c.tga -2 d.tga" gives a.tga for 0.5 and c.tga for 0.
 */
#include "engine/formats/frame_list.h"

#include "engine/base/resource_ref.h"
#include "engine/base/text.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr size_t kMaxFrames = 4096;

std::string_view NextWord(std::string_view& text)
{
    constexpr std::string_view kSpace = " \t\r\n";
    // With only spaces left the search gives npos; the minimum keeps remove_prefix within the
    // text.
    text.remove_prefix(std::min(text.find_first_not_of(kSpace), text.size()));
    const std::string_view word = text.substr(0, text.find_first_of(kSpace));
    text.remove_prefix(word.size());
    return word;
}

} // namespace

bool IsFrameListName(std::string_view name)
{
    return name.size() >= 3 && EqualsNoCase(name.substr(name.size() - 3), "ifl");
}

std::vector<TListedFrame> ParseFrameList(std::string_view text)
{
    std::vector<TListedFrame> frames;
    while (frames.size() < kMaxFrames) {
        std::string name = Cut(NextWord(text), TResourceRef::kMaxText);
        const float seconds = ParseFloat(NextWord(text), NAN);
        if (std::isnan(seconds))
            break;
        // Tested after the number is read, so that a skipped list takes its number with it and the
        // pairs stay in step.
        if (!IsFrameListName(name))
            frames.push_back({std::move(name), std::max(seconds, 0.0f)});
    }
    return frames;
}
