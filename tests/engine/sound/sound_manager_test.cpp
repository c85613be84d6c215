/*
 * Plays generated sounds of constant level through the sound manager and checks the level or
 * length of the captured output. With a steady signal, volumes and mixing become plain arithmetic.
 * OutputSettlesAt() waits for a level, while TRecording notes how long each level lasted. The last
 * test takes the audio library by itself and damages its bytes.
 */
#include "engine/sound/audio_library.h"
#include "engine/sound/sound_manager.h"
#include "tests/e2e/support/program.h"
#include "tests/support/sound/capture.h"
#include "tests/support/sound/wav.h"

#include <atomic>

namespace {

using TRuns = std::vector<TRecording::TRun>;

class SoundManager : public testing::Test {
protected:
    void SetUp() override
    {
        sound.Init(nullptr);
        ASSERT_TRUE(sound.Enabled()) << "is VEIL_SOUND_CAPTURE set?";
        // Waits for silence, so that nothing from an earlier test adds to the levels.
        ASSERT_TRUE(OutputSettlesAt(0));
    }

    TSoundManager sound;
};

TEST_F(SoundManager, MusicAndEffectsEachObeyTheirOwnVolumeAndTheMaster)
{
    sound.PlayStream(sound.LoadStreamFromMemory(MakeSteadyWav(8000)), true);
    sound.PlaySample(sound.LoadSampleFromMemory(MakeSteadyWav(1000)), true);
    // The levels add up: 8000 + 1000. Below, each volume takes away only its own part, and a
    // master volume of 25 leaves a quarter of the remaining 8000.
    EXPECT_TRUE(OutputSettlesAt(9000));
    sound.SetStreamVolume(0);
    EXPECT_TRUE(OutputSettlesAt(1000));
    sound.SetStreamVolume(100);
    sound.SetSampleVolume(0);
    EXPECT_TRUE(OutputSettlesAt(8000));
    sound.SetMasterVolume(25);
    EXPECT_TRUE(OutputSettlesAt(2000));
}

TEST_F(SoundManager, SamplePlaysWithItsDefaultsAndAgainOnceItHasEnded)
{
    const int sample = sound.LoadSampleFromMemory(MakeSteadyWav(8000, 3000));
    sound.SetSampleDefaults(sample, {.volume = 50});
    // Both values are out of range and must be ignored: the sample still plays at half volume and
    // unchanged speed.
    sound.SetSampleDefaults(sample, {.frequency = 50, .volume = 101});
    const TRecording recording;
    sound.PlaySample(sample, false);
    EXPECT_EQ(recording.Runs(), (TRuns{{4000, 3000}}));
    sound.PlaySample(sample, false);
    // The second play has the same level and extends the run to 3000 + 3000.
    EXPECT_EQ(recording.Runs(), (TRuns{{4000, 6000}}));
}

TEST_F(SoundManager, SampleDefaultsKeepThePanOnlyForMinusOneAndValuesOutOfRange)
{
    struct Step {
        int pan, left, right;
    };
    // A pan p leaves 1 - p of the left and 1 + p of the right, each at most all of it.
    constexpr Step kSteps[] = {{50, 4000, 8000}, {-1, 4000, 8000}, {-2, 8000, 7840}, {-101, 8000, 7840}};
    const int sample = sound.LoadSampleFromMemory(MakeSteadyWav(8000));
    for (const auto& [pan, left, right] : kSteps) {
        // A playing sample is not restarted, so without the stop the new defaults would not be
        // heard.
        sound.StopSample(sample);
        sound.SetSampleDefaults(sample, {.pan = pan});
        sound.PlaySample(sample, true);
        EXPECT_TRUE(OutputSettlesAt(left, right)) << "after the pan " << pan;
    }
}

TEST_F(SoundManager, PlayingSampleIsNotRestartedAndFreedOneIsGone)
{
    int sample = sound.LoadSampleFromMemory(MakeSteadyWav(8000));
    sound.PlaySample(sample, true);
    sound.SetSampleAttributes(sample, {.pan = 50});
    sound.PlaySample(sample, true); // a restart would bring back the default pan
    EXPECT_TRUE(OutputSettlesAt(4000, 8000));

    // FreeSample() resets the variable it is given, so this copy keeps the old number. It must not
    // reach the sample loaded next: playing it adds nothing, and freeing it does not silence the
    // 500.
    int stale = sample;
    sound.FreeSample(sample);
    EXPECT_EQ(sample, -1);
    sound.PlaySample(sound.LoadSampleFromMemory(MakeSteadyWav(500)), true);
    sound.PlaySample(stale, true);
    sound.FreeSample(stale);
    EXPECT_TRUE(OutputSettlesAt(500));
}

TEST_F(SoundManager, LooseStreamsAreSharedAndUnusableFilesAreSilent)
{
    ASSERT_TRUE(WriteFileBytes("steady.wav", MakeSteadyWav(700)));
    ASSERT_TRUE(WriteFileBytes("text.wav", AsBytes("not a sound")));
    const int stream = sound.LoadStream("steady.wav");
    EXPECT_EQ(sound.LoadStream("steady.wav"), stream);
    EXPECT_EQ(sound.StreamName(stream), "steady.wav");
    EXPECT_EQ(sound.LoadSample(""), -1);

    // The file exists but cannot be decoded. It still gets an entry with its name, and playing it
    // does nothing.
    const int refused = sound.LoadSample("text.wav");
    EXPECT_EQ(sound.SampleName(refused), "text.wav");
    for (const int index : {refused, sound.LoadSample("missing.wav"), -1, 99})
        sound.PlaySample(index, true);
    sound.PlayStream(sound.LoadStream("text.wav"), true);
    sound.PlayStream(stream, true);
    EXPECT_TRUE(OutputSettlesAt(700));

    sound.UsePack = true;
    // Loose files no longer count once the pack is in use, not even one that is already loaded.
    EXPECT_EQ(sound.LoadStream("steady.wav"), -1);
}

TEST_F(SoundManager, EndCallbackRunsOnceAnEndAndNotAfterItIsCleared)
{
    // Atomic because the callback runs on a thread of the audio library.
    std::atomic<int> calls = 0;
    const auto count = [](void* user) { ++*static_cast<std::atomic<int>*>(user); };
    const int stream = sound.LoadStreamFromMemory(MakeSteadyWav(100, 2000));
    // Setting the same callback again must replace it; three registrations would count one end
    // three times.
    for (int i = 0; i < 3; ++i)
        sound.SetStreamSync(stream, count, &calls);
    sound.PlayStream(stream, false);
    for (int i = 0; i < 300; ++i) // the table grows meanwhile
        sound.LoadStreamFromMemory(MakeSteadyWav(1, 1));
    EXPECT_TRUE(WaitUntil([&] { return calls > 0; }));

    // Finds the callback by its user pointer. It must be gone before calls goes out of scope,
    // which happens before the fixture destroys the manager.
    sound.ClearStreamSync(&calls);
    const TRecording recording;
    sound.PlayStream(stream, false);
    // Shows that the stream did play again, so the unchanged count is not due to silence.
    EXPECT_FALSE(recording.Runs().empty());
    EXPECT_EQ(calls, 1);
}

TEST_F(SoundManager, ShutdownRemovesTheLibraryFileAndDisables)
{
    const int stream = sound.LoadStreamFromMemory(MakeSteadyWav(100));
    sound.PlayStream(stream, true);
    const size_t withLibrary = TemporaryFiles().size();
    sound.Shutdown();
    EXPECT_EQ(TemporaryFiles().size(), withLibrary - 1);
    // Calls after the shutdown must do nothing, since the library's functions are no longer there.
    sound.PlayStream(stream, true);
    EXPECT_EQ(sound.LoadSampleFromMemory(MakeSteadyWav(100)), -1);
}

TEST(AudioLibrary, OneThatCannotBeUsedLeavesNoFile)
{
    const auto before = TemporaryFiles();
    EXPECT_FALSE(TAudioLibrary(AsBytes("MZ, and no more")).Ok());

    Bytes renamed;
    std::ranges::copy(ReadOwnResource("BASS", 471), std::back_inserter(renamed));
    // The untouched copy works, so the failure below comes from the one changed letter.
    EXPECT_TRUE(TAudioLibrary(renamed).Ok());
    // The zeros on both sides pin down the whole name, and the length is given because they would
    // otherwise end the string at once.
    const size_t name = AsText(renamed).find(std::string_view("\0BASS_StreamFree\0", 17));
    ASSERT_NE(name, std::string_view::npos);
    // Offset 15 is the last letter of the name. Replacing it keeps all sizes, but the function can
    // no longer be found, and the library must refuse to work without it.
    renamed[name + 15] = 'x';
    EXPECT_FALSE(TAudioLibrary(renamed).Ok());
    EXPECT_EQ(TemporaryFiles(), before);
}

} // namespace
