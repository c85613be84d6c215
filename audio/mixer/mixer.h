#pragma once

#include "audio/mixer/voice.h"

#include <map>
#include <mutex>
#include <vector>

/// What holds for the whole output. Volumes run from 0 to 100.
struct TMixerSettings {
    int volume = 100, sampleVolume = 100, streamVolume = 100;
    /// How quickly positional sounds fade with distance; heard after TMixer::Apply3D.
    float rollOff = 1;
    bool paused = false;
};

/// Owns the voices and sums them. One thread mixes, and any other may use the rest meanwhile.
class TMixer {
public:
    explicit TMixer(int outputRate) : outputRate_(outputRate) {}

    /// 0 without a decoder. `image` is kept for as long as the voice, for a decoder that reads from it.
    AudioHandle Add(VoiceKind kind, std::unique_ptr<TDecoder> decoder, uint32_t flags,
                    std::vector<uint8_t> image = {});
    bool Remove(AudioHandle handle);

    /// Calls `use(TVoice&)` between two blocks; false when the handle names nothing.
    template <class Use>
    bool WithVoice(AudioHandle handle, Use use)
    {
        const std::lock_guard lock(mutex_);
        const auto found = slots_.find(handle);
        if (found != slots_.end())
            use(found->second.voice);
        return found != slots_.end();
    }

    /// Calls `use(TMixerSettings&)` between two blocks.
    template <class Use>
    void WithSettings(Use use)
    {
        const std::lock_guard lock(mutex_);
        use(settings_);
    }

    /// Makes the roll-off and every voice's placement heard.
    void Apply3D();

    /// Writes left and right samples in turn. Voices' end callbacks run inside, with nothing locked.
    void Mix(std::span<int16_t> samples);

private:
    struct TSlot {
        std::vector<uint8_t> image;
        TVoice voice;
        /// The last block that the voice has been added to.
        uint64_t block = 0;
    };
    struct TEnding {
        AudioHandle handle;
        size_t frame;
        AudioSyncProc callback;
        void* user;
    };

    void MixBlock(std::span<TFrame> block);
    void MixVoices(std::span<TFrame> block, size_t firstFrame);

    const int outputRate_;
    std::mutex mutex_;
    std::map<AudioHandle, TSlot> slots_;
    AudioHandle lastHandle_ = 0;
    TMixerSettings settings_;
    float heardRollOff_ = 1;

    // The mixing thread's own.
    uint64_t block_ = 0;
    std::vector<TEnding> endings_;
};
