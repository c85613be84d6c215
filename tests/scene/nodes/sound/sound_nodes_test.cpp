/*
 * Checks music and sound nodes by the level of the output they produce. The suite writes wave
 * files of constant level, so a measured level tells which pieces play and at what volume, and
 * levels of pieces that play together add up. Tests load nodes from property text, start and stop
 * play through the scene manager, and wait for the output to settle. The sound manager is shared
 * by the whole suite, so every test has to begin in silence. The last tests cover saving, the path
 * limit and the editor panels.
 */
#include "engine/base/text.h"
#include "engine/sound/sound_manager.h"
#include "scene/nodes/sound/music.h"
#include "scene/nodes/sound/sound.h"
#include "tests/support/gui/gui_driver.h"
#include "tests/support/scene/scene_test.h"
#include "tests/support/sound/capture.h"
#include "tests/support/sound/wav.h"

namespace {

class SoundNodes : public TSceneTest {
protected:
    static void SetUpTestSuite()
    {
        // The levels 2000, 8000 and 10000 differ so that a sum can be traced to its parts. The
        // start piece has a limited length because its end is what brings in the loop.
        ASSERT_TRUE(WriteFileBytes("start.wav", MakeSteadyWav(2000, 5000)));
        ASSERT_TRUE(WriteFileBytes("loop.wav", MakeSteadyWav(8000)));
        ASSERT_TRUE(WriteFileBytes("effect.wav", MakeSteadyWav(10000)));
        g_SoundManager.Init(Window());
    }
    static void TearDownTestSuite() { g_SoundManager.Shutdown(); }

    void SetUp() override
    {
        TSceneTest::SetUp();
        // Sound left over from the test before would add to the levels measured in this one.
        ASSERT_TRUE(OutputSettlesAt(0));
    }

