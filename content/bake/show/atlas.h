#pragma once

#include "content/bake/kit/image.h"
#include "content/bake/kit/mesh_shape.h"
#include "content/bake/show/lighting.h"

/// Patches painted side by side on one texture, as finely as its size allows.
class TAtlas {
public:
    TAtlas(const TPatches& patches, int width, int height);

    /// The mesh, with texture coordinates into Picture.
    TShape Shape() const;
    TImage Picture(const TLighting& lighting) const;
    /// For what moves and is lit as it is drawn: only the shade of its own nooks is baked.
    TImage PictureInEvenLight() const;

    /// Appends its canvases to the scenery of a TLighting.
    void CastShadows(std::vector<const TCanvas*>& scenery) const;

private:
    struct TCell {
        int left, top, width, height;
    };
    bool Pack(const std::vector<Vec2>& sizes, float texelsPerMetre);

    int width_, height_;
    std::vector<TPatch> patches_;
    std::vector<TCell> cells_;
    std::vector<TCanvas> canvases_;
};

/// One canvas as a picture of its own.
TImage PictureOf(const TCanvas& canvas, const TLighting& lighting);
