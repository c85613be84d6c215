/*
 * Filters and looks up display modes, and moves video settings to and from a text of seven
 * `key=value` lines. ParseVideoIni starts from the settings it is given and replaces a mode, depth
 * format or sample count only when the options offer it, so a bad line leaves the earlier value.
 * FormatVideoIni writes the lines in the order the parser expects. BrightnessRamp stands apart and
 * turns a brightness into a table of 256 levels.
 */
#include "engine/formats/video_settings.h"

#include "engine/base/text.h"

#include <algorithm>
#include <tuple>

namespace {

constexpr size_t kMaxModes = 100;

bool IsUsable(TDisplayMode mode)
{
    // 1024x768 passes, as 768 * 4 = 1024 * 3 = 3072. 1280x1024 is 5:4 and needs its own exception.
    // The 64-bit products cannot overflow.
    const bool fourToThree = int64_t(mode.height) * 4 == int64_t(mode.width) * 3;
    return mode.width >= 640 && mode.height >= 480 &&
           (fourToThree || (mode.width == 1280 && mode.height == 1024));
}

/// Consumes a line of `text` and gives what follows `key` on it; nothing when it starts otherwise.
std::string_view NextValue(std::string_view& text, std::string_view key)
{
    const std::string_view line = text.substr(0, text.find('\n'));
    // The line is used up even when its key does not match. The minimum covers a last line without
    // a newline.
    text.remove_prefix(std::min(line.size() + 1, text.size()));
    return line.starts_with(key) ? line.substr(key.size()) : "";
}

} // namespace

bool TVideoOptions::SupportsMultisample(int samples) const
{
    // The range tests must precede the array access. A count of 1 is refused whatever the table
    // says.
    return samples >= 0 && samples != 1 && samples <= kMaxMultisample && multisample[size_t(samples)];
}

// Compares bit counts, not formats, so the first of several formats with equal depth wins. The
// pointer leads into `modes` and lasts only as long as that vector is unchanged.
const TDisplayMode* TVideoOptions::FindMode(int width, int height, int bitCount) const
{
    for (const TDisplayMode& mode : modes)
        if (mode.width == width && mode.height == height && BitCountOf(mode.format) == bitCount)
            return &mode;
    return nullptr;
}

TDisplayMode TVideoOptions::NeighbourMode(TDisplayMode mode, int step) const
{
    if (modes.empty())
        return mode;
    const TDisplayMode* found = FindMode(mode.width, mode.height, BitCountOf(mode.format));
    // From a mode that is not listed, a step forward enters at the first mode and any other step
    // at the last.
    if (!found)
        return step > 0 ? modes.front() : modes.back();
    // Adding the count keeps the sum from going negative for steps back of up to a full round:
    // with 5 modes, -1 from index 0 gives (0 + 5 - 1) % 5 = 4.
    return modes[size_t((found - modes.data() + std::ssize(modes) + step) % std::ssize(modes))];
}

std::vector<TDisplayMode> AcceptModes(std::span<const TDisplayMode> listed)
{
    std::vector<TDisplayMode> modes;
    // The limit counts distinct usable modes in listed order, before sorting, so a small mode
    // listed late can be left out.
    for (const TDisplayMode& mode : listed)
        if (modes.size() < kMaxModes && IsUsable(mode) && std::ranges::find(modes, mode) == modes.end())
            modes.push_back(mode);
    std::ranges::sort(modes, {}, [](TDisplayMode mode) {
        return std::tuple(mode.width, mode.height, BitCountOf(mode.format));
    });
    return modes;
}

TVideoSettings InitialVideoSettings(const TVideoOptions& options)
{
    // Takes the deepest format on offer, with 16 bits as the fallback whatever `d16` says.
    return {.mode = options.modes.empty() ? TDisplayMode{} : options.modes.front(),
            .depthFormat = options.d32     ? kFormatD32
                           : options.d24x8 ? kFormatD24X8
                                           : kFormatD16};
}

void ChooseDisplayMode(TVideoSettings& settings, const TVideoOptions& options, int width, int height,
                       int bitCount, int multisample)
{
    if (options.SupportsMultisample(multisample))
        settings.multisample = multisample;
    // Width, height and bit count apply together or not at all. The sample count above is judged
    // separately.
    if (const TDisplayMode* mode = options.FindMode(width, height, bitCount))
        settings.mode = *mode;
}

TVideoSettings ParseVideoIni(std::string_view text, const TVideoOptions& options, TVideoSettings settings)
{
    // Each call consumes one line, so these reads must keep the order of FormatVideoIni. If the
    // width line is missing, its read uses up the height line, and every later key misses as well.
    const int fullScreen = ParseCInt(NextValue(text, "FullScreen="), 1);
    const int width = ParseInt(NextValue(text, "Width="));
    // The key must stay spelled exactly as FormatVideoIni writes it.
    const int height = ParseInt(NextValue(text, "Heigth="));
    const int bitCount = ParseInt(NextValue(text, "BitCount="));
    const int depthBits = ParseInt(NextValue(text, "ZBuffer_Depth="));
    const int multisample = ParseInt(NextValue(text, "MultiSampleType="), -1);
    settings.brightness = std::clamp(ParseCInt(NextValue(text, "Brightness="), settings.brightness),
                                     kMinBrightness, kMaxBrightness);

    // Any other number leaves the window mode as it was.
    if (fullScreen == 0 || fullScreen == 1)
        settings.windowed = fullScreen == 0;
    if (depthBits == 16 && options.d16)
        settings.depthFormat = kFormatD16;
    if (depthBits == 24 && options.d24x8)
        settings.depthFormat = kFormatD24X8;
    if (depthBits == 32 && options.d32)
        settings.depthFormat = kFormatD32;
    ChooseDisplayMode(settings, options, width, height, bitCount, multisample);
    return settings;
}

std::string FormatVideoIni(const TVideoSettings& settings)
{
    const int depthBits = settings.depthFormat == kFormatD32     ? 32
                          : settings.depthFormat == kFormatD24X8 ? 24
                                                                 : 16;
    return Format("FullScreen=%i\r\nWidth=%i\r\nHeigth=%i\r\nBitCount=%i\r\nZBuffer_Depth=%i\r\n"
                  "MultiSampleType=%i\r\nBrightness=%i\r\n",
                  settings.windowed ? 0 : 1, settings.mode.width, settings.mode.height, settings.BitCount(),
                  depthBits, settings.multisample, settings.brightness);
}

std::array<uint16_t, 256> BrightnessRamp(int brightness)
{
    // Darkening lowers the white end of the ramp, brightening lifts the black end.
    const int64_t darkSlope = 2 * int64_t(brightness) + 56;
    // The slope is cut to a whole number: 101 gives 254.5, hence 254. At 150 it is 181, which
    // lifts entry 0 to 65355 - 181 * 255 = 19200. At 50 the dark slope is 156, and entry 255 drops
    // to 39780.
    const auto brightSlope = int64_t(256 - (double(brightness) - 100) * 1.5);
    std::array<uint16_t, 256> ramp;
    for (int i = 0; i < 256; ++i)
        ramp[size_t(i)] = uint16_t(brightness <= 100 ? darkSlope * i : 65355 - brightSlope * (255 - i));
    return ramp;
}
