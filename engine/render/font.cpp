/*
 * Draws text as one textured quad for each character, cut from a grid texture. Init has to come
 * first, since it fills the widths; CreateBuffers then makes the vertex buffer and the texture
 * that drawing uses. Both drawing methods get a glyph index from GlyphOf and texture coordinates
 * from MapGlyph. DrawTextInRect also moves its pen by the width of each glyph, clips the quads and
 * can stretch the blanks.
 */
#include "engine/render/font.h"

#include "engine/base/text.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"

TFont g_Font;

namespace {

constexpr int kFirstCode = 32;
constexpr int kUnknownGlyph = '?' - kFirstCode;
/// A texel of air on both sides of each glyph.
constexpr int kWidthPadding = 2;
/// The glyph width that spans one unit of size times the size factor.
constexpr float kUnitTexels = 32;
constexpr int kBatchVertices = 256 * 6;

/// A blank before a word, where a justified text is stretched.
bool IsGap(std::string_view text, size_t index)
{
    return index + 1 < text.size() && text[index] == ' ' && text[index + 1] != ' ';
}

bool HasGapAfter(std::string_view text, size_t index)
{
    const size_t lastWordEnd = text.find_last_not_of(' ');
    // In "a b c " the blank at 1 is followed by one at 3, before the last word's end at 4, so
    // true; the one at 3 is followed only by the trailing blank at 5, so false.
    return text.find(' ', index + 1) < lastWordEnd;
}

} // namespace

void TFont::Init(const TFontDesc& desc)
{
    desc_ = desc;
    desc_.glyphCount = std::min(desc_.glyphCount, kMaxGlyphs);
    // Also the fallback for glyphs that a short or missing width file does not reach.
    widths_.fill(desc_.cellWidth);
    if (!desc_.widthFile.empty())
        ReadWidths();
}

void TFont::ReadWidths()
{
    const Bytes file = ReadFileBytes(desc_.widthFile).value_or(Bytes{});
    std::string_view rest = AsText(file);
    for (int& width : widths_) {
        const size_t equals = rest.find('=');
        if (equals == rest.npos)
            return;
        rest.remove_prefix(equals + 1);
        // Only the order of the lines counts; the code before '=' is skipped. The result stays
        // between 0 and the cell width: with cells of 32, a width of 20 gives 22, and 40 gives 30
        // + 2 = 32.
        width = std::clamp(ParseCInt(rest), -kWidthPadding, desc_.cellWidth - kWidthPadding) + kWidthPadding;
    }
}

void TFont::CreateBuffers()
{
    g_VertexPool.CreateVertexBuffer(quadSlot_, g_LayoutScreen, kBatchVertices);
    texture_ = g_TextureManager.Load(desc_.textureName, "Data\\GUI\\");
}

int TFont::GlyphOf(int code) const
{
    // 'A' is 65 - 32 = 33. Codes below 32, negative ones included, become glyph 0, and codes past
    // the last glyph show '?'.
    const int glyph = std::max(code - kFirstCode, 0);
    return glyph < desc_.glyphCount ? glyph : kUnknownGlyph;
}

float TFont::GlyphWidth(int glyph, float size) const
{
    return size * desc_.sizeFactor * float(widths_[size_t(glyph)]) / kUnitTexels;
}

void TFont::MapGlyph(TScreenQuad& quad, int glyph, int texels) const
{
    const int perRow = desc_.textureWidth / desc_.cellWidth;
    const int row = glyph / perRow, column = glyph % perRow;
    const Vec2 texture = {float(desc_.textureWidth), float(desc_.textureHeight)};
    // Centres the strip in its cell. By default a row has 512 / 32 = 16 glyphs, so glyph 33 is in
    // row 2, column 1, and 20 texels start at 32 + (32 - 20) / 2 = 38.
    const float left = float(column * desc_.cellWidth) + float(desc_.cellWidth - texels) / 2;
    const float top = float(row * desc_.cellHeight);
    quad.uvMin = {left / texture.x, top / texture.y};
    quad.uvMax = {(left + float(texels)) / texture.x, (top + float(desc_.cellHeight)) / texture.y};
}

float TFont::TextWidth(std::string_view text, float size) const
{
    float width = 0;
    for (const char character : text)
        width += GlyphWidth(GlyphOf(static_cast<signed char>(character)), size);
    return width;
}

void TFont::DrawText(std::string_view text, Vec2 position, float size, D3DCOLOR color, float z) const
{
    if (texture_.index < 0)
        return;
    g_TextureManager.SetTexture(0, texture_);
    TQuadBatch batch(quadSlot_);
    TScreenQuad quad = {
        .position = position, .size = {size * desc_.sizeFactor, size}, .color = color, .z = z};
    for (const char character : text) {
        MapGlyph(quad, GlyphOf(static_cast<signed char>(character)), desc_.cellWidth);
        batch.AddQuad(quad);
        quad.position.x += desc_.advanceFactor * quad.size.x;
    }
}

void TFont::DrawTextInRect(std::string_view text, const TScreenClip& clip, Vec2 position, float size,
                           D3DCOLOR color, bool justify, float z) const
{
    if (texture_.index < 0)
        return;
    const float room = clip.max.x - clip.min.x;
    const float natural = justify ? TextWidth(text, size) : 0;
    // A text wider than the room is not squeezed, and a short one keeps its natural spacing.
    const bool stretch = justify && natural > 0.75f * room && natural < room;

    g_TextureManager.SetTexture(0, texture_);
    TQuadBatch batch(quadSlot_);
    float advance = 0, shift = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        const int glyph = GlyphOf(static_cast<unsigned char>(text[i]));
        TScreenQuad quad = {.position = {position.x + advance + shift, position.y},
                            .size = {GlyphWidth(glyph, size), size},
                            .color = color,
                            .z = z};
        MapGlyph(quad, glyph, widths_[size_t(glyph)]);
        if (const auto visible = ClipQuad(quad, clip))
            batch.AddQuad(*visible);

        advance += quad.size.x * desc_.advanceFactor;
        // The shift applies from the next word on and replaces the earlier one. With room 1 and
        // natural 0.8, a gap at advance 0.4 shifts by 0.4 * 0.25 = 0.1, and the last gap by the
        // whole 0.2.
        if (stretch && IsGap(text, i))
            shift = HasGapAfter(text, i) ? advance * (room / natural - 1) : room - natural;
    }
}
