#pragma once

#include "engine/base/resource_ref.h"
#include "engine/render/screen_quad.h"
#include "shell/glyph_row.h"
#include "shell/saver_settings.h"

/// What the shell itself draws on the device: the loading screen, the clock and the frame rate. A picture
/// that the pack lacks shows as a white rectangle.
class TOverlay {
public:
    /// Draws and presents, so that the picture stays while the scene loads. Comes first: it makes the quad
    /// that everything here is drawn with.
    void DrawLoadingScreen();
    void LoadDigitTextures();
    /// Over a frame, inside its scene.
    void DrawOverlay(const SaverSettings& settings, int frameRate) const;

private:
    void DrawPicture(const TResourceRef& texture, const TScreenQuad& quad) const;
    void DrawRow(const TGlyphRow& row) const;

    std::array<TResourceRef, kGlyphs.size()> glyphs_;
    int quadSlot_ = -1;
};
