// No press reaches the graph editor's buttons from beside its window, nor from a dialog's double click.
#include "engine/base/bytes.h"
#include "engine/base/xml_reader.h"
#include "engine/formats/graph_file.h"
#include "gui/gui_manager.h"
#include "tests/e2e/graph_editor/graph_user.h"
#include "tests/support/scene/scene_test.h"
#include "tests/support/windows/pixels.h"

#include <algorithm>
#include <optional>

namespace {

constexpr Vec2 kMiddle = {0.5f, 0.5f};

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

/// The graph editor in a window of its own on the larger screen, for as long as this lives.
class TWindowedEditor {
public:
    TWindowedEditor() : before_(ReadFileBytes("video.ini"))
    {
        // The same layout, only to know where the widgets are.
        g_GUIManager.Init();
        g_GUIManager.LoadWindows("Data\\Editor\\AnimGraph_GUI.txt");
        EXPECT_TRUE(WriteFileBytes("video.ini", AsBytes("FullScreen=0\r\n")));
        // A full-screen editor of an earlier test can leave the screen in its mode, too small for bare screen
        // beside a window: the screen's own mode again.
        ChangeDisplaySettingsA(nullptr, 0);
        editor_.emplace(DistPath("graph-editor.exe"));
        window_ = editor_->WaitForWindow("Brimwork");
    }
    ~TWindowedEditor()
    {
        editor_.reset();
        before_ ? (void)WriteFileBytes("video.ini", *before_) : (void)DeleteFileA("video.ini");
    }

    bool Started() const
    {
        return window_ && WaitUntil([&] { return Shows(kMiddle, kBackground); });
    }
    void AwaitFrames() const
    {
        for (int frame = 0; frame < 4; ++frame) {
            const double busy = editor_->BusySeconds();
            EXPECT_TRUE(
                WaitUntil([&] { return editor_->BusySeconds() > busy + 0.025 || !IsWindow(window_); }));
            SendAndWait(window_, WM_NULL);
        }
    }
    /// The pixel of the screen at that point of the client area.
    POINT OnScreen(POINT client) const
    {
        ClientToScreen(window_, &client);
        return client;
    }
    void MoveTo(POINT screen) const
    {
        for (const int offset : {-1, 0}) {
            MovePointerTo(screen.x + offset, screen.y);
            AwaitFrames();
        }
    }
    void ClickAt(POINT screen, int times) const
    {
        MoveTo(screen);
        EXPECT_TRUE(PlacePointerAt(screen));
        AwaitFrames();
        for (int click = 0; click < times; ++click) {
            Click(PointerButton::Left, 300);
            AwaitFrames();
        }
    }
    bool Shows(Vec2 point, uint32_t colour) const
    {
        const TImage client = CaptureClient(window_);
        if (client.Width() < 2 || client.Height() < 2)
            return false;
        return PixelIs(client, int(point.x * float(client.Width())), int(point.y * float(client.Height())),
                       colour, 2);
    }
    bool Running() const { return editor_->Running(); }
    HWND Window() const { return window_; }

    static constexpr uint32_t kBackground = 0x2B4442;

private:
    std::optional<Bytes> before_;
    std::optional<TProgram> editor_;
    HWND window_ = nullptr;
};

TEST_F(GraphEditorPresses, ClicksBesideTheWindowOrOnItsCaptionPressNothing)
{
    TWindowedEditor editor;
    ASSERT_TRUE(editor.Started());
    RECT frame;
    GetWindowRect(editor.Window(), &frame);
    // On the bare screen, on the side where it has the most room: an earlier test may have left it small.
    const int screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const int roomLeft = frame.left, roomRight = screenWidth - frame.right;
    ASSERT_GT(std::max(roomLeft, roomRight), 20) << "no bare screen beside the window";
    const POINT beside{roomRight >= roomLeft ? (frame.right + screenWidth) / 2 : frame.left / 2,
                       (frame.top + frame.bottom) / 2};
    POINT caption{frame.left + (frame.right - frame.left) / 3, frame.top + 4};
    POINT origin{0, 0};
    ClientToScreen(editor.Window(), &origin);
    caption.y = (frame.top + origin.y) / 2;

    // The cursor stays on the button, where the pointer left the client area.
    for (const POINT elsewhere : {beside, caption}) {
        editor.MoveTo(editor.OnScreen(PixelOf("IDCP_AddNode")));
        editor.ClickAt(elsewhere, 3);
        EXPECT_TRUE(editor.Shows(kMiddle, TWindowedEditor::kBackground)) << "a node was added";
        EXPECT_TRUE(editor.Running());
    }
    editor.ClickAt(editor.OnScreen(PixelOf("IDCP_AddNode")), 1);
    EXPECT_FALSE(editor.Shows(kMiddle, TWindowedEditor::kBackground)) << "Add node adds no node";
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
    ASSERT_TRUE(WaitUntil([&] { return WindowFromPoint(button) == list; }));
    ASSERT_TRUE(PlacePointerAt(button));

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
