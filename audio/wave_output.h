#pragma once

#include "audio/mixer/mixer.h"

#include <windows.h>

#include <mmsystem.h>

#include <atomic>
#include <thread>

/// Feeds the default sound device from a mixer, on a thread of its own, for as long as it lives.
class TWaveOutput {
public:
    /// `mixer` must outlive the output.
    TWaveOutput(TMixer& mixer, int rate);
    ~TWaveOutput();

    /// False when there is no device that takes 16-bit stereo at that rate.
    bool Ok() const { return device_ != nullptr; }

private:
    /// Together 93 ms at 44100 Hz: enough to ride out a busy machine, too little to be heard as a lag.
    static constexpr size_t kBufferCount = 4, kBufferFrames = 1024;

    struct TBuffer {
        WAVEHDR header{};
        std::array<int16_t, 2 * kBufferFrames> samples{};
    };

    void Feed();

    TMixer& mixer_;
    HANDLE wake_;
    HWAVEOUT device_ = nullptr;
    std::array<TBuffer, kBufferCount> buffers_;
    std::atomic<bool> closing_ = false;
    std::thread thread_;
};
