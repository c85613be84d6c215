/*
 * Sums the playing voices as floats in blocks of at most 512 frames and converts the result to
 * 16-bit samples. One mutex guards the voices and the settings and is taken anew for each pass
 * over the voices. Voices that end are queued during a pass, and their callbacks run after it,
 * unlocked, so that these can use the mixer themselves; another pass then adds what they started.
 */
#include "audio/mixer/mixer.h"

#include <algorithm>

namespace {

// Rounds to nearest and clips: 0.5 becomes 16384, 1.0 would be 32768 and becomes 32767. A NaN
// fails each comparison and becomes 0.
int16_t ToSample(float value)
{
    const float scaled = value * 32768;
    if (scaled > -32768 && scaled < 32767)
        return int16_t(scaled + (scaled < 0 ? -0.5f : 0.5f));
    return scaled > 0 ? INT16_MAX : scaled < 0 ? INT16_MIN : 0;
}

} // namespace

AudioHandle TMixer::Add(VoiceKind kind, std::unique_ptr<TDecoder> decoder, uint32_t flags,
                        std::vector<uint8_t> image)
{
    if (!decoder)
        return 0;
    const std::lock_guard lock(mutex_);
    // Counting up before use makes the first handle 1, which keeps 0 free to mean failure.
    slots_.emplace(++lastHandle_, TSlot{std::move(image), TVoice(kind, std::move(decoder), flags)});
    return lastHandle_;
}

bool TMixer::Remove(AudioHandle handle)
{
    const std::lock_guard lock(mutex_);
    // Within the slot the voice is destroyed before the image, so its decoder does not outlive the
    // bytes it reads.
    return slots_.erase(handle) > 0;
}

void TMixer::Apply3D()
{
    const std::lock_guard lock(mutex_);
    heardRollOff_ = settings_.rollOff;
    for (auto& [handle, slot] : slots_)
        slot.voice.ApplyPlacement();
}

void TMixer::Mix(std::span<int16_t> samples)
{
    while (samples.size() >= 2) {
        std::array<TFrame, TVoice::kMaxFrames> frames;
        // A request for 1200 frames is mixed as 512, 512 and 176.
        const auto block = std::span(frames).first(std::min(frames.size(), samples.size() / 2));
        MixBlock(block);
        for (size_t i = 0; i < block.size(); ++i) {
            samples[2 * i] = ToSample(block[i].left);
            samples[2 * i + 1] = ToSample(block[i].right);
        }
        samples = samples.subspan(2 * block.size());
    }
}

void TMixer::MixBlock(std::span<TFrame> block)
{
    ++block_;
    MixVoices(block, 0);
    // What a callback starts joins this block at the very frame where the ended voice left it.
    while (!endings_.empty()) {
        // Copied and removed before the call, since the pass that follows may append to the
        // vector.
        const TEnding ending = endings_.back();
        endings_.pop_back();
        ending.callback(ending.handle, ending.user);
        MixVoices(block, ending.frame);
    }
}

/// Adds, from `firstFrame` on, the playing voices that are not in this block yet.
void TMixer::MixVoices(std::span<TFrame> block, size_t firstFrame)
{
    const std::lock_guard lock(mutex_);
    if (settings_.paused)
        return;
    for (auto& [handle, slot] : slots_) {
        TVoice& voice = slot.voice;
        // A voice joins a block once at most, so one that its own callback restarts goes on in the
        // next block.
        if (!voice.Playing() || slot.block == block_)
            continue;
        slot.block = block_;

        const int volume =
            voice.Kind() == VoiceKind::Stream ? settings_.streamVolume : settings_.sampleVolume;
        // Two percentages multiply: 80 and 50 give 4000 / 10000 = 0.4.
        const TBusSettings bus{outputRate_, float(settings_.volume * volume) / 10000, heardRollOff_};
        const size_t count = voice.MixInto(block.subspan(firstFrame), bus);
        // A voice that joined at frame 100 and wrote 50 ended at 150. It is queued, as calling it
        // here would hold the lock.
        if (!voice.Playing() && voice.OnEnd)
            endings_.push_back({handle, firstFrame + count, voice.OnEnd, voice.OnEndUser});
    }
}
