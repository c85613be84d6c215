#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "engine/system/files.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <limits>

namespace {

constexpr char kLoadTitle[] = "Select Scene to Load", kSaveTitle[] = "Select Scene to save";

/// New nodes appear in the middle of the screen. The camera looks along +x, so the z handle points left.
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kToZHandle{-0.07f, 0};

std::string SceneWith(const std::string& nodes)
{
    return "<Scene><SceneObjects>" + nodes + "</SceneObjects></Scene>";
}

/// The elements "Node" of a saved scene, by name.
class TSavedScene {
public:
    explicit TSavedScene(const std::string& file) : document_(TXmlDocument::FromFile("Data\\Scenes\\" + file))
    {
    }

    std::vector<TXmlElement> Nodes() const
    {
        return document_.Root("Scene").Child("SceneObjects").Children("Node");
    }
    TXmlElement Node(std::string_view name) const
    {
        for (const TXmlElement node : Nodes())
            if (Text(node, "Name") == name)
                return node;
        ADD_FAILURE() << "no node " << name;
        return TXmlElement();
    }
    float Number(std::string_view node, const char* property) const
    {
        return ParseFloat(Text(Node(node).Child("Properties"), property), -999);
    }
    static std::string Text(TXmlElement parent, const char* name)
    {
        const char* value = parent.Child(name).Value();
        return value ? value : "";
    }

private:
    TXmlDocument document_;
};

/// Whether the white of the cursor is drawn just below and right of `tip`.
bool ShowsCursorAt(const TImage& picture, Vec2 tip)
{
    const int left = int(tip.x * float(picture.Width())), top = int(tip.y * float(picture.Height()));
    int white = 0;
    for (int y = top; y < std::min(top + 12, picture.Height()); ++y)
        for (int x = left; x < std::min(left + 8, picture.Width()); ++x)
            white += PixelIs(picture, x, y, 0xFFFFFF, 24);
    return white >= 6;
}

TEST(SceneEditor, ANewUserBuildsSavesAndReloadsAScene)
{
    TEditorUser user;
    user.Look("empty");

    // A model, moved to the left, and a copy pulled from it to the right.
    user.Create("Model");
    user.Drag(kMiddle + kToZHandle, kMiddle + kToZHandle + Vec2{-0.25f, 0});
    user.SetKey(VK_LSHIFT, true);
    user.Drag(Vec2{0.25f, 0.5f} + kToZHandle, Vec2{0.55f, 0.5f} + kToZHandle);
    user.SetKey(VK_LSHIFT, false);

    user.SetKey(VK_LCONTROL, true);
    user.Click(Vec2{0.27f, 0.54f});
    user.SetKey(VK_LCONTROL, false);
    user.Enter("IDNE_NAME", "Buoy");
    user.AddGFX(3);
    user.Look("models");

    user.Create("SkyBox");
    user.Enter("rollout_widget_IDD_SkyBox1", "0.5");

    user.Create("Terrain");
    user.Click("IDTR_Up");
    const TImage flat = user.Look("terrain");
    user.Drag({0.3f, 0.8f}, {0.4f, 0.8f});
    user.Click("IDTR_Up");

    // The rows: the new folder, then Buoy and the others by name.
    user.Press('A', VK_LCONTROL);
    user.Click("IDNL_NewFolder");
    user.SetKey(VK_LSHIFT, true);
    user.Drag(user.PointOfRow("IDNL_LIST", 1), user.PointOfRow("IDNL_LIST", 0));
    user.SetKey(VK_LSHIFT, false);
    user.Look("node_list");
    user.Click("IDNL_Sel");

    const auto panelIsShown = [&](const char* picture) {
        return PixelAt(user.Look(picture), 780, 10) == PixelAt(flat, 780, 10);
    };
    user.Click("IDCP_Start");
    EXPECT_FALSE(panelIsShown("playing"));
    user.Press(VK_ESCAPE);
    EXPECT_TRUE(panelIsShown("stopped"));

    user.Press('S', VK_LCONTROL);
    user.ChooseFile(kSaveTitle, "first");
    const TSavedScene saved("first.xml");
    ASSERT_EQ(saved.Nodes().size(), 4u);
    EXPECT_NEAR(saved.Number("Buoy", "z"), 2, 0.3f);
    EXPECT_NEAR(saved.Number("Model_1", "z"), -0.4f, 0.3f);
    EXPECT_EQ(saved.Number("Model_1", "x"), saved.Number("Buoy", "x"));
    EXPECT_EQ(saved.Text(saved.Node("Buoy").Child("GFX"), "Type"), "Reflection");
    EXPECT_EQ(saved.Text(saved.Node("Buoy"), "TreePath"), "folder0");
    EXPECT_EQ(saved.Number("SkyBox_2", "power"), 0.5f);
    EXPECT_TRUE(
        std::ranges::any_of(saved.Node("Terrain_3").Child("Properties").Children("LandCell"),
                            [&](TXmlElement point) { return ParseFloat(saved.Text(point, "Height")) > 0; }));

    user.Click("IDCP_New");
    user.Load("first.xml");
    user.Click("IDCP_SaveAs");
    user.ChooseFile(kSaveTitle, "second");
    EXPECT_EQ(ReadTextFile("Data\\Scenes\\second.xml"), ReadTextFile("Data\\Scenes\\first.xml"));

    user.Click("IDCP_Quit");
    EXPECT_EQ(user.Program.WaitForExit(), 0u);
    EXPECT_TRUE(FileExists("game.ini"));
}

TEST(SceneEditor, FileCommandsThatFailSaySoAndLoseNothing)
{
    const std::string one = SceneWith("<Node><Name val=\"only\"/><Type val=\"Model\"/></Node>");
    WriteTextFile("Data\\Scenes\\one.xml", one);
    WriteTextFile("Data\\Scenes\\broken.xml", "<Scene><SceneObjects>");
    WriteTextFile("Data\\Scenes\\precious.xml", "precious");
    TEditorUser user;

    user.Click("IDCP_ExportData");
    EXPECT_TRUE(ContainsText(user.Answer("Error!"), "save it first"));

    user.Press('L', VK_LCONTROL);
    user.ChooseFile(kLoadTitle, "one.xml");
    user.Load("broken.xml");
    EXPECT_TRUE(ContainsText(user.Answer("Error!"), "broken.xml"));
    {
        const TFilePtr holder(std::fopen("Data\\Scenes\\one.xml", "r"));
        user.Click("IDCP_Save");
        EXPECT_TRUE(ContainsText(user.Answer("Error!"), "one.xml"));
        EXPECT_EQ(ReadTextFile("Data\\Scenes\\one.xml"), one);
    }

    // Outside the editor's folder, where no file of that name is, but one is in the scenes' folder.
    user.Click("IDCP_SaveAs");
    user.ChooseFile(kSaveTitle, "..\\..\\..\\precious");
    EXPECT_TRUE(ContainsText(user.Answer("Warning!"), "saved only"));
    EXPECT_EQ(ReadTextFile("Data\\Scenes\\precious.xml"), "precious");
    EXPECT_FALSE(FileExists("..\\precious.xml"));

    user.Click("IDCP_Save");
    EXPECT_NE(ReadTextFile("Data\\Scenes\\one.xml"), one);
    EXPECT_EQ(TSavedScene("one.xml").Nodes().size(), 1u);
}

/// Holds the next release of the left button back from the windows, once DirectInput has seen it, until
/// `until` holds (or some seconds have passed): the release of a click can be on its way to a window for a
/// moment. A hook of the system's mouse input, on a thread of its own, whose message loop its calls need.
class THeldRelease {
public:
    explicit THeldRelease(std::function<bool()> until)
    {
        until_ = std::move(until);
        thread_ = CreateThread(nullptr, 0, &THeldRelease::Loop, nullptr, 0, &threadId_);
        EXPECT_TRUE(WaitUntil([] { return hooked_.load(); }));
    }
    THeldRelease(const THeldRelease&) = delete;
    ~THeldRelease()
    {
        PostThreadMessageA(threadId_, WM_QUIT, 0, 0);
        WaitForSingleObject(thread_, INFINITE);
        CloseHandle(thread_);
        hooked_ = false;
    }
    void HoldNext() { armed_ = true; }

private:
    static constexpr DWORD kLongestHoldMilliseconds = 10'000;

