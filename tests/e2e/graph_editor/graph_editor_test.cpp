#include "content/bake/kit/mesh_builder.h"
#include "engine/base/xml_reader.h"
#include "engine/formats/graph_file.h"
#include "engine/system/files.h"
#include "tests/e2e/graph_editor/graph_user.h"
#include "tests/e2e/support/file_list.h"
#include "tests/support/scene/scene_test.h"

namespace {

constexpr Vec2 kMiddle = {0.5f, 0.5f}, kLeft = {0.15f, 0.25f}, kRight = {0.85f, 0.25f};
/// Still on a node, but too far from its middle for a double click.
constexpr Vec2 kAside = {0.02f, 0};
constexpr Vec2 kArrow = {0.505f, 0.25f};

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
    user.Focus("IDLnk_Command");
    user.Type("go");
    user.ClosePanel("IDLnk_Ok");
    user.ChooseFile("IDCP_Save", "Select AnimProject to Save", "made");

    // Loading drops the extra node; a file that is no graph drops nothing.
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddLogicNode"); });
    SaveScreenshot(CaptureScreen(), "graph_editor");
    user.Until([&] { return user.Editor.Window("#32770", "Warning!"); }, [&] { user.Click("IDCP_Load"); });
    user.Answer("Warning!", nullptr, IDNO);
    user.Answer("Select AnimProject to Load", "made.eap");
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

// The project dialogs list the graphs, and the folders to browse, but not the meshes and clips beside them.
TEST(GraphEditorFiles, TheProjectDialogsListTheGraphs)
{
    CreateFolders("Data\\Meshes\\Old");
    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    const std::pair<std::string_view, const char*> dialogs[] = {{"IDCP_Load", "Select AnimProject to Load"},
                                                                {"IDCP_Save", "Select AnimProject to Save"}};
    // Told only at the end, since the user's steps stop acting after a failure.
    std::vector<std::vector<std::string>> listed;
    for (const auto& [button, title] : dialogs) {
        user.Until([&] { return user.Editor.Window("#32770", title); }, [&] { user.Click(button); });
        const HWND dialog = user.Editor.WaitForDialog(title);
        ASSERT_TRUE(dialog);
        listed.push_back(ListedNames(dialog));
        PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
        ASSERT_TRUE(WaitUntil([&] { return !IsWindow(dialog); }));
        user.AwaitFrames();
    }
    user.Until([&] { return !user.Editor.Window("Brimwork"); }, [&] { user.Click("IDCP_Quit"); });
    EXPECT_EQ(user.Editor.WaitForExit(), 0u);
    for (size_t i = 0; i < listed.size(); ++i)
        EXPECT_EQ(listed[i], FoldersAndFilesOf("Data\\Meshes", ".eap")) << dialogs[i].second;
}

} // namespace
