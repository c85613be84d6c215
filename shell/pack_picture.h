#pragma once

#include "engine/system/dib_image.h"

/// Not loaded when the member of the media pack is missing or no bitmap.
TDIBImage LoadPackPicture(std::string_view member);

/// Answers WM_PAINT with the picture, unscaled.
void PaintPicture(HWND window, const TDIBImage& picture, POINT corner);
