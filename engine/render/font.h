#pragma once

#include "engine/base/resource_ref.h"
#include "engine/render/screen_clip.h"

#include <string_view>

/// A texture under "Data\GUI\" that holds the characters from 32 on in a grid of equal cells.
struct TFontDesc {
    int glyphCount = 128;
    /// In texels.
    int cellWidth = 32, cellHeight = 32, textureWidth = 512, textureHeight = 256;
    /// How far the pen moves, as a share of the glyph's width.
    float advanceFactor = 0.6f;
    std::string textureName = "Font.tga";
    /// The width of a cell on the screen, per unit of text size.
    float sizeFactor = 0.61f;
    /// Lines of "code=width in texels", one a glyph. Without it every glyph is as wide as a cell.
    std::string widthFile;
};

/// A bitmap font. Positions and sizes are fractions of the viewport, a text's position is its top left corner
/// and its size is the height of a cell. Drawing binds stage 0 and stream 0 and leaves the blending to the
/// caller; without a texture it does nothing.
class TFont {
public:
    static constexpr int kMaxGlyphs = 128;

    /// The default description is that of g_Font.
    void Init(const TFontDesc& desc = {});
    /// Needs the texture manager and the vertex pool. What it makes survives a device reset.
    void CreateBuffers();

    /// Monospaced, in whole cells.
    void DrawText(std::string_view text, Vec2 position, float size, D3DCOLOR color, float z = 0.75f) const;
    /// Proportional and clipped. With `justify`, a text that fills over three quarters of the clip's width is
    /// spread over all of it at its blanks.
    void DrawTextInRect(std::string_view text, const TScreenClip& clip, Vec2 position, float size,
                        D3DCOLOR color, bool justify = false, float z = 0.75f) const;
    /// The sum of the glyphs' widths, without the advance factor.
    float TextWidth(std::string_view text, float size) const;

private:
    void ReadWidths();
    int GlyphOf(int code) const;
    float GlyphWidth(int glyph, float size) const;
    /// Shows the middle `texels` of the glyph's cell.
    void MapGlyph(TScreenQuad& quad, int glyph, int texels) const;

    TFontDesc desc_;
    std::array<int, kMaxGlyphs> widths_{};
    TResourceRef texture_;
    int quadSlot_ = -1;
};

/// For the editors' own texts.
extern TFont g_Font;
