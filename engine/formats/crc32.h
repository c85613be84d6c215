#pragma once

#include "engine/base/bytes.h"

/// The CRC-32 of ZIP, PNG and RAR.
uint32_t Crc32(ByteView bytes);
