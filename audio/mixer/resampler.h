#pragma once

#include "audio/mixer/decoder.h"

#include <array>

/// Plays a decoder at any speed, once or in a loop. It interpolates along a cubic through four frames, across
/// the seam of a loop too; at a speed of 1 the frames come out unchanged.
class TResampler {
public:
    explicit TResampler(std::unique_ptr<TDecoder> decoder) : decoder_(std::move(decoder)) {}

    void Rewind();
    /// Advances by `step` source frames for each one written. Fewer than `frames` holds only at the end.
    size_t Read(std::span<TFrame> frames, double step, bool loop);

private:
    /// How many frames of the window lie ahead of the one at which the position stands.
    static constexpr int kLookAhead = 2;

    TFrame NextSourceFrame(bool loop);

    std::unique_ptr<TDecoder> decoder_;
    std::array<TFrame, 256> decoded_;
    size_t decodedCount_ = 0, decodedNext_ = 0;
    std::array<TFrame, 4> window_;
    /// Beyond window_[1]. At the start it is far enough on to pull the first frame there.
    double position_ = kLookAhead + 1;
    int framesPastEnd_ = 0;
};
