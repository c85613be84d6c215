/*
 * Runs the real editor windows for the tests and offers helpers that act as a user would. The GUI
 * is started once and kept for all tests, while SetUp brings camera, scene and mode back to a
 * known state. A frame feeds mouse and keyboard to the GUI and the scene manager, reads the panels
 * and then advances the scene.
 */
#include "tests/scene/editor/editor_test.h"

#include "engine/base/text.h"
#include "engine/mesh/mesh_manager.h"

#include <algorithm>

namespace {

void StartEditorOnce()
{
    // The loaded control panel serves as the sign that the start has already been done.
    if (g_GUIManager.FindByName("IDD_ControlPanel"))
        return;
    g_GUIManager.Init();
    g_GUIManager.LoadWindows("Data\\Editor\\Scene_GUI.txt");
    g_GUIManager.SetVisibleByName("IDD_ControlPanel", true);
    g_GUIManager.SetVisibleByName("IDD_NODEED", true);
    g_SceneManager.Init();
    g_MeshManager.Quiet = true;
}

// The cursor is given in fractions of the window, so {0.5, 0.5} becomes pixel (400, 300). Input is
// handled before the panels are read, so a click takes effect within the same frame.
void RunEditorFrame(Vec2 cursor)
{
    g_GUIManager.ProcessMouse(cursor);
    g_SceneManager.OnMouse({cursor, {cursor.x * 800, cursor.y * 600}, {800, 600}, 2.25f});
    g_GUIManager.ProcessKeyboard();
    g_SceneManager.OnKeys(/*panelsShown=*/true);
    g_SceneManager.OnPanelCommand();
    g_SceneManager.ReadEditorDialogs();
    g_SceneManager.Update(0.01f);
}

} // namespace

void TEditorTest::SetUp()
{
    TSceneTest::SetUp();
    StartEditorOnce();
    PlaceCamera({-6, 6, -10}, {});
    // Has to be set before the first click, which needs frames to run.
    gui.RunFrame = RunEditorFrame;
    gui.Click("IDCP_New");
    // The mode buttons outlive a test, so Move is chosen anew.
    gui.Click("IDCP_Move");
}

TNode& TEditorTest::Create(std::string_view type)
{
    // A type's button is numbered by its position in g_NodeDescs.
    const auto place = std::ranges::find(g_NodeDescs, FindNodeDesc(type)) - g_NodeDescs.begin();
    const std::string button = Format("NDP_Button%i", int(place));
    const int before = g_SceneManager.CountNodes();
    if (const Base_Widget* widget = g_GUIManager.FindByName(button)) {
        // A button on a closed tab cannot be clicked until its tab is opened.
        if (!widget->GetParent()->IsVisible())
            gui.OpenTab(widget->GetParent()->GetName());
        gui.Click(button);
    }
    // Catches a missing button as well as a click that created nothing or left nothing selected.
    if (g_SceneManager.CountNodes() != before + 1 || !g_SceneManager.SelectedNode())
        throw std::runtime_error("no button creates " + std::string(type));
    return *g_SceneManager.SelectedNode();
}

void TEditorTest::ChooseGFX(std::string_view type)
{
    // Searched by text, as the position in the list is not fixed. If the type is absent, the
    // failure is recorded and the test continues.
    for (int item = 0; item < g_GUIManager.GetItemCountByName("IDNE_GFXSel"); ++item)
        if (g_GUIManager.GetItemTextByName("IDNE_GFXSel", item) == type)
            return gui.Choose("IDNE_GFXSel", item);
    ADD_FAILURE() << type << " is not offered";
}

TNode& TEditorTest::AddModel(std::string_view name, Vec3 position)
{
    TNode& node = Load("Model", name, At(position) + Val("sx", 1));
    Advance(0);
    return node;
}

std::vector<std::string> TEditorTest::NodeNames()
{
    std::vector<std::string> names;
    g_SceneManager.ForEachNode([&](const TNode& node) { names.push_back(node.GetName()); });
    return names;
}

// Divides by w and maps -1..1 to 0..1 with y pointing down, so the centre gives {0.5, 0.5}. Only
// meaningful for points in front of the camera.
Vec2 TEditorTest::Project(Vec3 point)
{
    const Vec4 clip = TransformHomogeneous(point, g_RenderDevice.GetViewProjection());
    return {(1 + clip.x / clip.w) / 2, (1 - clip.y / clip.w) / 2};
}

// Grows with the depth of the node, so the handle looks about equally large at any distance. A
// node must be selected.
float TEditorTest::HandleSize()
{
    const Vec3 position = g_SceneManager.SelectedNode()->Position();
    return 0.1f * (TransformHomogeneous(position, g_RenderDevice.GetViewProjection()).z + 1);
}

Vec3 TEditorTest::OnHandle(Vec3 axis)
{
    return g_SceneManager.SelectedNode()->Position() + axis * (1.05f * HandleSize());
}
