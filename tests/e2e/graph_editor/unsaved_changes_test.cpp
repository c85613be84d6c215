// What the editor does with changes that have not been saved when the graph is about to go.
#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "engine/formats/graph_file.h"
#include "gui/gui_manager.h"
#include "tests/e2e/graph_editor/graph_user.h"
#include "tests/e2e/support/sparse_file.h"
#include "tests/support/windows/pixels.h"

namespace {

constexpr Vec2 kMiddle = {0.5f, 0.5f}, kLeft = {0.15f, 0.25f};
constexpr char kQuestion[] = "Warning!";

std::optional<TAnimGraphFile> Saved(const char* file)
{
    return ReadAnimGraph(TXmlDocument::FromFile(std::string("Data/Meshes/") + file));
}

/// Clicks the button until the editor asks, and answers.
void ClickAndAnswer(const TUser& user, std::string_view button, int answer)
{
    user.Until([&] { return user.Editor.Window("#32770", kQuestion); }, [&] { user.Click(button); });
    user.Answer(kQuestion, nullptr, answer);
}

TEST(GraphEditorUnsaved, LoadAndQuitAskToSaveDiscardOrGoBack)
{
    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddNode"); });

    ClickAndAnswer(user, "IDCP_Quit", IDCANCEL);
    ASSERT_TRUE(user.Editor.Window("Brimwork")) << "going back keeps the editor";

    // Saved first, under a name chosen then; the load goes on.
    ClickAndAnswer(user, "IDCP_Load", IDYES);
    user.Answer("Select AnimProject to Save", "kept");
    user.Answer("Select AnimProject to Load", "kept.eap");
    const auto kept = Saved("kept.eap");
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->nodes.size(), 1u);

    // A moved node is a change; let go, it leaves the file as it was.
    user.Until(Covered(kLeft), [&] { user.Drag(kMiddle, kLeft); });
    ClickAndAnswer(user, "IDCP_Load", IDNO);
    user.Answer("Select AnimProject to Load", "kept.eap");
    EXPECT_TRUE(user.SeenWithinFrames(Bare(kLeft))) << "the loaded graph has the node in the middle";
    EXPECT_EQ(Saved("kept.eap"), kept);

    // Nothing changed since the load: no question.
    user.Until([&] { return !user.Editor.Window("Brimwork"); }, [&] { user.Click("IDCP_Quit"); });
    EXPECT_EQ(user.Editor.WaitForExit(), 0u);
}

// A file that a 32-bit editor cannot hold: the load says why, and the unsaved node is still there to ask
// about.
TEST(GraphEditorUnsaved, AFileBeyondMemoryIsRefusedWithItsCauseAndTheGraphStays)
{
    if constexpr (sizeof(void*) == 8)
        GTEST_SKIP() << "A 64-bit editor has the memory.";
    constexpr char kHuge[] = "Data\\Meshes\\huge.eap";
    ASSERT_TRUE(WriteSparseFile(kHuge, 3ULL << 30));

    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddNode"); });
    ClickAndAnswer(user, "IDCP_Load", IDNO);
    user.Answer("Select AnimProject to Load", "huge.eap");
    const HWND box = user.Editor.WaitForDialog("Error!");
    DeleteFileA(kHuge);
    ASSERT_TRUE(box) << "the editor ended";
    const std::string said = WindowText(GetDlgItem(box, 0xFFFF));
    EXPECT_TRUE(ContainsText(said, "not enough memory for its 3072 MB")) << said;
    user.Answer("Error!");
    EXPECT_TRUE(user.SeenWithinFrames(Covered(kMiddle))) << "the node is gone";

    ClickAndAnswer(user, "IDCP_Quit", IDNO);
    EXPECT_EQ(user.Editor.WaitForExit(), 0u);
}

