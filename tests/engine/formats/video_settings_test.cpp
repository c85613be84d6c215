/*
 * Checks which display modes are accepted, how the settings are written as text and read back, and
 * how brightness shapes the ramp. Options() supplies what parsed values are held against: four
 * modes, two depth formats and a mask of multisample types. The tests of bad input start from
 * InitialVideoSettings, so a refused value shows as an unchanged field.
 */
#include "engine/formats/video_settings.h"

#include <gtest/gtest.h>

namespace {

constexpr int k16 = kFormatR5G6B5, k32 = kFormatX8R8G8B8;

TVideoOptions Options()
{
    return {.modes = {{640, 480, k16}, {640, 480, k32}, {800, 600, k16}, {800, 600, k32}},
            .multisample = 0b10101,
            .d16 = true,
            .d24x8 = true};
}

TEST(VideoSettings, KeepsEachFourToThreeModeOnceBySizeThenDepth)
{
    std::vector<TDisplayMode> listed;
    // The 32-bit modes go in first and the sizes are out of order, so the expected order has to
    // come from sorting. 320 by 240 is dropped although it is 4:3, and 1280 by 1024 is kept
    // although it is 5:4.
    for (const int format : {k32, k16})
        for (const auto& [width, height] : {std::pair(1280, 1024),
                                            {320, 240},
                                            {1280, 720},
                                            {1280, 960},
                                            {640, 480},
                                            {640, 480},
                                            {1440, 900}})
            listed.push_back({width, height, format});
    const std::vector<TDisplayMode> expected = {{640, 480, k16},  {640, 480, k32},   {1280, 960, k16},
                                                {1280, 960, k32}, {1280, 1024, k16}, {1280, 1024, k32}};
    EXPECT_EQ(AcceptModes(listed), expected);

    // Adds 200 sizes from 800 by 600 to 1596 by 1197, to show that the list stops at 100.
    for (int i = 200; i < 400; ++i)
        listed.push_back({4 * i, 3 * i, k32});
    EXPECT_EQ(AcceptModes(listed).size(), 100u);
}

TEST(VideoSettings, StepsThroughTheModesInARing)
{
    const TVideoOptions options = Options();
    const TDisplayMode first = options.modes.front(), last = options.modes.back(), unlisted{1, 1, k32};
    EXPECT_EQ(options.NeighbourMode(first, 1), options.modes[1]);
    EXPECT_EQ(options.NeighbourMode(last, 1), first);
    EXPECT_EQ(options.NeighbourMode(first, -1), last);
    // A mode outside the list enters the ring at its first mode going forward and at its last
    // going back.
    EXPECT_EQ(options.NeighbourMode(unlisted, 1), first);
    EXPECT_EQ(options.NeighbourMode(unlisted, -1), last);
}

TEST(VideoSettings, IniReadsBackWhatWasWritten)
{
    const TVideoSettings settings{{800, 600, k32}, kFormatD16, 4, true, 130};
    const std::string text = FormatVideoIni(settings);
    // The file's key is spelled "Heigth", and the true in the settings comes out as FullScreen=0.
    EXPECT_EQ(text, "FullScreen=0\r\nWidth=800\r\nHeigth=600\r\nBitCount=32\r\nZBuffer_Depth=16\r\n"
                    "MultiSampleType=4\r\nBrightness=130\r\n");
    EXPECT_EQ(ParseVideoIni(text, Options(), InitialVideoSettings(Options())), settings);
}

TEST(VideoSettings, IniValuesThatDoNotFitChangeNothing)
{
    const TVideoSettings initial{{640, 480, k16}, kFormatD24X8};
    ASSERT_EQ(InitialVideoSettings(Options()), initial);
    // There is no mode of 800 by 601, and bit 3 of the mask 10101 is clear, so type 3 is refused.
    // The last text names a listed mode but lacks the FullScreen line, which puts its values one
    // line early.
    for (const char* text :
         {"", "FullScreen=7\nWidth=800\nHeigth=601\nBitCount=32\nZBuffer_Depth=32\nMultiSampleType=3",
          "\n\n\n\n\nMultiSampleType=99999999999", "Width=800\nHeigth=600\nBitCount=32"})
        EXPECT_EQ(ParseVideoIni(text, Options(), initial), initial) << text;
}

// The editor's slider offers 10 to 190; a ramp from outside that is scrambled or upside down.
TEST(VideoSettings, IniBrightnessIsKeptToTheSlidersRange)
{
    const TVideoSettings initial = InitialVideoSettings(Options());
    for (const auto& [written, read] : {std::pair{"300", 190},
                                        {"-50", 10},
                                        {"9", 10},
                                        {"10", 10},
                                        {"190", 190},
                                        {"191", 190},
                                        {"2147483647", 190}}) {
        const std::string text = "FullScreen=1\nWidth=0\nHeigth=0\nBitCount=0\nZBuffer_Depth=0\n"
                                 "MultiSampleType=0\nBrightness=" +
                                 std::string(written) + "\n";
        EXPECT_EQ(ParseVideoIni(text, Options(), initial).brightness, read) << written;
    }
}

TEST(VideoSettings, BrightnessMovesOneEndOfTheRamp)
{
    // Up to 100 black stays at 0 and white sinks: at brightness 0 the step is 56, and 255 * 56 =
    // 14280. Above 100 white stays at 65355 and black rises: at 200 the step is 106, and 38325 +
    // 255 * 106 = 65355.
    const struct {
        int brightness, black, second, white;
    } cases[] = {{100, 0, 256, 65280}, {0, 0, 56, 14280}, {200, 38325, 38431, 65355}, {101, 585, 839, 65355}};
    for (const auto& [brightness, black, second, white] : cases) {
        const auto ramp = BrightnessRamp(brightness);
        EXPECT_EQ((std::array<int, 3>{ramp[0], ramp[1], ramp[255]}), (std::array{black, second, white}));
    }
    EXPECT_EQ(BrightnessRamp(INT32_MAX)[255], 65355);
}

} // namespace
