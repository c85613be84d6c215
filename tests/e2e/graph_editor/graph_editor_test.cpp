#include "content/bake/kit/mesh_builder.h"
#include "engine/base/xml_reader.h"
#include "engine/formats/graph_file.h"
#include "gui/gui_manager.h"
#include "tests/e2e/support/desktop.h"
#include "tests/e2e/support/program.h"
#include "tests/support/scene/scene_test.h"

#include <dlgs.h>

namespace {

constexpr Vec2 kMiddle = {0.5f, 0.5f}, kLeft = {0.15f, 0.25f}, kRight = {0.85f, 0.25f};
/// Still on a node, but too far from its middle for a double click.
constexpr Vec2 kAside = {0.02f, 0};
constexpr Vec2 kArrow = {0.505f, 0.25f};

std::function<bool()> Bare(Vec2 point)
{
    return [point] {
        return bool(PixelIs(CaptureScreen(), int(point.x * 800), int(point.y * 600), 0x2B4442, 2));
    };
}

std::function<bool()> Covered(Vec2 point)
{
    return std::not_fn(Bare(point));
}

/// Someone at the built editor, which runs at 800 x 600.
class TUser {
public:
    TUser()
    {
        // The same layout, only to know where the widgets are.
        g_GUIManager.Init();
        g_GUIManager.LoadWindows("Data\\Editor\\AnimGraph_GUI.txt");
    }

    bool AwaitEditor()
    {
        window_ = Editor.WaitForWindow("Brimwork");
        return window_ && WaitUntil(Bare(kMiddle));
    }

    /// The editor answers messages only between frames, and uses the processor only during them.
    void AwaitFrames() const
    {
        for (int frame = 0; frame < 4; ++frame) {
            const double busy = Editor.BusySeconds();
            EXPECT_TRUE(WaitUntil([&] {
                return Editor.BusySeconds() > busy + 0.025 || Editor.Window("#32770") || !IsWindow(window_);
            }));
            SendMessageA(window_, WM_NULL, 0, 0);
        }
    }

    void MoveTo(Vec2 point) const
    {
        // The editor follows only mouse-move messages, and Wine does not always send one for a jump. Both
        // steps are absolute: a late report from the X server can put the pointer back where it was last, and
        // a relative step would then start from there.
        for (const int offset : {-1, 0}) {
            MovePointerTo(int(point.x * 800) + offset, int(point.y * 600));
            AwaitFrames();
        }
    }

    void Drag(Vec2 from, Vec2 to, PointerButton button = PointerButton::Left) const
    {
        MoveTo(from);
        SetButton(button, true);
        AwaitFrames();
        if (to != from)
            MoveTo(to);
        SetButton(button, false);
        AwaitFrames();
    }

    void Click(std::string_view widget) const
    {
        const TGuiRect rect = g_GUIManager.FindByName(widget)->GetScreenRect();
        const Vec2 point = {rect.x + GuiX(10), rect.y + rect.height / 2};
        Drag(point, point);
    }

    void DoubleClick(Vec2 point) const
    {
        Drag(point, point);
        Drag(point, point);
    }

    void Type(std::string_view text) const
    {
        for (const char& character : text) {
            TypeText({&character, 1}, 1);
            AwaitFrames();
        }
    }

    /// Whether `done()` holds within some dozens of the editor's frames. Counted in frames rather than in
    /// seconds, so that a slow machine does not make an action look missed and so repeated.
    bool SeenWithinFrames(const std::function<bool()>& done) const
    {
        for (int round = 0; round < 25; ++round) {
            if (done())
                return true;
            AwaitFrames();
        }
        return done();
    }

    /// A button is read as a state once a frame, so a click can be missed: try again, as people do.
    void Until(const std::function<bool()>& done, const std::function<void()>& act) const
    {
        for (int attempt = 0; attempt < 6 && !testing::Test::HasFailure(); ++attempt) {
            act();
            if (SeenWithinFrames(done))
                return;
        }
        if (!testing::Test::HasFailure())
            SaveScreenshot(CaptureScreen(), "stuck");
        FAIL() << "the editor does not react: see stuck.png";
    }

    /// Waits for the dialog, enters a file name if there is one, and accepts.
    void Answer(const char* title, const char* fileName = nullptr) const
    {
        if (testing::Test::HasFailure())
            return;
        const HWND dialog = Editor.WaitForDialog(title);
        ASSERT_TRUE(dialog) << title;
        if (fileName) {
            const HWND box = GetDlgItem(dialog, cmb13) ? GetDlgItem(dialog, cmb13) : GetDlgItem(dialog, edt1);
            SendMessageA(box, WM_SETTEXT, 0, reinterpret_cast<LPARAM>(fileName));
        }
        PostMessageA(dialog, WM_COMMAND, IDOK, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); })) << title;
        AwaitFrames();
    }

    void ChooseFile(std::string_view button, const char* title, const char* fileName) const
    {
        Until([&] { return Editor.Window("#32770", title); }, [&] { Click(button); });
        Answer(title, fileName);
    }

    void OpenPanel(Vec2 subject) const
    {
        Until(Covered(kMiddle), [&] { DoubleClick(subject); });
    }

    void ClosePanel(std::string_view button) const
    {
        Until(Bare(kMiddle), [&] { Click(button); });
    }

    TProgram Editor{DistPath("graph-editor.exe")};

