/*
 * Works on its own copy of the quad, x and then y, and gives up at the first axis with nothing
 * left.
 */
#include "engine/render/screen_clip.h"

#include <algorithm>

std::optional<TScreenQuad> ClipQuad(TScreenQuad quad, const TScreenClip& clip, float textureShare)
{
    for (float Vec2::*axis : {&Vec2::x, &Vec2::y}) {
        float& start = quad.position.*axis;
        float& size = quad.size.*axis;
        const float before = std::max(clip.min.*axis - start, 0.0f);
        const float after = std::max(start + size - clip.max.*axis, 0.0f);
        // Negated so that a NaN size is refused too. Past here `size` is above zero and can
        // divide.
        if (!(before + after < size))
            return std::nullopt;

        const float texturePerUnit = (quad.uvMax.*axis - quad.uvMin.*axis) * textureShare / size;
        quad.uvMin.*axis += before * texturePerUnit;
        quad.uvMax.*axis -= after * texturePerUnit;
        start += before;
        size -= before + after;
    }
    return quad;
}
