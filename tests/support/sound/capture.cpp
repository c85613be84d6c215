/*
 * Judges what the sound device plays by a file of raw stereo frames, named by VEIL_SOUND_CAPTURE,
 * that grows while the test runs. Positions are frame counts from the start of that file, which is
 * opened anew for each look at it. OutputSettlesAt polls the tail of the file, while TRecording
 * notes where the file ended and later turns the frames after that point into runs.
 */
#include "tests/support/sound/capture.h"

#include "engine/base/bytes.h"

#include <algorithm>
#include <chrono>
#include <thread>

namespace {

using namespace std::chrono_literals;

constexpr long kSettledFrames = 4096;
constexpr int kTolerance = 2;

TFilePtr OpenCapture()
{
    const char* path = std::getenv("VEIL_SOUND_CAPTURE");
    return TFilePtr(path ? std::fopen(path, "rb") : nullptr);
}

long CapturedFrames()
{
    const TFilePtr file = OpenCapture();
    // Without the variable or the file this gives 0. The division drops a frame that is half
    // written: 4098 bytes make 1024 frames of 4.
    return file && std::fseek(file.get(), 0, SEEK_END) == 0 ? std::ftell(file.get()) / long(sizeof(TStereo))
                                                            : 0;
}

std::vector<TStereo> ReadFrom(long first)
{
    std::vector<TStereo> frames(size_t(CapturedFrames() - first));
    const TFilePtr file = OpenCapture();
    if (file && std::fseek(file.get(), first * long(sizeof(TStereo)), SEEK_SET) == 0)
        frames.resize(std::fread(frames.data(), sizeof(TStereo), frames.size(), file.get()));
    return frames;
}

template <class Condition>
bool Eventually(Condition condition)
{
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (!condition()) {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(10ms);
    }
    return true;
}

} // namespace

testing::AssertionResult OutputSettlesAt(int left, int right)
{
    const auto matches = [&](TStereo frame) {
        return std::abs(frame.left - left) <= kTolerance && std::abs(frame.right - right) <= kTolerance;
    };
    // What was mixed before this call may still be on its way.
    const long fresh = CapturedFrames() + 4 * kSettledFrames;
    std::vector<TStereo> latest;
    const bool settled = Eventually([&] {
        if (CapturedFrames() < fresh)
            return false;
        latest = ReadFrom(CapturedFrames() - kSettledFrames);
        return std::ranges::all_of(latest, matches);
    });
    if (settled)
        return testing::AssertionSuccess();
    // Still empty when the file did not reach `fresh` in time.
    if (latest.empty())
        return testing::AssertionFailure() << "nothing is captured; is VEIL_SOUND_CAPTURE set?";
    return testing::AssertionFailure()
           << "the output is at " << latest.back().left << ", " << latest.back().right;
}

TRecording::TRecording() : start_(CapturedFrames()) {}

std::vector<TRecording::TRun> TRecording::Runs(size_t moreFrames) const
{
    const long end = CapturedFrames() + long(moreFrames);
    EXPECT_TRUE(Eventually([&] { return CapturedFrames() >= end; }));

    std::vector<TRun> runs;
    for (const TStereo frame : ReadFrom(start_)) {
        // A silent frame is skipped without closing the run: 500, 0, 500 gives one run of two
        // frames.
        if (frame.left == 0)
            continue;
        if (runs.empty() || runs.back().level != frame.left)
            runs.push_back({frame.left, 0});
        ++runs.back().frames;
    }
    return runs;
}