private:
    HWND window_ = nullptr;
};

/// The scene is set up only when the editor has given the screen back.
class GraphEditor : public TSceneTest {
protected:
    void SetUp() override
    {
        WriteSolidTga("Data/Meshes/block.tga", 0xFFFFFFFF);
        TMeshBuilder block;
        block.Add(Box({1, 1, 1}).BoundTo(block.AddBone("root", -1, {})), block.AddMaterial("block.tga"));
        const auto standAt = [&](float x) {
            return block.EncodeBoneClip(400, 100, [x](int, float) { return TranslationMatrix({x, 0, 0}); });
        };
        ASSERT_TRUE(WriteFileBytes("Data/Meshes/block.EMD", block.Encode()));
        ASSERT_TRUE(WriteFileBytes("Data/Meshes/left.esa", standAt(-2)));
        ASSERT_TRUE(WriteFileBytes("Data/Meshes/right.esa", standAt(2)));
        // However slow the editor's frames are, two clicks on one spot are a double click.
        SetDoubleClickTime(5000);
    }

    static void MakeGraph();
};

void GraphEditor::MakeGraph()
{
    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddNode"); });
    user.Until(Covered(kLeft + kAside), [&] { user.Drag(kMiddle, kLeft); });
    user.Until(Covered(kMiddle), [&] {
        SetKey(VK_LCONTROL, true);
        user.Type("p");
        SetKey(VK_LCONTROL, false);
    });
    user.Until(Covered(kRight - kAside), [&] { user.Drag(kMiddle + kAside, kRight + kAside); });
    user.Until(Covered(kArrow), [&] { user.Drag(kLeft, kRight, PointerButton::Right); });

    for (const auto& [node, clip] : {std::pair(kLeft, "left.esa"), std::pair(kRight, "right.esa")}) {
        user.OpenPanel(node);
        user.ChooseFile("IDAND_LoadClip", "Select animation file", clip);
        SaveScreenshot(CaptureScreen(), "node_panel");
        user.ClosePanel("IDAND_Ok");
    }
    user.OpenPanel(kArrow);
    const auto hasCaret = [] { return CountPixels(CaptureScreen(), 0x9B379B, 40) > 0; };
    user.Until(hasCaret, [&] { user.Click("IDLnk_Command"); });
    user.Type("go");
    user.ClosePanel("IDLnk_Ok");
    user.ChooseFile("IDCP_Save", "Select AnimProject to Save", "made");

    // Loading drops the extra node; a file that is no graph drops nothing.
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddLogicNode"); });
    SaveScreenshot(CaptureScreen(), "graph_editor");
    user.ChooseFile("IDCP_Load", "Select AnimProject to Load", "made.eap");
    user.ChooseFile("IDCP_Load", "Select AnimProject to Load", "left.esa");
    user.Answer("Error!");
    user.ChooseFile("IDCP_Save", "Select AnimProject to Save", "again");
    user.Until([&] { return !user.Editor.Window("Brimwork"); }, [&] { user.Click("IDCP_Quit"); });
    ASSERT_FALSE(HasFailure());
    EXPECT_EQ(user.Editor.WaitForExit(), 0u);
}

TEST_F(GraphEditor, GraphMadeSavedAndLoadedDrivesAModel)
{
    ASSERT_NO_FATAL_FAILURE(MakeGraph());
    EXPECT_EQ(ReadFileBytes("Data/Meshes/again.eap"), ReadFileBytes("Data/Meshes/made.eap"));
    const auto graph = ReadAnimGraph(TXmlDocument::FromFile("Data/Meshes/again.eap"));
    ASSERT_TRUE(graph);
    EXPECT_EQ(graph->sequences, (std::vector<TAnimSequence>{{"left.esa"}, {"right.esa"}}));

    // The fixture's own SetUp only wrote the files: the scene's device comes now, after the editor has gone.
    TSceneTest::SetUp(); // NOLINT(bugprone-parent-virtual-call)
    Load("Model", "Block",
         Val("FileName", "block.EMD") + Val("AnimGraphName", "again.eap") + Val("sx", 1) + At({0, 0, 10}));
    g_SceneManager.Start();
    const auto covered = [](int x) { return !PixelIs(DrawScene(), x, kHeight / 2, kClearColor & 0xFFFFFF); };
    Advance(1);
    EXPECT_TRUE(covered(200) && !covered(600));
    Send("Block", "Link", {"go"});
    Advance(1);
    EXPECT_TRUE(covered(600) && !covered(200));
}

} // namespace
