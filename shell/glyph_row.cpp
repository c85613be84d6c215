#include "shell/glyph_row.h"

#include <cstdio>

namespace {

constexpr Vec2 kClockOrigin = {0.7f, 0.92f};
constexpr Vec2 kFrameRateOrigin = {0.01f, 0.01f};

} // namespace

TGlyphRow ClockRow(int hour, int minute, int second, bool twentyFourHours)
{
    TGlyphRow row{kClockOrigin};
    if (twentyFourHours) {
        std::snprintf(row.text.data(), row.text.size(), "%02d:%02d:%02d", hour, minute, second);
    } else {
        row.origin.x -= 2 * kGlyphSize.x;
        std::snprintf(row.text.data(), row.text.size(), "%2d:%02d:%02d%cM", (hour + 11) % 12 + 1, minute,
                      second, hour < 12 ? 'A' : 'P');
    }
    return row;
}

TGlyphRow FrameRateRow(int framesPerSecond)
{
    TGlyphRow row{kFrameRateOrigin};
    std::snprintf(row.text.data(), row.text.size(), "%i", framesPerSecond);
    return row;
}
