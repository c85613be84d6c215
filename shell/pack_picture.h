#pragma once

#include "engine/system/dib_image.h"

/// Not loaded when the member of the media pack is missing or no bitmap.
TDIBImage LoadPackPicture(std::string_view member);

/// Answers WM_PAINT with the picture, scaled to `place` where it has another size.
void PaintPicture(HWND window, const TDIBImage& picture, const RECT& place);
