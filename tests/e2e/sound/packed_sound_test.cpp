// The whole road of a sound: from a screensaver's own pack, through the library it carries, to the device.
#include "engine/system/files.h"
#include "tests/e2e/support/program.h"
#include "tests/e2e/support/registry.h"
#include "tests/support/sound/capture.h"
#include "tests/support/sound/wav.h"

namespace {

constexpr char kSettingsKey[] = "Software\\Kavro\\3D Saver";
// The switches are stored as 1 and 2, so 0 is not the value for off.
constexpr DWORD kOff = 1, kOn = 2;
// The levels are chosen so that their sums tell what is playing: 8500 is loop and effect, 500 the
// effect alone, 4000 the loop at half volume.
constexpr int16_t kStart = 3000, kLoop = 8000, kEffect = 500;

// LOOP.wav differs in case from the packed name, and the effect's path uses forward slashes where
// the pack has backslashes. Both must still be found.
constexpr std::string_view kScene = R"(<Scene><SceneObjects>
    <Node><Type val="Music"/><Properties>
        <Start val="Data\Sound\start.wav"/><Loop val="Data\Sound\LOOP.wav"/>
    </Properties></Node>
    <Node><Type val="Sound"/><Properties>
        <SFX val="Data/Sound/effect.wav"/><SND3D val="0"/><Looped val="1"/>
    </Properties></Node>
    <Node><Type val="Sound"/><Properties>
        <SFX val="loose.wav"/><SND3D val="0"/><Looped val="1"/>
    </Properties></Node>
</SceneObjects></Scene>)";

} // namespace

TEST(PackedSound, MusicAndEffectsPlayFromThePackAsTheSettingsSay)
{
    // It lies in the current directory and is absent from the pack. If it were played, its 70
    // would shift the level, for example from 8500 to 8570.
    ASSERT_TRUE(WriteFileBytes("loose.wav", MakeSteadyWav(70))) << "a screensaver must not play this one";
    const std::string saver = CopyWithPack(DistPath("Data\\Bin\\Saver.scr"), "sounding.scr",
                                           MakePack({{"Data\\Scene.xml", Bytes(kScene.begin(), kScene.end())},
                                                     {"Data\\Sound\\start.wav", MakeSteadyWav(kStart)},
                                                     {"Data\\Sound\\loop.wav", MakeSteadyWav(kLoop)},
                                                     {"Data\\Sound\\effect.wav", MakeSteadyWav(kEffect)}}));
    const struct {
        DWORD music, effects, volume;
        int level;
    } cases[] = {{kOn, kOn, 100, kLoop + kEffect}, {kOff, kOn, 100, kEffect}, {kOn, kOff, 50, kLoop / 2}};
    const auto before = TemporaryFiles();
    for (const auto& [music, effects, volume, level] : cases) {
        ResetRegistryKey(kSettingsKey,
                         {{"EnableMusic", music}, {"EnableSFX", effects}, {"MusicVolume", volume}});
        DeleteFileA(std::getenv("VEIL_SOUND_CAPTURE")); // each run starts the recording anew
        const TProgram show(saver, "/s");
        const HWND window = show.WaitForWindow("Kavro 3D Saver");
        ASSERT_TRUE(window);
        // No expected level contains the start clip, so the output has to settle on what plays
        // after it.
        EXPECT_TRUE(OutputSettlesAt(level));
        PostMessageA(window, WM_CLOSE, 0, 0);
        EXPECT_EQ(show.WaitForExit(), 0u);
    }
    EXPECT_EQ(TemporaryFiles(), before);
}
