// The clock and the frame rate as rows of glyphs. Places and sizes are fractions of the screen.
#pragma once

#include "engine/base/vector.h"

#include <array>
#include <string_view>

/// The characters that have a picture, in the order of the pictures.
inline constexpr std::string_view kGlyphs = "0123456789:.AMP";
inline constexpr Vec2 kGlyphSize = {0.037f, 0.048f};

struct TGlyphRow {
    /// The top-left corner of the first place.
    Vec2 origin;
    /// Zero-terminated; a blank leaves its place empty.
    std::array<char, 12> text{};
};

/// `hour` is 0 to 23. Both styles end at the same place.
TGlyphRow ClockRow(int hour, int minute, int second, bool twentyFourHours);
TGlyphRow FrameRateRow(int framesPerSecond);
