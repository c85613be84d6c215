// Looking at pictures in tests. Colours are written 0xRRGGBB; alpha is ignored.
#pragma once

#include "content/bake/kit/image.h"

#include <gtest/gtest.h>

/// Leaves `name`.png in the current directory, for people to look at.
void SaveScreenshot(const TImage& image, const std::string& name);
/// Writes a TGA file of one colour (0xAARRGGBB) for the texture manager to load.
void WriteSolidTga(const std::string& path, uint32_t argb);

uint32_t PixelAt(const TImage& image, int x, int y);
/// EXPECT_TRUE(PixelIs(frame, 400, 300, 0xFF0000)); `tolerance` is per channel, of 255.
testing::AssertionResult PixelIs(const TImage& image, int x, int y, uint32_t rgb, int tolerance = 8);
int CountPixels(const TImage& image, uint32_t rgb, int tolerance = 8);
/// Of two pictures of one size.
int CountDifferentPixels(const TImage& a, const TImage& b, int tolerance = 8);
Vec3 MeanColor(const TImage& image, int x, int y, int width, int height);