TEST(GraphEditorUnsaved, ClosingTheWindowAsksToo)
{
    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddNode"); });
    const HWND window = user.Editor.Window("Brimwork");
    PostMessageA(window, WM_CLOSE, 0, 0);
    user.Answer(kQuestion, nullptr, IDCANCEL);
    ASSERT_TRUE(user.Editor.Window("Brimwork"));

    PostMessageA(window, WM_CLOSE, 0, 0);
    user.Answer(kQuestion, nullptr, IDNO);
    EXPECT_EQ(user.Editor.WaitForExit(), 0u);
}

TEST(GraphEditorUnsaved, ANameTypedInAnOpenPanelIsAChangeToAskAbout)
{
    SetDoubleClickTime(5000); // however slow the frames, two clicks on one spot are a double click
    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddNode"); });
    user.Until(Covered(kLeft), [&] { user.Drag(kMiddle, kLeft); });
    user.ChooseFile("IDCP_Save", "Select AnimProject to Save", "untyped");
    user.OpenPanel(kLeft);
    user.Focus("IDAND_Name");
    user.Type("x");

    const HWND window = user.Editor.Window("Brimwork");
    PostMessageA(window, WM_CLOSE, 0, 0);
    user.Answer(kQuestion, nullptr, IDCANCEL);
    ASSERT_TRUE(user.Editor.Window("Brimwork"));
    SaveScreenshot(CaptureScreen(), "typed_name_kept");
    const TGuiRect ok = g_GUIManager.FindByName("IDAND_Ok")->GetScreenRect();
    EXPECT_TRUE(Covered({ok.x + ok.width / 2, ok.y + ok.height / 2})()) << "the panel is still open";

    // Yes stores what the panel shows, as its OK would, and saves that.
    PostMessageA(window, WM_CLOSE, 0, 0);
    user.Answer(kQuestion, nullptr, IDYES);
    user.Answer("Select AnimProject to Save", "typed");
    EXPECT_EQ(user.Editor.WaitForExit(), 0u);
    const auto typed = Saved("typed.eap");
    ASSERT_TRUE(typed);
    ASSERT_EQ(typed->nodes.size(), 1u);
    EXPECT_EQ(typed->nodes[0].name, "Node0x");
}

// Save, while a panel shows a name typed and not yet taken: what is saved is what the user sees.
TEST(GraphEditorUnsaved, SavingWhileAPanelIsOpenStoresWhatItShowsFirst)
{
    SetDoubleClickTime(5000);
    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddNode"); });
    user.Until(Covered(kLeft), [&] { user.Drag(kMiddle, kLeft); });
    user.OpenPanel(kLeft);
    user.Focus("IDAND_Name");
    user.Type("y");
    user.ChooseFile("IDCP_Save", "Select AnimProject to Save", "shown");
    const auto shown = Saved("shown.eap");
    ASSERT_TRUE(shown);
    ASSERT_EQ(shown->nodes.size(), 1u);
    EXPECT_EQ(shown->nodes[0].name, "Node0y");
    EXPECT_TRUE(user.SeenWithinFrames(Bare(kMiddle))) << "the panel closed, as its OK closes it";

    // A name that the panel cannot store keeps it open, with nothing saved.
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddNode"); });
    user.Until(Covered(kLeft + Vec2{0, 0.2f}), [&] { user.Drag(kMiddle, kLeft + Vec2{0, 0.2f}); });
    user.OpenPanel(kLeft + Vec2{0, 0.2f});
    user.Focus("IDAND_Name");
    user.Type("\b0y"); // "Node1" becomes the first node's name
    user.Until([&] { return user.Editor.Window("#32770", "Error!"); }, [&] { user.Click("IDCP_Save"); });
    user.Answer("Error!");
    EXPECT_FALSE(user.Editor.Window("#32770", "Select AnimProject to Save"));
    EXPECT_TRUE(user.SeenWithinFrames(Covered(kMiddle))) << "the panel stays open";
    EXPECT_EQ(Saved("shown.eap"), shown);
}

} // namespace
