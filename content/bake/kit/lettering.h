#pragma once

#include "content/bake/kit/image.h"

#include <string_view>

struct stbtt_fontinfo;

/// A TrueType face at one size. Texts are Latin-1; positions and lengths are pixels, y growing downwards.
class TLettering {
public:
    /// `face` is a DejaVu file such as "DejaVuSans.ttf"; the bake fails without it. `size` is the height of
    /// the em, and `spacing` is added to every character's advance.
    TLettering(std::string_view face, float size, float spacing = 0);
    ~TLettering();

    /// From the baseline up to the top of the line, and down to its bottom: both positive.
    float Ascent() const;
    float Descent() const;
    /// How far the pen moves over `text`.
    float Width(std::string_view text) const;

    /// Blends `text` over `image`; `pen` is the left end of its baseline.
    void Draw(TImage& image, Vec2 pen, std::string_view text, Vec4 color) const;
    /// As Draw, with `middle` the middle of the baseline.
    void DrawCentred(TImage& image, Vec2 middle, std::string_view text, Vec4 color) const;

private:
    float Advance(std::string_view text, size_t index) const;

    Bytes file_;
    std::unique_ptr<stbtt_fontinfo> font_;
    float scale_, spacing_;
};
