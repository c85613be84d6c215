#include "engine/base/xml_reader.h"
#include "gui/gui_manager.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

#include <functional>
#include <vector>

namespace {

constexpr uint32_t kBackground = 0x2B4442;
/// The fills of the skin's buttons.
constexpr uint32_t kButtonFill = 0xDCE4F1, kHoveredFill = 0xE9F1FE, kPressedFill = 0xB3CBF2;
/// The plate of the button that has the keyboard's focus.
constexpr uint32_t kFocusedFill = 0xFFFFFF;

/// New nodes appear in the middle of the screen, with the manipulator's z handle to the left of it.
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kZHandle = kMiddle + Vec2{-0.07f, 0};
/// Empty ground, well away from a new node and its manipulator.
constexpr Vec2 kOpenView{0.2f, 0.75f};
/// On a new model, clear of its handles.
constexpr Vec2 kOnModel = kMiddle + Vec2{0.02f, 0.04f};
constexpr char kSaveTitle[] = "Select Scene to save";

TGuiRect RectOf(std::string_view control)
{
    return g_GUIManager.FindByName(control)->GetScreenRect();
}

/// A pixel of a button's plate, clear of its border and its caption.
uint32_t FillOf(const TImage& picture, std::string_view button)
{
    const TGuiRect rect = RectOf(button);
    return PixelAt(picture, int(rect.x * float(picture.Width())) + 5,
                   int((rect.y + rect.height / 2) * float(picture.Height())));
}

/// The middle of a check box's square.
uint32_t SquareOf(const TImage& picture, std::string_view checkBox)
{
    const Vec2 square = TEditorUser::PointOf(checkBox);
    return PixelAt(picture, int(square.x * float(picture.Width())), int(square.y * float(picture.Height())));
}

/// How many pixels of the 3D view, left of the node editor and below the control panel, differ.
int ChangesInView(const TImage& a, const TImage& b)
{
    const int right = int(RectOf("IDD_NODEED").x * float(a.Width()));
    const int top = int(RectOf("IDD_ControlPanel").Bottom() * float(a.Height())) + 1;
    int changes = 0;
    for (int y = top; y < a.Height(); ++y)
        for (int x = 0; x < right; ++x)
            changes += !PixelIs(a, x, y, PixelAt(b, x, y), 12);
    return changes;
}

/// The first pictures after the start can come out black.
TImage LookSettled(TEditorUser& user, const std::string& name)
{
    TImage picture = user.Look(name);
    for (int i = 0; i < 20 && CountPixels(picture, kBackground, 12) < 50'000; ++i)
        picture = user.Look(name);
    return picture;
}

/// A selected model changes thousands of pixels; the view's own flicker, none.
constexpr int kModelShown = 2000;

/// The names of the nodes of a saved scene, in its order.
std::vector<std::string> SavedNames(const std::string& file)
{
    std::vector<std::string> names;
    const TXmlDocument scene = TXmlDocument::FromFile("Data\\Scenes\\" + file);
    for (const TXmlElement node : scene.Root("Scene").Child("SceneObjects").Children("Node"))
        names.emplace_back(node.Child("Name").Value() ? node.Child("Name").Value() : "");
    return names;
}

void CtrlClick(TEditorUser& user, Vec2 point)
{
    user.SetKey(VK_LCONTROL, true);
    user.Click(point);
    user.SetKey(VK_LCONTROL, false);
}

TEST(SceneEditorClicks, OnlyAPressAndAReleaseOnOneControlClickIt)
{
    TEditorUser user;
    const TImage empty = LookSettled(user, "clicks_empty");
    const Vec2 deleteButton = user.PointOf("IDCP_DelNode");
    const struct {
        const char* what;
        std::vector<Vec2> path;
    } drags[] = {
        {"pressed in the view, released over Delete", {kOpenView, deleteButton}},
        {"the manipulator pulled, released over Delete",
         {kZHandle, kZHandle + Vec2{-0.1f, 0.1f}, deleteButton}},
        {"pressed on Delete, released in the view", {deleteButton, kOpenView}},
    };
    for (const auto& [what, path] : drags) {
        user.Create("Model");
        user.MoveTo(path.front());
        user.SetLeftButton(true);
        for (const Vec2 point : path)
            user.MoveTo(point);
        user.SetLeftButton(false);
        EXPECT_GT(ChangesInView(user.Look("clicks_kept"), empty), kModelShown) << what;
        user.Click("IDCP_DelNode");
        EXPECT_LT(ChangesInView(user.Look("clicks_deleted"), empty), kModelShown / 4) << "a click deletes";
    }

    user.Create("Model");
    const uint32_t ticked = SquareOf(user.Look("clicks_model"), "IDNE_Active");
    user.Drag(kOpenView, user.PointOf("IDNE_Active"));
    user.MoveTo(kOpenView); // the pointer would hide the square
    EXPECT_EQ(SquareOf(user.Look("clicks_released_on_check_box"), "IDNE_Active"), ticked);
    user.Click("IDNE_Active");
    user.MoveTo(kOpenView);
    EXPECT_NE(SquareOf(user.Look("clicks_check_box_clicked"), "IDNE_Active"), ticked) << "a click unticks";
}

TEST(SceneEditorClicks, WhileFlightHidesTheWindowsNoPressOrReleaseReachesThem)
{
    TEditorUser user;
    const TImage empty = LookSettled(user, "flight_empty");
    // The pointer stays over Delete: in flight it would turn the camera, and the cursor does not follow it.
    const auto fly = [&] { user.Press(VK_LMENU); };
    const auto press = [&] { user.SetLeftButton(true); };
    const auto release = [&] { user.SetLeftButton(false); };
    const struct {
        const char* what;
        std::vector<std::function<void()>> steps;
    } clicks[] = {
        {"pressed and released in flight", {fly, press, release, fly}},
        {"pressed before the flight, released in it", {press, fly, release, fly}},
        {"pressed in flight, released after it", {fly, press, fly, release}},
    };
    for (const auto& [what, steps] : clicks) {
        user.Create("Model");
        user.MoveTo(user.PointOf("IDCP_DelNode"));
        for (const auto& step : steps)
            step();
        const TImage after = user.Look("flight_kept");
        EXPECT_GT(ChangesInView(after, empty), kModelShown) << what;
        EXPECT_EQ(FillOf(after, "IDCP_DelNode"), kHoveredFill) << what << ": the button is not held";
        user.Click("IDCP_DelNode");
        EXPECT_LT(ChangesInView(user.Look("flight_deleted"), empty), kModelShown / 4) << "a click deletes";
    }
}

TEST(SceneEditorClicks, DuringPlayTheNodePanelTakesNoClick)
{
    TEditorUser user;
    user.Create("Model");
    user.MoveTo(kOpenView); // the pointer would hide the square
    const uint32_t ticked = SquareOf(user.Look("play_ticked"), "IDNE_Active");

    user.Click("IDCP_Start");
    user.Click("IDNE_Active");
    user.Press(VK_ESCAPE);
    user.MoveTo(kOpenView);
    EXPECT_EQ(SquareOf(user.Look("play_stopped"), "IDNE_Active"), ticked);

    // The box and the node agree: a click unticks both.
    user.Click("IDNE_Active");
    user.MoveTo(kOpenView);
    EXPECT_NE(SquareOf(user.Look("play_unticked"), "IDNE_Active"), ticked);
    user.Press('S', VK_LCONTROL);
    user.ChooseFile("Select Scene to save", "played");
    const TXmlDocument saved = TXmlDocument::FromFile("Data\\Scenes\\played.xml");
    bool active = true;
    EXPECT_TRUE(ReadXmlBool(saved.Root("Scene").Child("SceneObjects").Child("Node").Child("Properties"),
                            "ActiveOnStartUp", active));
    EXPECT_FALSE(active);
}

TEST(SceneEditorClicks, TheChosenToolShowsCheckedWhereverThePointerIs)
{
    TEditorUser user;
    constexpr const char* kTools[] = {"IDCP_Rotate", "IDCP_Scale", "IDCP_Move"};
    for (const char* tool : kTools) {
        user.Click(tool);
        EXPECT_EQ(FillOf(user.Look("tool_hovered"), tool), kPressedFill) << tool << ", under the pointer";
        user.MoveTo(kOpenView);
        const TImage away = user.Look("tool_away");
        for (const char* other : kTools)
            EXPECT_EQ(FillOf(away, other), other == tool ? kPressedFill : kButtonFill)
                << tool << ", " << other;
    }

    user.MoveTo(user.PointOf("IDCP_Additional"));
    EXPECT_EQ(FillOf(user.Look("markers_hovered"), "IDCP_Additional"), kHoveredFill);
    user.MoveTo(kOpenView);
    EXPECT_EQ(FillOf(user.Look("markers_left"), "IDCP_Additional"), kButtonFill) << "no longer hovered";
}

TEST(SceneEditorClicks, AClickOutsideTheNameBoxGivesTheKeysBackToTheEditor)
{
    TEditorUser user;
    const TImage empty = LookSettled(user, "focus_empty");
    for (const Vec2 place : {kOpenView, user.PointOf("IDCP_Move")}) {
        user.Create("Model");
        user.Click("IDNE_NAME");
        user.Click(place);
        user.Press(VK_DELETE);
        EXPECT_LT(ChangesInView(user.Look("focus_deleted"), empty), kModelShown / 4)
            << "Delete after a click at " << place.x << ", " << place.y;
        if (HasFailure())
            user.Click("IDCP_DelNode");
    }
}

TEST(SceneEditorClicks, ACtrlClickPicksOnceHoweverLongItIsHeld)
{
    TEditorUser user;
    for (int i = 0; i < 3; ++i)
        user.Create("Model"); // one on the other: picked in the order of the scene
    user.Press('S', VK_LCONTROL);
    user.ChooseFile(kSaveTitle, "stack");
    // Each long enough for several picks, if a held button went on picking; the last ends on open ground,
    // where another pick would leave nothing picked.
    const struct {
        int holdMilliseconds;
        Vec2 release;
    } presses[] = {{600, kOnModel}, {1000, kOnModel}, {600, kOpenView}};
    for (const auto& [holdMilliseconds, release] : presses) {
        const std::vector<std::string> before = SavedNames("stack.xml");
        ASSERT_EQ(before.size(), 3u);
        user.MoveTo(kOnModel);
        user.SetKey(VK_LCONTROL, true);
        user.SetLeftButton(true);
        Pause(holdMilliseconds);
        user.MoveTo(release);
        user.SetLeftButton(false);
        user.SetKey(VK_LCONTROL, false);
        CtrlClick(user, kOnModel); // on the same spot: the next one behind
        user.Press(VK_DELETE);
        user.Press('S', VK_LCONTROL);
        EXPECT_EQ(SavedNames("stack.xml"), (std::vector{before[0], before[2]}))
            << holdMilliseconds << " ms, released at " << release.x << ", " << release.y;
        user.Create("Model");
        user.Press('S', VK_LCONTROL);
    }
}

TEST(SceneEditorClicks, EnterClicksTheFocusedButtonUntilAPressInTheViewTakesTheFocus)
{
    TEditorUser user;
    user.Create("Model");
    user.Press(VK_RETURN); // the type button has the focus: a second model
    user.Click("IDCP_DelNode");
    user.MoveTo(kOpenView);
    const TImage focused = user.Look("enter_focused");
    CtrlClick(user, kOnModel);
    user.MoveTo(kOpenView);
    const TImage unfocused = user.Look("enter_unfocused");
    EXPECT_EQ(FillOf(focused, "IDCP_DelNode"), kFocusedFill) << "the focus shows";
    EXPECT_EQ(FillOf(unfocused, "IDCP_DelNode"), kButtonFill);
    user.Press(VK_RETURN);
    user.Press('S', VK_LCONTROL);
    user.ChooseFile(kSaveTitle, "entered");
    EXPECT_EQ(SavedNames("entered.xml"), std::vector<std::string>{"Model_0"});
}

/// The billboards of the first node of a saved scene.
size_t SavedBillBoards(const std::string& file)
{
    const TXmlDocument scene = TXmlDocument::FromFile("Data\\Scenes\\" + file);
    return scene.Root("Scene")
        .Child("SceneObjects")
        .Child("Node")
        .Child("Properties")
        .Children("BillBoard")
        .size();
}

TEST(SceneEditorClicks, EnterReachesNoButtonThatIsHiddenOrBehindADialog)
{
    TEditorUser user;
    user.Create("BillBoards");
    user.Click("IDBBS_Add"); // a billboard, and the focus on Add
    const auto press = [&](int key, int modifier = 0) {
        return [&user, key, modifier] { user.Press(key, modifier); };
    };
    const struct {
        const char* what;
        std::vector<std::function<void()>> steps;
        size_t added;
    } ways[] = {
        {"the node panel hidden", {press('P', VK_LCONTROL), press(VK_RETURN), press('P', VK_LCONTROL)}, 0},
        {"keys typed at the move dialog",
         {press(VK_F11), press('1'), press(VK_RETURN), [&] { user.Click("IDNDM_Cancel"); }},
         0},
        {"the panel shown again", {press(VK_RETURN)}, 1},
    };
    user.Press('S', VK_LCONTROL);
    user.ChooseFile(kSaveTitle, "hidden_focus");
    for (const auto& [what, steps, added] : ways) {
        const size_t before = SavedBillBoards("hidden_focus.xml");
        user.Click("IDBBS_Add");
        for (const auto& step : steps)
            step();
        user.Press('S', VK_LCONTROL);
        EXPECT_EQ(SavedBillBoards("hidden_focus.xml"), before + 1 + added) << what;
    }
}

} // namespace
