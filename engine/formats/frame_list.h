// .IFL files: pairs of an image's file name and the seconds for which it is shown.
#pragma once

#include <string>
#include <string_view>
#include <vector>

struct TListedFrame {
    std::string name;
    float seconds = 0;
    bool operator==(const TListedFrame&) const = default;
};

bool IsFrameListName(std::string_view name);

/// Up to the first name without a number after it, and at most 4096 frames. A negative duration counts as 0.
/// Frames that name a list are left out, so lists never nest.
std::vector<TListedFrame> ParseFrameList(std::string_view text);
