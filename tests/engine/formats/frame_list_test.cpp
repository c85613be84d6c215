/*
 * Checks that ParseFrameList reads pairs of a name and a number, keeps those before the first
 * faulty line, passes over .ifl names in any case and turns a negative number into 0.
 */
#include "engine/formats/frame_list.h"

#include <gtest/gtest.h>

namespace {

TEST(FrameList, ReadsPairsUntilTheTextStopsMakingSense)
{
    const struct {
        const char* text;
        std::vector<TListedFrame> frames;
    } cases[] = {
        {"a.tga 0.5\r\nb.tga\t2", {{"a.tga", 0.5f}, {"b.tga", 2}}},
        {"a.tga 1\nb.tga oops\nc.tga 1\n", {{"a.tga", 1}}},
        {"self.ifl 1\nother.IFL 1\na.tga -3\n", {{"a.tga", 0}}},
        {"a.tga inf", {}},
        {"a.tga", {}},
        {"", {}},
    };
    for (const auto& [text, frames] : cases)
        EXPECT_EQ(ParseFrameList(text), frames) << text;
}

} // namespace
