// Sound files whose every sample is known. Link test_support_sound.
#pragma once

#include "engine/base/bytes.h"

struct TWavLayout {
    int rate = 44100, channels = 1, bits = 16;
    /// 1 for integers, 3 for floats.
    int formatTag = 1;
};

/// A WAV file around `data`, with a chunk of odd size before the samples.
Bytes MakeWav(ByteView data, TWavLayout layout);
/// Mono, 16 bits.
Bytes MakeWav(const std::vector<int16_t>& samples, int rate = 44100);
/// Holds one level throughout, so that the output shows at a glance how loud it is played.
Bytes MakeSteadyWav(int16_t level, size_t frames = 4410);
