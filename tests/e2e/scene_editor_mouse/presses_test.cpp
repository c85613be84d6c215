// A press of a mouse button has one owner from the press to the release, and ends for it when the mouse comes
// to stand for something else. No press comes from where the editor does not show itself.
#include "engine/base/xml_reader.h"
#include "engine/system/files.h"
#include "gui/gui_manager.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

#include <algorithm>
#include <functional>

namespace {

constexpr char kSaveTitle[] = "Select Scene to save";
/// New nodes stand in the middle of the screen, with the manipulator's z handle to the left.
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kZHandle = kMiddle + Vec2{-0.07f, 0};
/// On a new terrain, well in front of the camera.
constexpr Vec2 kOnGround{0.3f, 0.8f};
/// How fast the Raise brush lifts the ground under its middle, in units a second.
constexpr float kRaiseRate = 1.25f;

/// The element Properties of the saved scene's node of that name.
float SavedNumber(const std::string& file, const char* node, const char* property)
{
    const TXmlDocument scene = TXmlDocument::FromFile("Data\\Scenes\\" + file);
    for (const TXmlElement element : scene.Root("Scene").Child("SceneObjects").Children("Node")) {
        const char* name = element.Child("Name").Value();
        float value = -999;
        if (name && std::string_view(name) == node &&
            ReadXmlFloat(element.Child("Properties"), property, value))
            return value;
    }
    return -999;
}

size_t SavedNodeCount(const std::string& file)
{
    return CountSavedNodes("Data\\Scenes\\" + file);
}

/// The highest point of the saved terrain of that name.
float SavedPeak(const std::string& file, const char* terrain)
{
    float peak = 0;
    const TXmlDocument scene = TXmlDocument::FromFile("Data\\Scenes\\" + file);
    for (const TXmlElement node : scene.Root("Scene").Child("SceneObjects").Children("Node")) {
        const char* name = node.Child("Name").Value();
        if (!name || std::string_view(name) != terrain)
            continue;
        for (const TXmlElement cell : node.Child("Properties").Children("LandCell")) {
            float height = 0;
            if (ReadXmlFloat(cell, "Height", height))
                peak = std::max(peak, height);
        }
    }
    return peak;
}

void Save(TEditorUser& user)
{
    user.Press('S', VK_LCONTROL);
}

/// What takes the mouse from a press that is held, and what gives it back.
struct TRoad {
    const char* name;
    std::function<void(TEditorUser&)> start, end;
};

const TRoad kRoads[] = {
    {"a flight", [](TEditorUser& user) { user.Press(VK_LMENU); },
     [](TEditorUser& user) { user.Press(VK_LMENU); }},
    {"play", [](TEditorUser& user) { user.Press(VK_F1); }, [](TEditorUser& user) { user.Press(VK_ESCAPE); }},
    {"the node list", [](TEditorUser& user) { user.Press('A', VK_LCONTROL); }, nullptr},
};

TEST(SceneEditorPresses, ARaisingPressStopsWhenAFlightPlayOrTheNodeListTakesTheMouse)
{
    TEditorUser user;
    user.Create("Terrain");
    user.Click("IDTR_Up");
    Save(user);
    user.ChooseFile(kSaveTitle, "raised");
    ASSERT_EQ(SavedPeak("raised.xml", "Terrain_0"), 0);

    // The brush lifts the ground while its press is held before the road, and no more after it: not during
    // the road, nor once it is over while the button is still held.
    float heldBefore = 0;
    for (const auto& [name, start, end] : kRoads) {
        user.MoveTo(kOnGround);
        const DWORD pressed = GetTickCount();
        user.SetLeftButton(true);
        start(user);
        heldBefore += float(GetTickCount() - pressed) / 1000;
        Sleep(1500);
        user.AwaitFrames();
        if (end)
            end(user);
        Sleep(500);
        user.SetLeftButton(false);
        if (!end)
            user.Click("IDNL_Cancel");
        Save(user);
        EXPECT_LE(SavedPeak("raised.xml", "Terrain_0"), kRaiseRate * heldBefore + 0.05f) << name;
    }
}

TEST(SceneEditorPresses, AManipulatorPressHeldIntoPlayOrMadeDuringItDragsNothing)
{
    TEditorUser user;
    user.Create("Model");
    Save(user);
    user.ChooseFile(kSaveTitle, "held_into_play");
    const float z = SavedNumber("held_into_play.xml", "Model_0", "z");

    // Held into play, and dragged after it.
    user.MoveTo(kZHandle);
    user.SetLeftButton(true);
    user.Press(VK_F1);
    user.MoveTo(kZHandle + Vec2{-0.05f, 0});
    user.Press(VK_ESCAPE);
    user.MoveTo(kZHandle + Vec2{-0.15f, 0});
    user.SetLeftButton(false);
    Save(user);
    EXPECT_EQ(SavedNumber("held_into_play.xml", "Model_0", "z"), z) << "held into play";

    // Made during play on the handle's place, and dragged after it.
    user.MoveTo(kZHandle);
    user.Press(VK_F1);
    user.SetLeftButton(true);
    user.Press(VK_ESCAPE);
    user.MoveTo(kZHandle + Vec2{-0.15f, 0});
    user.SetLeftButton(false);
    Save(user);
    EXPECT_EQ(SavedNumber("held_into_play.xml", "Model_0", "z"), z) << "made during play";

    // The handle still drags with a press of its own.
    user.Drag(kZHandle, kZHandle + Vec2{-0.1f, 0});
    Save(user);
    EXPECT_NE(SavedNumber("held_into_play.xml", "Model_0", "z"), z);
}

TEST(SceneEditorPresses, ASliderLetsGoWhenAFlightBegins)
{
    TEditorUser user;
    user.Create("PointLight");
    const Vec2 red = user.PointOf("IDPL_R");
    user.Click(red);
    Save(user);
    user.ChooseFile(kSaveTitle, "lit");
    const float chosen = SavedNumber("lit.xml", "PointLight_0", "R");

    user.MoveTo(red);
    user.SetLeftButton(true);
    user.Press(VK_LMENU);
    user.MoveTo(red + Vec2{0.05f, 0});
    user.Press(VK_LMENU);
    user.MoveTo(red + Vec2{0.08f, 0});
    user.SetLeftButton(false);
    Save(user);
    // A pixel's difference in where the press lands moves the value by a hundredth.
    EXPECT_NEAR(SavedNumber("lit.xml", "PointLight_0", "R"), chosen, 0.02f);
}

/// Where the window's caption is, on the screen, clear of the pointer's spot in the client area.
POINT OnCaption(HWND window)
{
    RECT frame;
    GetWindowRect(window, &frame);
    POINT origin{0, 0};
    ClientToScreen(window, &origin);
    return {frame.left + (frame.right - frame.left) / 3, (frame.top + origin.y) / 2};
}

TEST(SceneEditorPresses, AClickOnTheCaptionPressesNothingUnderTheCursor)
{
    TEditorUser user;
    user.Create("Model");
    Save(user);
    user.ChooseFile(kSaveTitle, "captioned");
    ASSERT_EQ(SavedNodeCount("captioned.xml"), 1u);

    // The cursor stays on Delete, where the pointer left the client area.
    user.MoveTo(user.PointOf("IDCP_DelNode"));
    const POINT caption = OnCaption(user.Window);
    // In two steps, and until it is there: a late report from the X server can put the pointer back on
    // Delete.
    for (const int offset : {1, 0})
        MovePointerTo(caption.x + offset, caption.y);
    ASSERT_TRUE(PlacePointerAt(caption));
    user.AwaitFrames();
    for (int click = 0; click < 2; ++click) {
        Click();
        user.AwaitFrames();
    }
    user.MoveTo(kMiddle + Vec2{0.2f, 0.2f});
    Save(user);
    EXPECT_EQ(SavedNodeCount("captioned.xml"), 1u);
}

TEST(SceneEditorPresses, EscInFlightLeavesTheOptionsOpen)
{
    TEditorUser user;
    const TImage closed = user.Look("options_closed");
    user.Click("IDCP_Options");
    const TImage open = user.Look("options_open");
    const TGuiRect options = g_GUIManager.FindByName("IDD_Options")->GetScreenRect();
    ASSERT_GT(ChangedShare(open, closed, options), 0.3f);

    // A key held for too few frames of a busy editor is missed: the flight is seen to begin and to end.
    const auto toggleFlight = [&](bool panelsAfter) {
        for (int attempt = 0; attempt < 3 && user.ShowsPanels("options_flight") != panelsAfter; ++attempt)
            user.Press(VK_LMENU);
        ASSERT_EQ(user.ShowsPanels("options_flight"), panelsAfter);
    };
    toggleFlight(false);
    user.Press(VK_ESCAPE);
    toggleFlight(true);
    EXPECT_LT(ChangedShare(user.Look("options_after_flight"), open, options), 0.1f)
        << "Esc in flight closed the options";
    user.Press(VK_ESCAPE);
    EXPECT_LT(ChangedShare(user.Look("options_after_esc"), closed, options), 0.1f);
}

TEST(SceneEditorPresses, AClickOnTheMinimizedEditorPressesNothingAndItsKeysStillWork)
{
    TEditorUser user("FullScreen=1\r\nWidth=800\r\nHeigth=600\r\nBitCount=32\r\n");
    user.Create("Model");
    Save(user);
    user.ChooseFile(kSaveTitle, "minimized");
    const size_t nodes = SavedNodeCount("minimized.xml");
    ASSERT_GE(nodes, 1u);
    // The cursor stays on Delete while the editor is an icon.
    user.MoveTo(user.PointOf("IDCP_DelNode"));

    {
        TProgram saver(DistPath("veilsaver.scr"), "/t");
        ASSERT_TRUE(WaitUntil([&] { return IsIconic(user.Window); })) << "a screensaver minimizes the editor";
        user.AwaitFrames();
        PressKey(VK_SPACE);
        ASSERT_TRUE(saver.WaitForExit());
    }
    // Under Wine the icon is not drawn and its click does not restore the window, but gives it the keys.
    RECT icon;
    GetWindowRect(user.Window, &icon);
    MovePointerTo((icon.left + icon.right) / 2, (icon.top + icon.bottom) / 2);
    for (int click = 0; click < 3; ++click) {
        Click();
        user.AwaitFrames();
    }
    EXPECT_TRUE(IsIconic(user.Window));
    EXPECT_EQ(GetForegroundWindow(), user.Window);

    ASSERT_TRUE(DeleteFileA("Data\\Scenes\\minimized.xml"));
    Save(user);
    ASSERT_TRUE(WaitUntil([] { return FileExists("Data\\Scenes\\minimized.xml"); }));
    EXPECT_EQ(SavedNodeCount("minimized.xml"), nodes) << "the click pressed Delete";
    SetKey(VK_MENU, true);
    PressKey(VK_F4);
    SetKey(VK_MENU, false);
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
}

} // namespace
