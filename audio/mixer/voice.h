#pragma once

#include "audio/api.h"
#include "audio/mixer/resampler.h"

#include <optional>

enum class VoiceKind { Sample, Stream };

/// Where a positional sound stands, seen from the listener.
struct TPlacement {
    TAudioVector position{};
    float minDistance = 1, maxDistance = 1e9f;
};

/// What the mixer decides for all voices of a kind.
struct TBusSettings {
    int outputRate;
    float gain, rollOff;
};

/// One sound and the state of its playback.
class TVoice {
public:
    /// The most frames that one call of MixInto takes.
    static constexpr size_t kMaxFrames = 512;

    /// `flags` may hold BASS_SAMPLE_LOOP and BASS_SAMPLE_3D.
    TVoice(VoiceKind kind, std::unique_ptr<TDecoder> decoder, uint32_t flags);

    VoiceKind Kind() const { return kind_; }
    bool Playing() const { return playing_; }
    /// A voice that has played to its end restarts in any case.
    void Play(bool restart);
    void Stop() { playing_ = false; }
    /// Stopped at the beginning, with the default attributes.
    void Reset();
    /// Makes `Placement` heard.
    void ApplyPlacement() { heardPlacement_ = Placement; }

    /// Adds the next frames to `mix` and says how many there were. Fewer than asked for stop the voice.
    size_t MixInto(std::span<TFrame> mix, const TBusSettings& bus);

    TAudioAttributes Defaults, Attributes;
    TPlacement Placement;
    bool Loop;
    AudioSyncProc OnEnd = nullptr;
    void* OnEndUser = nullptr;

private:
    TFrame Gains(const TBusSettings& bus) const;

    VoiceKind kind_;
    bool positional_;
    TResampler resampler_;
    TPlacement heardPlacement_;
    /// Those that the last block ended with; none before the first.
    std::optional<TFrame> lastGains_;
    bool playing_ = false, ended_ = false;
};
