// A published screensaver whose start takes long still ends when the user presses a key.
#include "engine/base/text.h"
#include "engine/system/files.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

namespace {

constexpr char kPublished[] = "SaverData\\LagoonOut\\Lagoon.scr";
constexpr int kEndingSeconds = 15;

TEST(SlowStart, ASaverEndsOnAKeyWhileItsSceneIsLoading)
{
    // Far more emitters than a scene takes, each with the most to run before play starts.
    std::string nodes;
    for (int i = 0; i < 2000; ++i)
        nodes += Format("<Node><Name val=\"spark%d\"/><Type val=\"ParticaleEmmiter\"/><Properties>"
                        "<x val=\"%d\"/><ActiveOnStartUp val=\"1\"/><TimeToSpawn val=\"0.001\"/>"
                        "<NumPerSpawn val=\"1\"/><SpawnMaxConus val=\"22\"/><MinSpeed val=\"1.2\"/>"
                        "<MaxSpeed val=\"2.4\"/><MinTimeLife val=\"1.2\"/><MaxTimeLife val=\"2.2\"/>"
                        "<TexName val=\"spark.jpg\"/></Properties></Node>",
                        i, i % 50);
    WriteTextFile("Data\\Scenes\\Sparks.xml", "<Scene><SceneObjects>" + nodes + "</SceneObjects></Scene>");
    WriteTextFile("Data\\Bin\\Saver.scr", ReadTextFile(DistPath("Data/Bin/Saver.scr")));
    ASSERT_EQ(TProgram(DistPath("scene-editor.exe"), "/Sparks.xml -Lagoon.ini").WaitForExit(), 0u)
        << ReadTextFile("Log.txt");

    // The sun of the loading picture, where the scene has its blue background.
    const auto showsLoadingPicture = [] {
        const TImage screen = CaptureScreen();
        return PixelIs(screen, screen.Width() * 51 / 100, screen.Height() * 545 / 1000, 0xFFF5D3, 24);
    };
    // Three seconds of its processor time into the loading screen, which stays for half a minute here without
    // the limit on emitters; ending takes a few seconds.
    const TProgram saver(CurrentDirectory() + "\\" + kPublished, "/s");
    ASSERT_TRUE(WaitUntil(showsLoadingPicture));
    const double loading = saver.BusySeconds();
    ASSERT_TRUE(WaitUntil([&] { return saver.BusySeconds() - loading >= 3 || !saver.Running(); }));
    SaveScreenshot(CaptureScreen(), "loading");
    PressKey(VK_SPACE);
    EXPECT_TRUE(WaitUntil([&] { return !saver.Running(); }, kEndingSeconds))
        << "the key waited for the start";
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

} // namespace
