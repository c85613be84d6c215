/*
 * Starts built screensavers as separate programs with switches such as /s, /t and /p, and judges
 * them by captured pixels, exit codes and leftover files. The scene helpers build packs whose sky
 * has flat colours, so the pixel at the centre of the picture tells which way the camera looks.
 * The fixture stores the settings before a program starts. Sees polls the screen and leaves its
 * last picture in Frame, which later checks in the same test read.
 */
#include "engine/base/text.h"
#include "tests/e2e/shell/saver_test.h"
#include "tests/e2e/support/held_program.h"

#include <functional>

namespace {

// These go into the registry as the size of the show and are also the size of the crop from the
// screen. The probe points and rectangles below are written for 800 by 600 and must change with
// them.
constexpr int kWidth = 800, kHeight = 600;
constexpr uint32_t kRed = 0xFF0000, kGreen = 0x00FF00, kBlue = 0x0000FF, kYellow = 0xFFFF00;

std::string Val(const char* name, const std::string& value)
{
    // The value goes in unescaped, so a quote or an angle bracket in it would break the XML.
    return Format("<%s val=\"%s\"/>", name, value.c_str());
}

std::string Node(const char* type, const std::string& properties = "")
{
    // One word serves as both name and type; the properties are inserted as ready XML.
    return "<Node>" + Val("Name", type) + Val("Type", type) + "<Properties>" + properties +
           "</Properties></Node>";
}

Bytes Solid(Vec4 color)
{
    // With one colour throughout, scaling and filtering of the texture cannot change what a probe
    // reads.
    return EncodeTga(TImage(8, 8, color));
}

/// A controller and `nodes` under a sky that is red towards +z, green towards -z and yellow elsewhere.
TPackMembers SceneWith(const std::string& nodes)
{
    TPackMembers members = ShellMembers();
    members["Data\\Textures\\SkyBox\\red.tga"] = Solid({1, 0, 0, 1});
    members["Data\\Textures\\SkyBox\\green.tga"] = Solid({0, 1, 0, 1});
    members["Data\\Textures\\SkyBox\\yellow.tga"] = Solid({1, 1, 0, 1});
    std::string sides;
    // The place in the list decides the direction: the first side lies towards +z and the second
    // towards -z.
    for (const char* side : {"red.tga", "green.tga", "yellow.tga", "yellow.tga", "yellow.tga", "yellow.tga"})
        sides += Val("Side", side);
    members["Data\\scene.xml"] = BytesOf("<Scene><SceneObjects>" + Node("SkyBox", sides) + nodes +
                                         "</SceneObjects><SceneControllers>" + Node("SaverController") +
                                         "</SceneControllers></Scene>");
    return members;
}

/// Shots of the red and of the green side in turn.
TPackMembers TwoShots()
{
    // Negating x and z is a half turn about the vertical axis: the view direction 0, 0, 1 becomes
    // 0, 0, -1, so this shot shows green where the unturned one shows red.
    const std::string turned = "<Mat_Rotate>" + Val("m11", "-1") + Val("m33", "-1") + "</Mat_Rotate>";
    return SceneWith(Node("StaticCamera", Val("time", "2.5")) +
                     Node("StaticCamera", Val("time", "2.5") + turned));
}

/// A flight that lingers towards the red side and then turns round to the green one.
std::string UTurn()
{
    std::string points;
    // The legs run along +z, then +x, then -z, which brings red, yellow and green to the centre in
    // that order. The first pair is spelled out because the braced ones after it take their type
    // from it.
    for (const auto& [x, z] : {std::pair("0", "0"), {"0", "30"}, {"30", "30"}, {"30", "0"}})
        points += "<Point>" + Val("x", x) + Val("y", "0") + Val("z", z) + Val("Speed", "1") +
                  Val("FreezeTime", "3") + "</Point>";
    return Node("CameraTrack", points);
}

/// Half of one shot over half of the other. A fade from black would be darker.
bool IsCrossFade(const TImage& frame)
{
    // Averages the 20 by 20 square around the centre. In a blend of the two shots red and green
    // add up to 1, as 0.4 and 0.6 do. Plain yellow adds up to 2, and a pure red or green leaves
    // the other colour under 0.2, so neither passes.
    const Vec3 color = MeanColor(frame, 390, 290, 20, 20);
    return color.x > 0.2f && color.y > 0.2f && std::abs(color.x + color.y - 1) < 0.05f && color.z < 0.05f;
}

auto CentreIs(uint32_t rgb)
{
    // The colour is captured by value because the predicate is used after this function has
    // returned.
    return [rgb](const TImage& frame) { return bool(PixelIs(frame, kWidth / 2, kHeight / 2, rgb)); };
}

TImage Crop(const TImage& image, int left, int top, int width, int height)
{
    // The rectangle is not clipped here, so callers must keep it inside the image.
    TImage part(width, height);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            part.At(x, y) = image.At(left + x, top + y);
    return part;
}

TImage Clock(const TImage& frame)
{
    // The strip ends at 796 by 580, inside the 800 by 600 picture.
    return Crop(frame, 560, 552, 236, 28);
}

class Show : public TSaverTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first: it leaves no stored settings, and would take away the
        // ones written below.
        TSaverTest::SetUp();
        ResetRegistryKey(kSaverKey,
                         {{"UseDesktopSettings", 1}, {"Width", kWidth}, {"Height", kHeight}, {"ShowFPS", 2}});
    }

    /// Waits for such a picture and keeps it in Frame.
    [[nodiscard]] bool Sees(const std::function<bool(const TImage&)>& wanted,
                            const char* screenshot = nullptr)
    {
        // Frame is assigned inside the condition, so on success it holds the very picture that
        // matched, and after a time-out the last one tried.
        const bool seen =
            WaitUntil([&] { return wanted(Frame = Crop(CaptureScreen(), 0, 0, kWidth, kHeight)); });
        // A failure is saved even when no screenshot was asked for, under the name of the running
        // test.
        if (screenshot || !seen)
            SaveScreenshot(Frame,
                           seen ? screenshot : testing::UnitTest::GetInstance()->current_test_info()->name());
        return seen;
    }

    /// After an earlier show the screen may still hold its last picture.
    [[nodiscard]] bool StartsBlue(const TProgram& saver)
    {
        // The order matters: a window that exists may not handle messages yet, and blue seen
        // before it answers could belong to the show before. Blue is what a pack without a scene
        // shows.
        return saver.WaitForWindow(kSaverClass) &&
               WaitUntil([&] { return Answers(saver.Window(kSaverClass)); }) && Sees(CentreIs(kBlue));
    }

    /// True once the program has come to its message loop.
    static bool Answers(HWND window) { return SendMessageTimeoutA(window, WM_NULL, 0, 0, 0, 1000, nullptr); }

    TImage Frame{1, 1};
};

