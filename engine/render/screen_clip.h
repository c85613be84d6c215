#pragma once

#include "engine/render/screen_quad.h"

#include <optional>

/// The part of the screen that may be drawn on, in fractions of the viewport.
struct TScreenClip {
    Vec2 min = {0, 0}, max = {1, 1};
};

/// What lies of `quad` inside `clip`, if anything. Cutting off a share of the quad cuts the same share, times
/// `textureShare`, off its texture rectangle, so the picture is not squeezed.
std::optional<TScreenQuad> ClipQuad(TScreenQuad quad, const TScreenClip& clip, float textureShare = 1);