    static DWORD WINAPI Loop(void*)
    {
        const HHOOK hook = SetWindowsHookExA(WH_MOUSE_LL, &THeldRelease::Hook, GetModuleHandleA(nullptr), 0);
        MSG message;
        PeekMessageA(&message, nullptr, 0, 0, PM_NOREMOVE);
        hooked_ = hook != nullptr;
        while (GetMessageA(&message, nullptr, 0, 0) > 0)
            DispatchMessageA(&message);
        UnhookWindowsHookEx(hook);
        return 0;
    }
    static LRESULT CALLBACK Hook(int code, WPARAM message, LPARAM data)
    {
        if (code == HC_ACTION && message == WM_LBUTTONUP && armed_.exchange(false))
            for (const DWORD start = GetTickCount();
                 !until_() && GetTickCount() - start < kLongestHoldMilliseconds;)
                Sleep(20);
        return CallNextHookEx(nullptr, code, message, data);
    }

    static inline std::function<bool()> until_;
    static inline std::atomic<bool> armed_ = false, hooked_ = false;
    HANDLE thread_ = nullptr;
    DWORD threadId_ = 0;
};

TEST(SceneEditor, TheSceneStaysDrawnInEveryDisplayModeAndTheCameraFlies)
{
    TEditorUser user("FullScreen=1\r\nWidth=800\r\nHeigth=600\r\nBitCount=32\r\n");
    user.Create("Model");
    EXPECT_TRUE(user.ShowsCreatedModel("full_screen_800"));

    // The Apply click's release reaches the editor's window only once the editor has changed the mode and
    // drawn in it: the press after it must still be a press.
    RECT place{};
    double busy = 0;
    THeldRelease held([&] {
        RECT now{};
        GetWindowRect(user.Window, &now);
        if (!EqualRect(&now, &place))
            place = now, busy = user.Program.BusySeconds();
        return user.Program.BusySeconds() > busy + 0.2;
    });
    for (const auto& [button, fullScreen] :
         {std::pair{"IDO_Resolution", true}, std::pair{"IDO_Fullscreen", false}}) {
        user.Click("IDCP_Options");
        user.Click(button);
        user.Look("options");
        GetWindowRect(user.Window, &place);
        busy = std::numeric_limits<double>::infinity();
        held.HoldNext();
        user.Click("IDO_Apply");
        const TImage changed = user.Look("new_mode");
        EXPECT_EQ(changed.Width() == 1024, fullScreen) << button;
        EXPECT_TRUE(ShowsCursorAt(changed, user.Pointer())) << button << ": where the pointer stayed";
        EXPECT_TRUE(user.ShowsCreatedModel(button)) << button;
    }

    user.FlyAwayAndCloseUnsaved();
    EXPECT_TRUE(ReadTextFile("video.ini").starts_with("FullScreen=0\r\nWidth=1024"));
}

} // namespace