std::string PreviewIn(HWND parent)
{
    // The handle is passed as a decimal number. Window handles have 32 significant bits, so the
    // shortening loses nothing.
    return "/p " + std::to_string(HandleToUlong(parent));
}

/// The share of one core that the program uses while it is left alone.
double Load(const TProgram& program)
{
    // Busy seconds gained over a pause of two seconds, halved: a gain of 0.3 gives 0.15.
    const double before = program.BusySeconds();
    Pause(2000);
    return (program.BusySeconds() - before) / 2;
}

} // namespace

TEST_F(Show, LoadsThenMovesWithTheClockUntilAKeyIsPressed)
{
    TPackMembers members = SceneWith(UTurn());
    members["Data\\Notification\\Loader.jpg"] = EncodeJpeg(TImage(64, 64, {1, 0, 1, 1}));
    members["Data\\Notification\\loader_ld.tga"] = Solid({0, 1, 1, 1});
    // Black at half opacity over the magenta picture gives 0x800080, which the probe at 610, 90
    // expects. It proves that this texture is blended and not just copied.
    members["Data\\Notification\\loader_ru.tga"] = Solid({0, 0, 0, 0.5f});
    // Without its settings and texts, the first file that the show deletes is the copy of its scene, once
    // that is read: it is held there, on its loading screen, for as long as the test needs. The audio library
    // deletes its own file only at the end, since the test program gives the show a sound device.
    std::erase_if(members, [](const auto& member) { return member.first.starts_with("Data\\cfg\\"); });
    THeldProgram held(SaverWith(members), "/s", "DeleteFileA");
    ASSERT_TRUE(held.WaitUntilHeld());
    const auto isLoadingScreen = [](const TImage& frame) {
        return PixelIs(frame, 400, 50, 0xFF00FF) && PixelIs(frame, 190, 510, 0x00FFFF) &&
               PixelIs(frame, 610, 90, 0x800080);
    };
    ASSERT_TRUE(Sees(isLoadingScreen, "loading"));
    held.Release();

    ASSERT_TRUE(Sees(CentreIs(kRed)));
    ASSERT_TRUE(Sees(CentreIs(kYellow), "turning"));
    // Frame still holds the picture with the yellow centre. The sky has no white, so near-white
    // pixels in the strip come from the clock's digits.
    EXPECT_GT(CountPixels(Clock(Frame), 0xFFFFFF, 90), 100);
    PressKey('A');
    EXPECT_EQ(held.Program().WaitForExit(), 0u);
}

