#pragma once

#include "engine/base/bytes.h"

class TRarUnpacker {
public:
    bool Unpack(ByteView, size_t) { return false; }
    Bytes TakeLastMember() { return {}; }
};
