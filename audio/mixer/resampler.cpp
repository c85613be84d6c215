/*
 * Reads decoded frames in batches and slides a window of four over them, writing an interpolated
 * frame at each step of a fractional position. Window, position and batch outlast a call, so
 * successive reads join without a gap.
 */
#include "audio/mixer/resampler.h"

namespace {

/// The Catmull-Rom curve from `b` (t = 0) to `c` (t = 1).
float Interpolate(float a, float b, float c, float d, float t)
{
    return b + 0.5f * t * (c - a + t * (2 * a - 5 * b + 4 * c - d + t * (3 * (b - c) + d - a)));
}

} // namespace

void TResampler::Rewind()
{
    decoder_->Rewind();
    decodedCount_ = decodedNext_ = 0;
    window_ = {};
    // Three pulls leave the window as silence, first, second and third frame, with the position at
    // 0 on the first.
    position_ = kLookAhead + 1;
    framesPastEnd_ = 0;
}

inline TFrame TResampler::NextSourceFrame(bool loop)
{
    if (decodedNext_ == decodedCount_) {
        decodedNext_ = 0;
        decodedCount_ = decoder_->Read(decoded_);
        // Rewinding within the same call leaves no gap at the seam. If the decoder still gives
        // nothing, the end is counted even in a loop, so an empty sound cannot spin forever.
        if (decodedCount_ == 0 && loop) {
            decoder_->Rewind();
            decodedCount_ = decoder_->Read(decoded_);
        }
        framesPastEnd_ = decodedCount_ == 0 ? framesPastEnd_ + 1 : 0;
        if (framesPastEnd_ > 0)
            return {};
    }
    return decoded_[decodedNext_++];
}

size_t TResampler::Read(std::span<TFrame> frames, double step, bool loop)
{
    // Local copies stay in registers; the members could alias `frames`.
    auto [a, b, c, d] = window_;
    double position = position_;

    size_t count = 0;
    for (; count < frames.size(); ++count, position += step) {
        for (; position >= 1; position -= 1) {
            a = b;
            b = c;
            c = d;
            d = NextSourceFrame(loop);
        }
        // After two silent frames the last real one is still at `b` and has to be played; the
        // third puts silence there.
        if (framesPastEnd_ > kLookAhead)
            break;
        const float t = float(position);
        frames[count] = {Interpolate(a.left, b.left, c.left, d.left, t),
                         Interpolate(a.right, b.right, c.right, d.right, t)};
    }

    window_ = {a, b, c, d};
    position_ = position;
    return count;
}
