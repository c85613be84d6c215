#pragma once

#include <algorithm>
#include <cstdint>
#include <utility>

/// The time between frames and their rate, from a counter of milliseconds that wraps every 49 days.
class TFrameClock {
public:
    /// The next step is measured from `now`.
    void Restart(uint32_t now) { last_ = now; }

    /// Counts a frame and gives the seconds since the last one; 0 when the counter has gone back.
    float Step(uint32_t now)
    {
        ++frames_;
        return float(std::max(int32_t(now - std::exchange(last_, now)), 0)) * 0.001f;
    }

    /// To be called once a second.
    void EndSecond() { frameRate_ = std::exchange(frames_, 0); }
    int FrameRate() const { return frameRate_; }

private:
    uint32_t last_ = 0;
    int frames_ = 0, frameRate_ = 0;
};
