#pragma once

#include "engine/base/bytes.h"

struct TDdsImage {
    int width = 0, height = 0;
    bool cube = false;
    /// A8R8G8B8, top row first. Face by face (+x, -x, +y, -y, +z, -z).
    std::vector<uint32_t> texels;
};

Bytes EncodeDds(const TDdsImage& image);
