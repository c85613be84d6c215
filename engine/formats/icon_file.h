// Icon files (.ico), and the form that their directory takes among a program's resources.
#pragma once

#include "engine/base/bytes.h"

#include <array>

struct TIconImage {
    /// Size, colours, planes and bit count, as both directories store them.
    std::array<uint8_t, 8> description{};
    /// A bitmap with its mask, or a PNG file: the contents of an RT_ICON resource.
    Bytes data;
};

/// Nothing when the file is no icon, holds no image, or its images do not fit it.
std::optional<std::vector<TIconImage>> ParseIconFile(ByteView file);

/// The RT_GROUP_ICON resource of `images`, which are the RT_ICON resources `firstId`, `firstId` + 1 and so
/// on.
Bytes IconGroupResource(std::span<const TIconImage> images, uint16_t firstId);
