#pragma once

#include "engine/base/bytes.h"

struct TDdsImage {
    int width = 0, height = 0;
    int levels = 1;
    bool cube = false;
    /// A8R8G8B8, top row first. Face by face (+x, -x, +y, -y, +z, -z), each with its levels, largest first.
    std::vector<uint32_t> texels;
};

Bytes EncodeDds(const TDdsImage& image);
