// Sound files for the tests of decoding and mixing.
#pragma once

#include "engine/base/bytes.h"

#include <random>

inline constexpr int kToneFrames = 60000, kToneRate = 32000;

/// The value of the test tone at `frame`: a different pitch on each side.
float Tone(int frame, int channel);
/// `kToneFrames` of the tone in an Ogg Vorbis file, through the reference encoder.
Bytes EncodeTone(int channels);
/// A copy of `whole` with one byte changed and, when `cut`, shortened by a random amount.
Bytes Damaged(ByteView whole, std::mt19937& random, bool cut);
