/*
 * Checks that a sound manager without a sound device stays disabled, takes further calls without
 * failing and leaves no temporary file.
 */
#include "engine/sound/sound_manager.h"
#include "engine/system/files.h"
#include "tests/e2e/support/program.h"
#include "tests/support/sound/wav.h"

#include <gtest/gtest.h>

TEST(NoSoundDevice, ManagerStaysDisabledAndLeavesNoFile)
{
    // Rules out a missing library as the reason for staying disabled.
    ASSERT_FALSE(ReadOwnResource("BASS", 471).empty());
    const auto before = TemporaryFiles();
    g_SoundManager.Init(nullptr);
    EXPECT_FALSE(g_SoundManager.Enabled());
    EXPECT_EQ(TemporaryFiles(), before);

    g_SoundManager.SetMasterVolume(50);
    EXPECT_EQ(g_SoundManager.LoadStreamFromMemory(MakeSteadyWav(1)), -1);
    g_SoundManager.PlaySample(0, true);
    g_SoundManager.Shutdown();
}