// Nobody is there to answer a box: the show goes on without the files that are not what their names say.
TEST_F(Show, DamagedFilesAreLeftOutWithoutABox)
{
    // Far below the camera's path, so that the emitter stays away from the centre that the test
    // probes.
    const std::string away = Val("y", "-1000");
    TPackMembers members =
        SceneWith(UTurn() +
                  Node("Model", Val("FileName", "bad.emd") + Val("Path", "Data\\Meshes\\") +
                                    Val("AnimGraphName", "bad.eap")) +
                  Node("ParticaleEmmiter", away + Val("ActiveOnStartUp", "1") + Val("TexName", "bad.jpg")) +
                  Node("Music", Val("Start", "Data\\Sound\\bad.ogg") + Val("Loop", "Data\\Sound\\bad.wav")) +
                  Node("Sound", Val("SFX", "Data\\Sound\\bad.wav") + Val("SND3D", "0") + Val("Looped", "1")));
    // The graph itself is well formed, so that something refers to the damaged bad.esa.
    members["Data\\Meshes\\bad.eap"] =
        BytesOf("<AnimGraph><StartNode val=\"Idle\"/><AnimNode><Name val=\"Idle\"/><AnimSequence val=\"0\"/>"
                "</AnimNode><AnimSequence><Name val=\"bad.esa\"/><Path val=\"\\Data\\Meshes\\\"/>"
                "</AnimSequence></AnimGraph>");
    for (const char* name : {"Data\\Meshes\\bad.emd", "Data\\Meshes\\bad.esa", "Data\\Textures\\bad.jpg",
                             "Data\\Sound\\bad.wav", "Data\\Sound\\bad.ogg"})
        members[name] = BytesOf("not what the name says");
    const TProgram saver(SaverWith(members), "/s");
    EXPECT_TRUE(Sees(CentreIs(kRed), "without-damaged-files"));
    // This is the window class of standard dialogs and message boxes. It is looked for once the
    // red side is visible, when the scene has been loaded.
    EXPECT_FALSE(saver.Window("#32770")) << "a box over the show";
    // Yellow after red shows that the flight goes on, not merely that one picture was drawn.
    ASSERT_TRUE(Sees(CentreIs(kYellow)));
    PressKey('A');
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

TEST_F(Show, TheShippedSceneMoves)
{
    const TProgram saver(DistPath("veilsaver.scr"), "/s");
    ASSERT_TRUE(saver.WaitForWindow(kSaverClass));
    // More changes than the start-up makes; the clock alone changes too few pixels to count.
    for (int change = 0; change < 10; ++change) {
        // Each round compares with a fresh picture, so ten separate changes are needed. The
        // clock's strip has 236 * 28 = 6608 pixels, far below the 50000 asked for.
        const TImage before = Crop(CaptureScreen(), 0, 0, kWidth, kHeight);
        ASSERT_TRUE(Sees([&](const TImage& frame) { return CountDifferentPixels(frame, before) > 50000; },
                         "shipped"));
    }
    // Blue and black together must cover less than 240000 of the 480000 pixels, so an empty show
    // does not pass as a moving one.
    EXPECT_LT(CountPixels(Frame, kBlue) + CountPixels(Frame, 0x000000), kWidth * kHeight / 2);
    PressKey(VK_ESCAPE);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

TEST_F(Show, ACrossFadeHoldsThePreviousShot)
{
    const TProgram saver(SaverWith(TwoShots()), "/s");
    EXPECT_TRUE(Sees(IsCrossFade, "cross-fade"));
    Click();
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

TEST_F(Show, EveryWayOutCleansUp)
{
    const std::string path = SaverWith(ShellMembers());
    const std::map<std::string, std::function<void(HWND, const TProgram&)>> ways = {
        {"closing", [](HWND window, auto&) { PostMessageA(window, WM_CLOSE, 0, 0); }},
        {"losing the activation", [](HWND, auto&) { SetForegroundWindow(GetDesktopWindow()); }},
        {"logging off", [](HWND window, auto&) { SendAndWait(window, WM_ENDSESSION, TRUE); }},
        {"moving the mouse",
         [](HWND, const TProgram& saver) {
             // The step alternates between -3 and 3, so the pointer swings about one place and
             // cannot get stuck at a screen edge, where further moves would have no effect.
             EXPECT_TRUE(WaitUntil(
                 [&, step = 3]() mutable { return MovePointerBy(step = -step, 0), !saver.Running(); }));
         }},
        {"the 66th move",
         [](HWND window, auto&) {
             // Counts up to the first message that is not answered with 0: after 65 zeros the 66th
             // ends the loop with moves at 66. A window that is already gone also yields 0, which
             // runs the count to 100 and fails the check.
             int moves = 1;
             while (moves < 100 && SendAndWait(window, WM_MOUSEMOVE) == 0)
                 ++moves;
             // The system adds a few of its own when a window appears under the pointer.
             EXPECT_TRUE(moves > 60 && moves <= 66) << moves;
         }},
    };
    for (const auto& [name, leave] : ways) {
        SCOPED_TRACE(name);
        const TProgram saver(path, "/s");
        ASSERT_TRUE(StartsBlue(saver));
        // Without a temporary file now, the comparison after the exit would prove nothing about
        // cleaning up.
        EXPECT_NE(TemporaryFiles(), TemporaryFilesBefore) << "the audio library is not loaded";
        leave(saver.Window(kSaverClass), saver);
        EXPECT_EQ(saver.WaitForExit(), 0u);
        EXPECT_EQ(TemporaryFiles(), TemporaryFilesBefore);
    }
}

TEST_F(Show, TheClockTicksAndASecondInstanceEndsAtOnce)
{
    const std::string path = SaverWith(ShellMembers());
    const TProgram saver(path, "/s");
    ASSERT_TRUE(StartsBlue(saver));
    // The first show is still running, so these must end by themselves, with nothing pressed or
    // closed.
    for (const char* arguments : {"/s", "/c"})
        EXPECT_EQ(TProgram(path, arguments).WaitForExit(), 0u) << arguments;

    const TImage clock = Clock(Crop(CaptureScreen(), 0, 0, kWidth, kHeight));
    EXPECT_TRUE(Sees(
        [&](const TImage& frame) {
            // The centre must still be blue, so that a change in the strip is not taken from
            // another picture.
            return CentreIs(kBlue)(frame) && CountDifferentPixels(Clock(frame), clock) > 20;
        },
        "overlay"));
    // The corner has 29 * 28 = 812 pixels; fewer than 792 blue ones means that more than 20 belong
    // to the text.
    EXPECT_LT(CountPixels(Crop(Frame, 8, 6, 29, 28), kBlue), 29 * 28 - 20) << "no frame rate";
    // Makes sure that the second instances did not end the first one, or the exit code below would
    // say nothing about the key.
    ASSERT_TRUE(saver.Running());
    PressKey(VK_SPACE);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

TEST_F(Show, TheTestWindowOutlastsInputAndALostDevice)
{
    const TProgram saver(SaverWith(TwoShots()), "/t");
    const HWND window = saver.WaitForWindow(kSaverClass);
    ASSERT_TRUE(Sees(CentreIs(kRed)));
    // Neither this key nor the click may end the test window, unlike the full-screen show; the
    // steps below need it alive.
    PressKey('A');
    Click();

    SetForegroundWindow(GetDesktopWindow());
    // Losing the foreground minimises the window, and while minimised it must stay nearly idle.
    ASSERT_TRUE(WaitUntil([&] { return IsIconic(window); }));
    EXPECT_LT(Load(saver), 0.15);
    ShowWindow(window, SW_RESTORE);
    SetForegroundWindow(window);
    // Both shots and the fade between them must come back, so one stale picture after the restore
    // is not enough.
    EXPECT_TRUE(Sees(CentreIs(kGreen)));
    EXPECT_TRUE(Sees(CentreIs(kRed)));
    EXPECT_TRUE(Sees(IsCrossFade, "after-loss"));

    PressKey(VK_SPACE);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

TEST_F(Show, RunsEmptyWithoutAPackOrWithADamagedOne)
{
    Bytes damaged = MakePack(TwoShots());
    // Changes bytes 100, 197, 294 and so on, which spreads the damage over the pack and leaves its
    // first 100 bytes as they were.
    for (size_t i = 100; i < damaged.size(); i += 97)
        damaged[i] ^= 0x55;
    for (const std::string& path : {DistPath("Data/Bin/Saver.scr"),
                                    CopyWithPack(DistPath("veilsaver-tova.scr"), "damaged.scr", damaged)}) {
        SCOPED_TRACE(path);
        const TProgram saver(path, "/s");
        EXPECT_TRUE(StartsBlue(saver));
        PressKey(VK_RETURN);
        EXPECT_EQ(saver.WaitForExit(), 0u);
    }
}

TEST_F(Show, ThePreviewFillsItsParentIdlesAndGoesWithIt)
{
    // A popup without a border has a client area as large as itself, so the preview must span 300
    // to 300 + 152 = 452 and 200 to 200 + 112 = 312.
    const HWND parent = CreateWindowExA(0, "STATIC", "", WS_POPUP | WS_VISIBLE, 300, 200, 152, 112, nullptr,
                                        nullptr, nullptr, nullptr);
    const TProgram saver(DistPath("veilsaver.scr"), PreviewIn(parent));
    HWND preview = nullptr;
    // The preview is a child window, so it is searched for under its parent. Until it exists the
    // handle is null, which counts as not visible.
    ASSERT_TRUE(WaitUntil(
        [&] { return IsWindowVisible(preview = FindWindowExA(parent, nullptr, kSaverClass, nullptr)); }));
    RECT area;
    GetWindowRect(preview, &area);
    EXPECT_EQ(std::tuple(area.left, area.top, area.right, area.bottom), std::tuple(300, 200, 452, 312));
    EXPECT_LT(Load(saver), 0.15);
    EXPECT_TRUE(saver.Running());
    DestroyWindow(parent);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

TEST_F(Show, ThePreviewPaintsItsPictureUntilItIsClicked)
{
    // Wine shows what a program draws inside another program's window only when that is the desktop.
    const TProgram saver(DistPath("veilsaver.scr"), PreviewIn(GetDesktopWindow()));
    const HWND preview = saver.WaitForWindow(kSaverClass);
    const Bytes picture = ShellMembers().at("Data\\Bitmap\\Preview.bmp");
    EXPECT_TRUE(WaitUntil([&] { return ShowsBitmap(preview, picture); }));
    // Posted, so the test does not wait for an answer from a window that is about to close.
    PostMessageA(preview, WM_LBUTTONDOWN, MK_LBUTTON, 0);
    EXPECT_EQ(saver.WaitForExit(), 0u);
}

TEST_F(Show, ModesWithNothingToShowEnd)
{
    // No key or click follows, so each start has to end by itself.
    for (const char* arguments : {"/p", "/p 999999", "/a 42"})
        EXPECT_EQ(TProgram(DistPath("veilsaver.scr"), arguments).WaitForExit(), 0u) << arguments;
}
