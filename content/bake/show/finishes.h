// The materials that things are built of. Colours are 0xRRGGBB as they would look in white light.
#pragma once

#include "content/bake/show/patch.h"

TPaint Plain(uint32_t color);
/// Paint that has stood in the weather for years.
TPaint Weathered(uint32_t color);
/// Lime or paint over courses of stone.
TPaint Limewash(uint32_t color);
TPaint Masonry(uint32_t color);
TPaint Slates(uint32_t color);
TPaint Thatch(uint32_t color);
/// Boards of that width that run down the patch.
TPaint Planks(uint32_t color, float width);
/// A sash that fills the patch, lit from within.
TPaint Window(int panesAcross, int panesDown, Vec3 glow);
TPaint Glowing(Vec3 glow);

TFinish Mix(const TFinish& a, const TFinish& b, float t);
