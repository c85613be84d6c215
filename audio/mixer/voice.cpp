/*
 * Turns one sound into its share of the mix: resampled to the output rate, weighted for each side,
 * and added. It has no lock of its own and relies on the mixer to call it under one. Stopping
 * leaves the position alone, whereas having ended makes the next Play rewind.
 */
#include "audio/mixer/voice.h"

#include <algorithm>
#include <cmath>

namespace {

/// The pan of a sound straight to one side. The far ear still hears a little, as a real one does.
constexpr float kSidePan = 0.85f;

} // namespace

// The rate is read before the decoder is moved away, because Defaults is declared, and so
// initialized, ahead of resampler_.
TVoice::TVoice(VoiceKind kind, std::unique_ptr<TDecoder> decoder, uint32_t flags)
    : Defaults{decoder->Rate(), 100, 0}, Attributes(Defaults), Loop(flags & BASS_SAMPLE_LOOP), kind_(kind),
      positional_(flags & BASS_SAMPLE_3D), resampler_(std::move(decoder))
{
}

void TVoice::Play(bool restart)
{
    if (restart || ended_) {
        resampler_.Rewind();
        // Otherwise the restarted sound would glide in from the gains of its previous playback.
        lastGains_.reset();
    }
    playing_ = true;
    ended_ = false;
}

void TVoice::Reset()
{
    playing_ = false;
    // Leaves the rewinding to the next Play.
    ended_ = true;
    Attributes = Defaults;
}

TFrame TVoice::Gains(const TBusSettings& bus) const
{
    float gain = bus.gain * float(Attributes.volume) / 100;
    float pan = float(Attributes.pan) / 100;
    if (positional_) {
        const auto& [position, minDistance, maxDistance] = heardPlacement_;
        const float distance = std::hypot(position.x, position.y, position.z);
        // A sound at the listener's own position has no direction: it is centred and does not
        // fade.
        const bool hasDirection = distance > 0 && std::isfinite(distance);
        pan = hasDirection ? kSidePan * position.x / distance : 0;
        // With a minimum distance of 2, a roll-off of 1 and a sound 6 away, `beyond` is 4 and the
        // gain is multiplied by 2 / (2 + 4), a third.
        if (const float beyond = std::min(distance, maxDistance) - minDistance; hasDirection && beyond > 0)
            gain *= minDistance / (minDistance + bus.rollOff * beyond);
    }
    // Panning lowers the far side and never raises the near one: a pan of 0.85 gives 0.15 left and
    // 1 right.
    return {gain * std::min(1 - pan, 1.0f), gain * std::min(1 + pan, 1.0f)};
}

size_t TVoice::MixInto(std::span<TFrame> mix, const TBusSettings& bus)
{
    std::array<TFrame, kMaxFrames> buffer;
    const double step = double(Attributes.frequency) / bus.outputRate;
    const size_t count = resampler_.Read(std::span(buffer).first(mix.size()), step, Loop);
    if (positional_) {
        // Both sides are averaged first, so that the position alone decides the balance.
        for (TFrame& frame : std::span(buffer).first(count))
            frame.left = frame.right = (frame.left + frame.right) / 2;
    }

    // A change of volume or direction is spread over the block: a step would click.
    const TFrame target = Gains(bus);
    TFrame gains = lastGains_.value_or(target);
    // `mix` must not be empty. From 0.2 to 0.6 over 400 frames, the gain rises by 0.001 a frame.
    const TFrame slope{(target.left - gains.left) / float(mix.size()),
                       (target.right - gains.right) / float(mix.size())};
    for (size_t i = 0; i < count; ++i) {
        mix[i].left += buffer[i].left * gains.left;
        mix[i].right += buffer[i].right * gains.right;
        gains.left += slope.left;
        gains.right += slope.right;
    }
    // Stores the exact target, free of the rounding that the additions gathered.
    lastGains_ = target;

    // A sound whose last frame fills the block exactly still counts as playing; it ends in the
    // next block with a count of 0.
    ended_ = count < mix.size();
    playing_ = !ended_;
    return count;
}
