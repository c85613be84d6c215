// A close of the window that arrives while a dialog or a message box of the editor is up.
#include "engine/system/files.h"
#include "tests/e2e/graph_editor/graph_user.h"

namespace {

constexpr Vec2 kMiddle = {0.5f, 0.5f};
constexpr char kQuestion[] = "Warning!";

TEST(GraphEditorClose, WaitsForTheBoxThatIsUpThenAsks)
{
    // Not a graph, so that loading it further down brings up the "Error!" box that the second
    // close arrives under.
    ASSERT_TRUE(WriteFileBytes("Data/Meshes/plain.eap", AsBytes("no graph")));
    TUser user;
    ASSERT_TRUE(user.AwaitEditor());
    // The node is an unsaved change, which gives the close something to ask about.
    user.Until(Covered(kMiddle), [&] { user.Click("IDCP_AddNode"); });
    const HWND window = user.Editor.Window("Brimwork");
    const auto closeWithin = [&](const char* box, int button) {
        PostMessageA(window, WM_CLOSE, 0, 0);
        // Passes only if the whole wait runs out with no question while the box is still up.
        EXPECT_FALSE(WaitUntil([&] { return user.Editor.Window("#32770", kQuestion); }, 3))
            << "asked inside " << box;
        user.Answer(box, nullptr, button);
        EXPECT_TRUE(user.Editor.WaitForDialog(kQuestion)) << "the close after " << box << " was lost";
    };

    user.Until([&] { return user.Editor.Window("#32770"); }, [&] { user.Click("IDCP_Save"); });
    closeWithin("Select AnimProject to Save", IDCANCEL);
    // Cancel keeps the editor and its unsaved node, so the second round has something to ask about
    // too.
    user.Answer(kQuestion, nullptr, IDCANCEL);

    user.Until([&] { return user.Editor.Window("#32770"); }, [&] { user.Click("IDCP_Load"); });
    user.Answer(kQuestion, nullptr, IDNO);
    user.Answer("Select AnimProject to Load", "plain.eap");
    ASSERT_TRUE(user.Editor.WaitForDialog("Error!"));
    closeWithin("Error!", IDOK);
    user.Answer(kQuestion, nullptr, IDNO);
    EXPECT_EQ(user.Editor.WaitForExit(), 0u);
}

} // namespace
