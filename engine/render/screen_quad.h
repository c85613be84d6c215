// Rectangles on the screen, given in fractions of the viewport.
#pragma once

#include "engine/render/render_device.h"
#include "engine/render/vertex_layouts.h"

/// The whole viewport with the whole texture unless said otherwise:
///     {.position = {x, y}, .size = {w, h}, .color = c}
struct TScreenQuad {
    /// The top-left corner; the centre of a rotated quad.
    Vec2 position;
    Vec2 size = {1, 1};
    D3DCOLOR color = kOpaqueWhite;
    Vec2 uvMin = {0, 0}, uvMax = {1, 1};
    float z = 0.75f;
};

struct TCornerColors {
    D3DCOLOR topLeft, topRight, bottomLeft, bottomRight;
};

/// A triangle strip: bottom-left, top-left, bottom-right, top-right.
using TQuadStrip = std::array<TScreenVertex, 4>;

TQuadStrip QuadStrip(const TScreenQuad& quad, const TViewport& viewport);
/// Turned clockwise about `quad.position`, keeping its shape on a 4:3 screen.
TQuadStrip RotatedQuadStrip(const TScreenQuad& quad, float degrees, const TViewport& viewport);
