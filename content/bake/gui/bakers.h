#pragma once

#include "content/bake/kit/output.h"

/// "gui_skin.tga" and "Skin.txt".
void BakeSkin(const TBakeOutput& output);
/// "Font.tga" and "FontWidth.ini".
void BakeFont(const TBakeOutput& output);
/// The palette, its pointer, the lightness arrow and the cursor.
void BakePictures(const TBakeOutput& output);
