// Flying the camera: the mouse turns it and the keys move it, and neither changes the scene.
#include "engine/base/xml_reader.h"
#include "gui/gui_manager.h"
#include "tests/e2e/scene_editor/editor_user.h"
#include "tests/support/windows/pixels.h"

#include <utility>
#include <vector>

namespace {

constexpr char kDialogClass[] = "#32770";

/// New nodes stand in the middle of the screen, with the manipulator's z handle to the left.
constexpr Vec2 kMiddle{0.5f, 0.5f};
constexpr Vec2 kZHandle = kMiddle + Vec2{-0.07f, 0};
/// On a new model, clear of its handles.
constexpr Vec2 kOnModel = kMiddle + Vec2{0.02f, 0.04f};

/// Names and z of the nodes of a saved scene, in its order.
std::vector<std::pair<std::string, float>> SavedNodes(const std::string& file)
{
    std::vector<std::pair<std::string, float>> nodes;
    const TXmlDocument scene = TXmlDocument::FromFile("Data\\Scenes\\" + file);
    for (const TXmlElement node : scene.Root("Scene").Child("SceneObjects").Children("Node")) {
        const char* name = node.Child("Name").Value();
        float z = -999;
        ReadXmlFloat(node.Child("Properties"), "z", z);
        nodes.emplace_back(name ? name : "", z);
    }
    return nodes;
}

TEST(SceneEditorFlight, NoPressInFlightMovesCopiesOrPicksANode)
{
    TEditorUser user;
    user.Create("Model");
    user.Create("Model"); // where the first stands, and selected
    user.Press('S', VK_LCONTROL);
    user.ChooseFile("Select Scene to save", "flown");
    const auto before = SavedNodes("flown.xml");
    ASSERT_EQ(before.size(), 2u);

    // Shift would pull out a copy of the selected node at the handle, Ctrl pick the first model.
    for (const auto& [modifier, place] : {std::pair{VK_LSHIFT, kZHandle}, std::pair{VK_LCONTROL, kOnModel}}) {
        user.MoveTo(place);
        user.Press(VK_LMENU);
        user.SetKey(modifier, true);
        user.SetLeftButton(true);
        user.SetLeftButton(false);
        user.SetKey(modifier, false);
        user.Press(VK_LMENU);
    }
    user.Press(VK_DELETE);
    user.Press('S', VK_LCONTROL);
    EXPECT_EQ(SavedNodes("flown.xml"), std::vector{before[0]}) << "Model_1 was still the selected one";

    // Drags from where the handle was: one that the flight ends under, and one while the camera turns.
    user.SetKey(VK_LCONTROL, true);
    user.Click(kOnModel);
    user.SetKey(VK_LCONTROL, false);
    user.MoveTo(kZHandle);
    user.Press(VK_LMENU);
    user.SetLeftButton(true);
    user.Press(VK_LMENU);
    user.MoveTo(kZHandle + Vec2{-0.1f, 0});
    user.SetLeftButton(false);
    user.Press('S', VK_LCONTROL);
    EXPECT_EQ(SavedNodes("flown.xml"), std::vector{before[0]}) << "pressed in flight, dragged after it";

    user.MoveTo(kZHandle);
    user.Press(VK_LMENU);
    user.SetLeftButton(true);
    for (const float turn : {0.05f, 0.1f, 0.15f})
        user.MoveTo(kZHandle + Vec2{-turn, 0});
    user.SetLeftButton(false);
    user.Press(VK_LMENU);
    user.Look("flown_dragged");
    user.Press('S', VK_LCONTROL);
    EXPECT_EQ(SavedNodes("flown.xml"), std::vector{before[0]}) << "dragged while the camera turned";
}

TEST(SceneEditorFlight, InFlightNoKeyGivesACommandOfAPanel)
{
    TEditorUser user;
    user.Create("Model");
    const auto rectOf = [](const char* window) { return g_GUIManager.FindByName(window)->GetScreenRect(); };
    // Each as its panel would show it. W, A and S also fly, which moves the view but not the panels.
    const struct {
        const char* keys;
        int key, modifier;
        TGuiRect shows;
    } shortcuts[] = {
        {"Ctrl+W, the rotate mode", 'W', VK_LCONTROL, rectOf("IDCP_Rotate")},
        {"Ctrl+P, the node panel", 'P', VK_LCONTROL, rectOf("IDD_NODEED")},
        {"Ctrl+A, the node list", 'A', VK_LCONTROL, rectOf("IDD_NODELIST")},
        {"Ctrl+S, the save dialog", 'S', VK_LCONTROL, rectOf("IDD_ControlPanel")},
        {"Ctrl+L, the load dialog", 'L', VK_LCONTROL, rectOf("IDD_ControlPanel")},
        {"F11, the move dialog", VK_F11, 0, rectOf("IDD_NODEMOVE")},
        {"Delete, the model", VK_DELETE, 0, TGuiRect{0.44f, 0.44f, 0.12f, 0.14f}},
        {"F1, play", VK_F1, 0, rectOf("IDD_ControlPanel")},
    };
    for (const auto& [keys, key, modifier, shows] : shortcuts) {
        const TImage before = user.Look("keys_before");
        user.Press(VK_LMENU);
        user.Press(key, modifier);
        EXPECT_FALSE(user.Program.Window(kDialogClass)) << keys;
        user.Press(VK_LMENU);
        EXPECT_LT(ChangedShare(user.Look("keys_after"), before, shows), 0.2f) << keys;
        if (const HWND dialog = user.Program.Window(kDialogClass))
            PostMessageA(dialog, WM_COMMAND, IDCANCEL, 0);
    }
    // The flight's own keys still fly.
    user.FlyAwayAndCloseUnsaved();
}

} // namespace
