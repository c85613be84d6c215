/*
 * Draws skin elements, text and images by moving rectangles in screen units to pixel edges and
 * cutting them to the caller's clip. Create sets up the quad buffer, texture and font that drawing
 * needs, and Load fills the table from which DrawElement takes its parts. Elements go out as a
 * batch of quads and images as a single one, both through the same buffer slot.
 */
#include "gui/skin.h"

#include "engine/render/font.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"

namespace {

/// Images leave out their outermost texels, and a cut takes a little less than its share of them.
constexpr TGuiRect kImageTexture = {0.0055f, 0.0055f, 0.99f, 0.99f};
constexpr float kImageCutShare = 0.98f;

/// Moves points to the nearest corner between pixels.
class TPixelGrid {
public:
    Vec2 Snap(Vec2 point) const { return {Snap(point.x, viewport_.width), Snap(point.y, viewport_.height)}; }

    TScreenClip Snap(TGuiRect rect) const
    {
        return {Snap(Vec2{rect.x, rect.y}), Snap(Vec2{rect.Right(), rect.Bottom()})};
    }

    TScreenQuad Quad(TGuiRect rect, Vec2 uvMin, Vec2 uvMax, uint32_t color, float z) const
    {
        // The size is the difference of two snapped corners, never snapped itself, so rectangles
        // that share an edge still meet exactly.
        const auto [min, max] = Snap(rect);
        return {min, max - min, color, uvMin, uvMax, z};
    }

private:
    /// Direct3D 9 has the centres of pixels at whole coordinates. The threshold is not 0.5, at which many
    /// edges lie, so that a rounding error cannot part two pieces that meet.
    static float Snap(float fraction, float pixels)
    {
        // An edge at pixel 100.5 gives floor(100.99) = 100 and so 99.5, and one at 100.4999 gives
        // the same. With 0.5 added they would land a pixel apart.
        return (std::floor(fraction * pixels + 0.49f) - 0.5f) / pixels;
    }

    // Read when the grid is made. Each draw makes its own grid, so a change of viewport takes
    // effect at the next draw.
    TViewport viewport_ = g_RenderDevice.GetViewport();
};

bool HasArea(TGuiRect rect)
{
    return rect.width > 0 && rect.height > 0;
}

} // namespace

GUI_Skin::GUI_Skin() : font_(std::make_unique<TFont>()) {}

// Defined here, where TFont is a complete type, because unique_ptr needs that to delete it.
GUI_Skin::~GUI_Skin() = default;

void GUI_Skin::Create()
{
    // Room for all the parts of an element, which are drawn in one call.
    g_VertexPool.CreateVertexBuffer(quadSlot_, g_LayoutScreen, GUI_SkinElement::kMaxParts * 6);
    texture_ = g_TextureManager.Load("gui_skin.tga", "Data/GUI/");
    font_->Init({.advanceFactor = 0.95f, .sizeFactor = 0.8f, .widthFile = "Data//GUI//FontWidth.ini"});
    font_->CreateBuffers();
}

bool GUI_Skin::Load(const std::string& path)
{
    const std::optional<Bytes> file = ReadFileBytes(path);
    // A file that cannot be opened is parsed as an empty text, so the earlier elements are
    // replaced then too. References obtained from Element do not outlive this.
    elements_ = ParseSkin(file ? AsText(*file) : "");
    return file.has_value();
}

const GUI_SkinElement& GUI_Skin::Element(SkinElement element) const
{
    static constexpr GUI_SkinElement missing;
    return size_t(element) < elements_.size() ? elements_[size_t(element)] : missing;
}

float GUI_Skin::TextWidth(std::string_view text, float size) const
{
    return font_->TextWidth(text, size);
}

Vec2 GUI_Skin::CentreText(std::string_view text, TGuiRect rect, float size) const
{
    // In a rectangle at 0.2 of width 0.4, a text 0.1 wide starts at 0.35. One 0.5 wide starts at
    // 0.15, left of the rectangle, and relies on the clip.
    return {rect.x + (rect.width - TextWidth(text, size)) / 2, rect.y + (rect.height - size) / 2};
}

void GUI_Skin::DrawElement(SkinElement which, TGuiRect clip, TGuiRect rect, uint32_t color, float z) const
{
    if (!HasArea(clip))
        return;
    const GUI_SkinElement& element = Element(which);
    // The array has kMaxParts places whatever the kind, and those that the kind does not use have
    // no size. Place i belongs to part i, which supplies its texture coordinates.
    const auto places = LayOutParts(element, rect);
    const TPixelGrid grid;
    const TScreenClip bounds = grid.Snap(clip);

    g_TextureManager.SetTexture(0, texture_);
    TQuadBatch batch(quadSlot_);
    for (size_t i = 0; i < places.size(); ++i) {
        const GUI_SkinPart& part = element.parts[i];
        if (const auto quad = ClipQuad(grid.Quad(places[i], part.uvMin, part.uvMax, color, z), bounds))
            batch.AddQuad(*quad);
    }
}

void GUI_Skin::DrawText(std::string_view text, TGuiRect clip, Vec2 position, float size, uint32_t color,
                        float z, bool justify) const
{
    // Only a start beyond the right or bottom edge rules a text out. One that starts left of the
    // clip or above it may still reach in.
    if (text.empty() || !HasArea(clip) || clip.Right() < position.x || clip.Bottom() < position.y)
        return;
    const TPixelGrid grid;
    font_->DrawTextInRect(text, grid.Snap(clip), grid.Snap(position), size, color, justify, z);
}

void GUI_Skin::DrawTextCentred(std::string_view text, TGuiRect clip, TGuiRect rect, float size,
                               uint32_t color) const
{
    DrawText(text, clip, CentreText(text, rect, size), size, color);
}

void GUI_Skin::DrawCaption(std::string_view text, TGuiRect clip, TGuiRect rect, float size, uint32_t color,
                           bool centred) const
{
    const Vec2 start = CentreText(text, rect, size);
    DrawText(text, clip, {centred ? start.x : rect.x + kCaptionIndent, start.y}, size, color);
}

void GUI_Skin::DrawImage(TGuiRect clip, TGuiRect rect, uint32_t color, const TResourceRef& image) const
{
    DrawImageGradient(clip, rect, {color, color, color, color}, image, kImageTexture);
}

void GUI_Skin::DrawImageGradient(TGuiRect clip, TGuiRect rect, const std::array<uint32_t, 4>& colors,
                                 const TResourceRef& image, TGuiRect texture) const
{
    const TPixelGrid grid;
    // White is only a filler, since WriteQuadCorners supplies the colours below. They go to the
    // corners of the quad left after clipping, so a partly covered gradient still runs between its
    // full end colours.
    const TScreenQuad whole =
        grid.Quad(rect, {texture.x, texture.y}, {texture.Right(), texture.Bottom()}, kOpaqueWhite, kGuiDepth);
    const auto quad = ClipQuad(whole, grid.Snap(clip), kImageCutShare);
    if (!quad)
        return;
    g_TextureManager.SetTexture(0, image);
    g_VertexPool.WriteQuadCorners(quadSlot_, *quad, {colors[0], colors[1], colors[2], colors[3]});
    g_VertexPool.DrawQuad(quadSlot_);
}
