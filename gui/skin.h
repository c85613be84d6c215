#pragma once

#include "engine/base/resource_ref.h"
#include "gui/skin_elements.h"

#include <memory>

class TFont;

/// The depth of the widgets, and the nearer one of a drop-down list, which covers what is drawn after it.
inline constexpr float kGuiDepth = 0.75f, kDropDepth = 0.6f;
/// The height of a line of ordinary text, and of a row of a list.
inline constexpr float kTextSize = 0.03f;
/// How far a caption that is not centred starts from its widget's left edge.
inline constexpr float kCaptionIndent = 0.0075f;
/// The same for the text in a box or a list.
inline constexpr float kTextIndent = GuiX(4);
/// RGB.
inline constexpr uint32_t kTextColor = 0x37379B;
/// ARGB: the skin as it is, whatever the widget's alpha.
inline constexpr uint32_t kNoTint = 0xFFFFFFFF;

/// Everything the widgets draw with. Rectangles are in screen units, colours ARGB, and nothing is drawn
/// outside `clip`. Edges and lines of text are moved to the nearest pixel, which keeps them sharp on any
/// screen.
class GUI_Skin {
public:
    GUI_Skin();
    ~GUI_Skin();

    /// Makes the quad buffer and loads the texture and the font.
    void Create();
    /// Replaces the elements; false when the file cannot be opened.
    bool Load(const std::string& path);

    /// One that the file lacks has no size and draws nothing.
    const GUI_SkinElement& Element(SkinElement element) const;
    /// The natural size of the element's first part.
    Vec2 SizeOf(SkinElement element) const { return Element(element).parts[0].size; }
    float TextWidth(std::string_view text, float size) const;
    /// Where a text starts that is centred in `rect`.
    Vec2 CentreText(std::string_view text, TGuiRect rect, float size) const;

    void DrawElement(SkinElement element, TGuiRect clip, TGuiRect rect, uint32_t color,
                     float z = kGuiDepth) const;
    void DrawText(std::string_view text, TGuiRect clip, Vec2 position, float size, uint32_t color,
                  float z = kGuiDepth, bool justify = false) const;
    void DrawTextCentred(std::string_view text, TGuiRect clip, TGuiRect rect, float size,
                         uint32_t color) const;
    /// Centred in `rect`, or else indented and centred only vertically.
    void DrawCaption(std::string_view text, TGuiRect clip, TGuiRect rect, float size, uint32_t color,
                     bool centred) const;
    /// Without an image, a plain quad of the colour.
    void DrawImage(TGuiRect clip, TGuiRect rect, uint32_t color, const TResourceRef& image) const;
    /// The part `texture` of an image. The colours are top left, top right, bottom left and bottom right.
    void DrawImageGradient(TGuiRect clip, TGuiRect rect, const std::array<uint32_t, 4>& colors,
                           const TResourceRef& image, TGuiRect texture = {0, 0, 1, 1}) const;

private:
    std::unique_ptr<TFont> font_;
    std::vector<GUI_SkinElement> elements_;
    int quadSlot_ = -1;
    TResourceRef texture_;
};
