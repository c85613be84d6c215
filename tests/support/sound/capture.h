// Listening to the sound device of scripts/with-wine, in a program that runs with VEIL_SOUND_CAPTURE set.
#pragma once

#include <cstdint>
#include <gtest/gtest.h>
#include <vector>

struct TStereo {
    int16_t left, right;
};

/// Waits until the output has held these two levels for a while.
testing::AssertionResult OutputSettlesAt(int left, int right);
inline testing::AssertionResult OutputSettlesAt(int level)
{
    return OutputSettlesAt(level, level);
}

/// The output from the making of this object on.
class TRecording {
public:
    TRecording();

    /// A stretch of one level in the left channel.
    struct TRun {
        int level;
        size_t frames;
        bool operator==(const TRun&) const = default;
    };

    /// Waits until `moreFrames` have been added, and gives all so far. Silence is left out: on a busy machine
    /// the device inserts some of its own.
    std::vector<TRun> Runs(size_t moreFrames = 30000) const;

private:
    long start_;
};
