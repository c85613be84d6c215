#include "audio/mixer/mixer.h"
#include "tests/support/sound/wav.h"

#include <atomic>
#include <cmath>
#include <gtest/gtest.h>
#include <numbers>
#include <thread>

namespace {

using TSamples = std::vector<int16_t>;

class Mixer : public testing::Test {
protected:
    AudioHandle Add(const Bytes& wav, uint32_t flags = 0)
    {
        return mixer.Add(VoiceKind::Sample, DecodeWhole(wav), flags);
    }
    AudioHandle Play(const Bytes& wav, uint32_t flags = 0)
    {
        const AudioHandle handle = Add(wav, flags);
        mixer.WithVoice(handle, [](TVoice& voice) { voice.Play(true); });
        return handle;
    }
    TSamples MixLeft(size_t frames)
    {
        TSamples both(2 * frames), left;
        mixer.Mix(both);
        for (size_t i = 0; i < frames; ++i)
            left.push_back(both[2 * i]);
        return left;
    }
    /// Left and right, once a change has settled.
    std::pair<int, int> Levels()
    {
        TSamples both(4 * TVoice::kMaxFrames);
        mixer.Mix(both);
        return {both.end()[-2], both.end()[-1]};
    }

    TMixer mixer{44100};
};

TEST_F(Mixer, PlaysEveryFrameOnceAndLoopsWithoutASeam)
{
    const Bytes wav = MakeWav({1, -2, 3});
    Play(wav);
    EXPECT_EQ(MixLeft(5), (TSamples{1, -2, 3, 0, 0}));
    Play(wav, BASS_SAMPLE_LOOP);
    EXPECT_EQ(MixLeft(7), (TSamples{1, -2, 3, 1, -2, 3, 1}));
}

TEST_F(Mixer, WhatAnEndCallbackStartsFollowsWithoutAGap)
{
    static TMixer* current;
    current = &mixer;
    for (const size_t length : {size_t(1), size_t(700), TVoice::kMaxFrames}) {
        AudioHandle next = Add(MakeSteadyWav(2, 900));
        mixer.WithVoice(Play(MakeSteadyWav(1, length)), [&](TVoice& voice) {
            voice.OnEndUser = &next;
            voice.OnEnd = [](AudioHandle, void* user) {
                current->WithVoice(*static_cast<AudioHandle*>(user), [](TVoice& other) { other.Play(true); });
            };
        });
        TSamples expected(length, 1);
        expected.resize(length + 900, 2);
        expected.resize(2000, 0);
        EXPECT_EQ(MixLeft(2000), expected) << length;
    }
}

TEST_F(Mixer, ResamplingKeepsThePitchAcrossLoops)
{
    const auto tone = [](size_t frame, int rate) {
        return 20000 * std::sin(2 * std::numbers::pi * 500 * double(frame) / rate);
    };
    for (const int rate : {8000, 22050, 48000}) {
        TSamples fiftieth; // of a second: ten whole waves
        for (size_t i = 0; i < size_t(rate) / 50; ++i)
            fiftieth.push_back(int16_t(tone(i, rate)));
        const AudioHandle handle = Play(MakeWav(fiftieth, rate), BASS_SAMPLE_LOOP);
        const TSamples output = MixLeft(5000);
        double worst = 0;
        for (size_t i = 10; i < output.size(); ++i)
            worst = std::max(worst, std::abs(output[i] - tone(i, 44100)));
        EXPECT_LT(worst, 40) << rate;
        mixer.Remove(handle);
    }
}

TEST_F(Mixer, VolumeChangesGlideAndLoudSumsSaturate)
{
    const AudioHandle handle = Play(MakeSteadyWav(30000), BASS_SAMPLE_LOOP);
    EXPECT_EQ(MixLeft(1)[0], 30000);
    mixer.WithVoice(handle, [](TVoice& voice) { voice.Attributes.volume = 10; });
    const TSamples glide = MixLeft(1000);
    for (size_t i = 1; i < glide.size(); ++i)
        ASSERT_LT(std::abs(glide[i] - glide[i - 1]), 100);
    EXPECT_EQ(glide.back(), 3000);

    Play(MakeSteadyWav(32000), BASS_SAMPLE_LOOP);
    EXPECT_EQ(Levels().first, INT16_MAX);
    mixer.WithSettings([](TMixerSettings& settings) { settings.paused = true; });
    EXPECT_EQ(Levels().first, 0);
}

TEST_F(Mixer, PositionGivesDirectionAndFallOffOnceApplied)
{
    const AudioHandle handle = Play(MakeSteadyWav(10000), BASS_SAMPLE_LOOP | BASS_SAMPLE_3D);
    const struct {
        TAudioVector position;
        std::pair<int, int> levels;
    } cases[] = {{{1, 0, 0}, {1500, 10000}}, {{-2, 0, 0}, {10000, 1500}}, {{0, 0, 0}, {10000, 10000}},
                 {{0, 0, 4}, {5000, 5000}},  {{0, 99, 0}, {2500, 2500}},  {{NAN, 0, 0}, {10000, 10000}}};
    for (const auto& test : cases) {
        const auto before = Levels();
        mixer.WithVoice(handle, [&](TVoice& voice) { voice.Placement = {test.position, 2, 8}; });
        EXPECT_EQ(Levels(), before);
        mixer.Apply3D();
        EXPECT_EQ(Levels(), test.levels);
    }
}

// For the sanitizers.
TEST_F(Mixer, VoicesComeAndGoWhileAnotherThreadMixes)
{
    std::atomic<int> ended = 0;
    const std::jthread output([&](const std::stop_token& stop) {
        while (!stop.stop_requested()) {
            MixLeft(64);
            std::this_thread::yield();
        }
    });
    const Bytes wav = MakeSteadyWav(5, 20);
    for (int round = 1; round <= 100; ++round) {
        const AudioHandle watched = Add(wav), doomed = Play(wav, BASS_SAMPLE_LOOP);
        mixer.WithVoice(watched, [&](TVoice& voice) {
            voice.OnEnd = [](AudioHandle, void* user) { ++*static_cast<std::atomic<int>*>(user); };
            voice.OnEndUser = &ended;
            voice.Play(true);
        });
        while (ended < round)
            mixer.Apply3D();
        EXPECT_TRUE(mixer.Remove(doomed));
        EXPECT_FALSE(mixer.Remove(doomed));
        mixer.Remove(watched);
    }
    EXPECT_EQ(ended, 100);
}

} // namespace
