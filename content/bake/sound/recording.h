#pragma once

#include "engine/base/bytes.h"
#include "engine/base/vector.h"

inline constexpr int kRate = 32000;

/// Sound at kRate; x is the left channel and y the right.
using TRecording = std::vector<Vec2>;

inline size_t FramesIn(float seconds)
{
    return size_t(std::lround(double(seconds) * kRate));
}

/// The gains of both channels for a place from -1, the left, to 1.
Vec2 Pan(float place);

/// A one-pole low-pass filter.
class TSmoother {
public:
    float Step(float input, float hertz);

private:
    float level_ = 0;
};

/// Adds a hall's echo, `wet` times as strong, which takes `seconds` to die away.
void Reverberate(TRecording& recording, float seconds, float wet);
void NormalizeTo(TRecording& recording, float peak);

/// An Ogg Vorbis file of exactly these frames. With one channel the right is dropped.
Bytes EncodeVorbis(std::span<const Vec2> frames, int channels);
