// No press reaches the graph editor's buttons from beside its window, nor from a dialog's double click.
#include "engine/base/bytes.h"
#include "engine/base/xml_reader.h"
#include "engine/formats/graph_file.h"
#include "gui/gui_manager.h"
#include "tests/e2e/graph_editor/graph_user.h"
#include "tests/support/scene/scene_test.h"

namespace {

constexpr Vec2 kMiddle = {0.5f, 0.5f};
/// The editor's screen is 800 x 600 at the top left of a larger one.
constexpr POINT kBesideTheWindow = {1000, 300};

/// Where TUser::Click presses the button, in pixels of the screen.
POINT PixelOf(std::string_view button)
{
    const TGuiRect rect = g_GUIManager.FindByName(button)->GetScreenRect();
    return {LONG((rect.x + GuiX(10)) * 800), LONG((rect.y + rect.height / 2) * 600)};
}

size_t SavedNodeCount(const std::string& file)
{
    const auto graph = ReadAnimGraph(TXmlDocument::FromFile(file));
    return graph ? graph->nodes.size() : 0;
}

HWND FindDescendant(HWND parent, const char* windowClass)
{
    for (HWND child = FindWindowExA(parent, nullptr, nullptr, nullptr); child;
         child = FindWindowExA(parent, child, nullptr, nullptr)) {
        char name[64] = {};
        GetClassNameA(child, name, sizeof name);
        if (std::string_view(name) == windowClass)
            return child;
        if (const HWND inner = FindDescendant(child, windowClass))
            return inner;
    }
    return nullptr;
}

class GraphEditorPresses : public TSceneTest {
protected:
    // However slow the programs are, two clicks on one spot are a double click.
    void SetUp() override { SetDoubleClickTime(5000); }
};

TEST_F(GraphEditorPresses, ClicksBesideTheWindowPressNothing)
{
    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    for (const char* button : {"IDCP_AddNode", "IDCP_Quit"}) {
        // The cursor stays on the button, where the pointer left the window.
        const POINT on = PixelOf(button);
        user.MoveTo({float(on.x) / 800, float(on.y) / 600});
        MovePointerTo(kBesideTheWindow.x, kBesideTheWindow.y);
        user.AwaitFrames();
        for (int click = 0; click < 3; ++click) {
            Click(PointerButton::Left, 300);
            user.AwaitFrames();
        }
        EXPECT_TRUE(Bare(kMiddle)()) << button;
        EXPECT_TRUE(user.Editor.Running()) << button;
    }
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddNode"); });
}

TEST_F(GraphEditorPresses, TheDoubleClickThatChoosesAFileInTheLoadDialogPressesNothingBelow)
{
    // The first entry of the dialog's list.
    ASSERT_TRUE(WriteFileBytes("Data/Meshes/!first.eap", *ReadFileBytes("Data/Meshes/boat.eap")));
    const size_t nodes = SavedNodeCount("Data/Meshes/boat.eap");
    ASSERT_GT(nodes, 0u);

    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    constexpr char kTitle[] = "Select AnimProject to Load";
    user.Until([&] { return user.Editor.Window("#32770", kTitle); }, [&] { user.Click("IDCP_Load"); });
    const HWND dialog = user.Editor.WaitForDialog(kTitle);
    ASSERT_TRUE(dialog);
    const HWND list = FindDescendant(dialog, "SysListView32");
    ASSERT_TRUE(list);

    // The dialog moved so that its first entry lies over Add node.
    POINT entry{24, 9};
    ClientToScreen(list, &entry);
    const POINT button = PixelOf("IDCP_AddNode");
    RECT frame;
    GetWindowRect(dialog, &frame);
    SetWindowPos(dialog, nullptr, frame.left + button.x - entry.x, frame.top + button.y - entry.y, 0, 0,
                 SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    MovePointerTo(button.x, button.y);
    Sleep(300);

    // The second press closes the dialog, and is held a moment over the editor.
    Click(PointerButton::Left, 100);
    Sleep(100);
    SetButton(PointerButton::Left, true);
    EXPECT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
    user.AwaitFrames();
    SetButton(PointerButton::Left, false);
    user.AwaitFrames();
    SaveScreenshot(CaptureScreen(), "loaded");

    user.ChooseFile("IDCP_Save", "Select AnimProject to Save", "loaded");
    EXPECT_EQ(SavedNodeCount("Data/Meshes/loaded.eap"), nodes);
}

} // namespace