    // The effect is looped so that its level holds for as long as a test measures it. The given
    // properties come after the fixed ones.
    static TNode_Sound& AddLoopedEffect(const std::string& properties)
    {
        return Load<TNode_Sound>("Sound", "effect", Val("SFX", "effect.wav") + Val("Looped", 1) + properties);
    }
};

TEST_F(SoundNodes, StartPieceIsFollowedByItsLoopUntilPlayStops)
{
    Load("Music", "music", Val("Start", "start.wav") + Val("Loop", "loop.wav") + Val("Volume", 0.5));
    // Recording has to begin before play does, or the beginning of the start piece would be lost
    // and its length of 5000 could not match.
    const TRecording recording;
    g_SceneManager.Start();
    const auto runs = recording.Runs(50000);
    // Exactly two runs means no gap and no fade between the pieces. At volume 0.5 the levels 2000
    // and 8000 become 1000 and 4000.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], (TRecording::TRun{1000, 5000}));
    EXPECT_EQ(runs[1].level, 4000);

    Send("music", "Deactivate");
    // Deactivate leaves the loop sounding; it takes the end of play to silence it.
    EXPECT_TRUE(OutputSettlesAt(4000));
    g_SceneManager.Stop();
    EXPECT_TRUE(OutputSettlesAt(0));
}

TEST_F(SoundNodes, LoopAloneFadesInOverTwoSecondsOnEveryPlay)
{
    Load("Music", "music", Val("Loop", "loop.wav"));
    // The second pass shows that the fade starts again from silence and does not go on from the
    // full volume of the first.
    for (int play = 0; play < 2; ++play) {
        const TRecording recording;
        g_SceneManager.Start();
        EXPECT_TRUE(recording.Runs().empty());
        // One of the two seconds has passed, so the loop is at half of 8000. The five seconds
        // after that overshoot the fade, and the level must stay at 8000.
        Advance(1, 0.25f);
        EXPECT_TRUE(OutputSettlesAt(4000));
        Advance(5);
        EXPECT_TRUE(OutputSettlesAt(8000));
        g_SceneManager.Stop();
        EXPECT_TRUE(OutputSettlesAt(0));
    }
}

TEST_F(SoundNodes, NodesDeletedWhilePlayingFallSilent)
{
    TNode& music = Load("Music", "music", Val("Start", "start.wav") + Val("Loop", "loop.wav"));
    TNode& effect = AddLoopedEffect("");
    g_SceneManager.Start();
    g_SceneManager.DeleteNode(music);
    // Only the effect's 10000 may remain; either piece of the music would raise the sum.
    EXPECT_TRUE(OutputSettlesAt(10000));
    g_SceneManager.DeleteNode(effect);
    // The end of the start piece no longer leads anywhere.
    g_SoundManager.PlayStream(g_SoundManager.LoadStream("start.wav"), false);
    EXPECT_TRUE(OutputSettlesAt(0));
}

TEST_F(SoundNodes, PositionalSoundMovesBetweenTheChannelsAndFallsOff)
{
    TNode& effect = AddLoopedEffect("");
    g_SceneManager.Start();
    // The ear turned away still gets 15 percent, 1500 of 10000. The last case puts the sound right
    // at the listener, where it has no direction, and expects both channels in full.
    const struct {
        Vec3 position;
        int left, right;
    } cases[] = {{{5, 0, 0}, 1500, 10000},
                 {{-5, 0, 0}, 10000, 1500},
                 {{0, 0, 20}, 5000, 5000},
                 {{0, 0, 35}, 0, 0},
                 {{0, 0, 0}, 10000, 10000}};
    for (const auto& test : cases) {
        effect.SetPosition(test.position);
        Advance(0.01f);
        EXPECT_TRUE(OutputSettlesAt(test.left, test.right));
    }
    // The last case left the effect at the origin, 5 units away from here, so the levels are those
    // of a sound 5 units to the left.
    PlaceCamera({0, 0, -5}, {1, 0, -5}); // facing +x, the origin is to the left
    Advance(0.01f);
    EXPECT_TRUE(OutputSettlesAt(10000, 1500));
}

TEST_F(SoundNodes, PositionalSoundIsHeardFromTheScenesCameraBeforeAnyFrame)
{
    AddLoopedEffect("");
    SetCameraPose({{0, 0, -20}, THeading::Along({0, 0, 1})});
    g_SceneManager.Start();
    // At 20 units the level is half, as in the case above. A listener still at the origin would
    // hear 10000, and no Advance comes before the check to correct that.
    EXPECT_TRUE(OutputSettlesAt(5000));
}

TEST_F(SoundNodes, FlatSoundIgnoresItsPositionAndObeysCommands)
{
    // At 99 units a positional sound would be silent, so 2500 is the volume of 0.25 alone.
    AddLoopedEffect(At({99, 0, 0}) + Val("SND3D", 0) + Val("Volume", 0.25));
    g_SceneManager.Start();
    Advance(0.1f);
    EXPECT_TRUE(OutputSettlesAt(2500));
    Send("effect", "Deactivate");
    EXPECT_TRUE(OutputSettlesAt(0));
    Send("effect", "Activate");
    EXPECT_TRUE(OutputSettlesAt(2500));
}

TEST_F(SoundNodes, SurviveSavingAndCopyingAndListTheirFiles)
{
    Load("Music", "music", Val("Start", "start.wav") + Val("Loop", "loop.wav") + Val("Volume", 0.5));
    AddLoopedEffect(At({0, 0, 6}) + Val("Distance", 8) + Val("DistToFall", 4) + Val("Volume", 0.5));
    Load("Sound", "mute", Val("SND3D", 0));
    SaveAndLoadAgain();
    const std::string saved = SavedText();

    // Replacing the nodes one by one in the order they were loaded keeps that order in the scene,
    // so the saved text can be compared as a whole.
    for (const char* name : {"music", "effect", "mute"}) {
        TNode& original = *FindNodeByName(name);
        g_SceneManager.AddNode(CloneNode(original));
        g_SceneManager.DeleteNode(original);
    }
    EXPECT_EQ(SavedText(), saved);
    EXPECT_EQ(TSceneManager::FilesNamedBy("saved.xml").sounds,
              (std::vector<std::string>{"start.wav", "loop.wav", "effect.wav"}));
    g_SceneManager.Start();
    // The music gives 8000 * 0.5. The effect, at distance 6, is halfway down its falloff from 8 -
    // 4 to 8, which gives 10000 * 0.5 * 0.5. The node without a file adds nothing.
    EXPECT_TRUE(OutputSettlesAt(4000 + 2500));
}

// The show asks for a path as far as the limit: that is what the editor keeps, names and packs.
TEST_F(SoundNodes, APathBeyondTheLimitIsCutWhereItIsReadAndSaidSo)
{
    // The longer path has 131 characters, and cutting it to 127 gives exactly the longest one.
    const std::string longest(127, 'l'), longer = longest + ".wav";
    ASSERT_TRUE(WriteFileBytes(
        "far.xml",
        AsBytes("<Scene><SceneObjects><Node><Name val=\"music\"/><Type val=\"Music\"/><Properties>" +
                Val("Start", longer) + Val("Loop", longest) +
                "</Properties></Node><Node><Name val=\"wind\"/><Type val=\"Sound\"/><Properties>" +
                Val("SFX", longer) + "</Properties></Node></SceneObjects></Scene>")));
    ASSERT_TRUE(g_SceneManager.ReplaceScene("far.xml"));
    const std::vector<std::string> said = g_SceneManager.LoadWarnings();
    // Loop is exactly at the limit and raises no warning; only Start and SFX do.
    ASSERT_EQ(said.size(), 2u);
    // The closing quote matters in the search: the cut path is the beginning of the longer one and
    // would otherwise be found inside it.
    for (const auto& [warning, node] :
         {std::pair{said[0], "Music node \"music\""}, {said[1], "Sound node \"wind\""}})
        EXPECT_TRUE(ContainsText(warning, node) && ContainsText(warning, "\"" + longer + "\"") &&
                    ContainsText(warning, "\"" + longest + "\""))
            << warning;
    EXPECT_EQ(dynamic_cast<TNode_Sound&>(*FindNodeByName("wind")).SFX, longest);
    // The list has an entry for each use, even when the paths are equal.
    EXPECT_EQ(TSceneManager::FilesNamedBy("far.xml").sounds, (std::vector<std::string>(3, longest)));
}

TEST_F(SoundNodes, PanelsEditTheNodes)
{
    TGuiDriver gui([] { PanelFrame(); });
    auto& music = Load<TNode_Music>("Music", "music", Val("Loop", "Data\\Sound\\evening.ogg"));
    OpenPanel(music);
    // The drag ends at a quarter of the slider's width. The tolerance of 0.06 allows for the
    // slider not mapping its width exactly to 0 to 1.
    gui.Drag(gui.PointOf("IDDMSC_Volume"), gui.PointOf("IDDMSC_Volume", 0.25f, 0.5f));
    EXPECT_NEAR(music.Volume, 0.25f, 0.06f);
    SaveScreenshot(DrawPanel(), "Music");

    auto& effect = AddLoopedEffect(At({-1, 0, 12}) + Val("DistToFall", 1.5));
    OpenPanel(effect);
    gui.Fill("IDDSND_Dist", "2.5");
    gui.Drag(gui.PointOf("IDDSND_Volume"), gui.PointOf("IDDSND_Volume", 0.25f, 0.5f));
    gui.Click("IDDSND_Looped");
    EXPECT_TRUE(effect.SND3D && !effect.Looped);
    EXPECT_NEAR(effect.Volume, 0.25f, 0.06f);
    EXPECT_EQ(effect.Distance, 2.5f);
    // Editing one distance in the panel must leave the other as it was loaded.
    EXPECT_EQ(effect.DistToFall, 1.5f);
    const TImage frame = DrawPanel();
    SaveScreenshot(frame, "Sound");
    EXPECT_GT(CountPixels(frame, 0x00FF00), 100);
}

} // namespace
