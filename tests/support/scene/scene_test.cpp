/*
 * Gives each test an empty scene with fixed input, camera and random seed, and stands in for the
 * editor around one open item. Nodes can be built from short property texts, advanced by a chosen
 * time, drawn, or saved and loaded again. The open item and its owner are kept in file-wide
 * variables that Open sets and ClosePanel resets. OpenPanel must come before PanelFrame, which
 * does nothing without an open node.
 */
#include "tests/support/scene/scene_test.h"

#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/system/input.h"
#include "gui/gui_manager.h"
#include "scene/gizmo.h"
#include "scene/value_container.h"

namespace {

// Used only while g_OpenNode is set; ClosePanel clears the node and leaves this pointer as it was.
TSceneItem* g_OpenItem = nullptr;
/// The owner of g_OpenItem, or the item itself.
TNodeRef<TNode> g_OpenNode;

// Null for a sub node, whose panel has no value container here. Needs an open node.
TValueContainer* OpenValues()
{
    return g_OpenItem == g_OpenNode.Get() ? g_OpenNode->GetDesc()->GetValueContainer() : nullptr;
}

void ClosePanel()
{
    g_GUIManager.CloseDialogs();
    if (g_OpenNode) {
        g_OpenItem->SetSelected(false);
        g_OpenItem->ShowEditorDialog(false);
        g_OpenItem->SetGizmo(nullptr);
    }
    g_OpenNode = nullptr;
}

void StartGuiOnce()
{
    // The window's presence marks the work as done, so the panels are loaded once and shared by
    // later tests.
    if (g_GUIManager.FindByName("IDD_NODEED"))
        return;
    g_GUIManager.Init();
    g_GUIManager.AddWindow("IDD_NODEED", GuiPixels(724, 0, 300, 768));
    TSceneManager::LoadPanels();
}

void Open(TSceneItem& item, TNode& node)
{
    StartGuiOnce();
    // Must run before the two variables change, because it deselects the item that they still
    // name.
    ClosePanel();
    g_OpenItem = &item;
    g_OpenNode = &node;
    TSceneTest::Gizmo() = {};
    item.ShowEditorDialog(true);
    item.SetSelected(true);
    item.SetGizmo(&TSceneTest::Gizmo());
    // The gizmo is attached first, so that the item has one to push its state to.
    item.PushGizmo();
    if (const TValueContainer* values = OpenValues())
        values->UpdateGui(node);
}

void RenderScene()
{
    g_RenderDevice.SetViewMatrix(CameraViewMatrix());
    g_SceneManager.Render(true);
}

} // namespace

void TSceneTest::SetUp()
{
    TDeviceTest::SetUp();
    static bool initialised = false;
    // exchange returns the old value, so the manager is initialised by the first test only.
    if (!std::exchange(initialised, true))
        g_SceneManager.Init();
    g_SceneManager.ShowMarkers = true;
    g_Input.SetSnapshot({});
    // Replaces a command left by an earlier test with an empty one.
    g_GUIManager.PostCommand("", GuiEvent::None);
    PlaceCamera({}, {0, 0, 1});
    // A fixed seed makes std::rand give the same sequence in each test.
    std::srand(1);
}

void TSceneTest::TearDown()
{
    g_SceneManager.Stop();
    // Comes before Clear, as it still calls the open item, which belongs to the scene.
    ClosePanel();
    g_SceneManager.Clear();
}

TNode& TSceneTest::AddNode(std::string_view type, std::string_view name, const std::string& properties)
{
    TNodePtr node = CreateNode(type);
    if (!node)
        throw std::runtime_error("no node type " + std::string(type));
    node->SetName(name);
    if (!properties.empty()) {
        const auto document = TXmlDocument::FromText("<Properties>" + properties + "</Properties>");
        EXPECT_TRUE(document.Root("Properties")) << properties;
        TSceneManager::ReadProperties(document.Root("Properties"), *node);
    }
    // The scene manager takes ownership; the returned reference lasts as long as the node stays in
    // the scene.
    return g_SceneManager.AddNode(std::move(node));
}

TNode_GFX& TSceneTest::AddSubNode(TNode& owner, std::string_view type, const std::string& properties)
{
    TNode_GFX* gfx = CreateGFX(type, owner);
    if (!gfx)
        throw std::runtime_error("the node cannot carry " + std::string(type));
    if (!properties.empty())
        gfx->LoadXML(
            TXmlDocument::FromText("<Properties>" + properties + "</Properties>").Root("Properties"));
    return *gfx;
}

std::string TSceneTest::Val(const char* name, double value)
{
    // Nine significant digits are enough to bring a float back exactly.
    return Val(name, Format("%.9g", value));
}

std::string TSceneTest::Val(const char* name, std::string_view value)
{
    return Format("<%s val=\"%s\"/>", name, std::string(value).c_str());
}

std::string TSceneTest::At(Vec3 position)
{
    return Val("x", position.x) + Val("y", position.y) + Val("z", position.z);
}

void TSceneTest::PlaceCamera(Vec3 eye, Vec3 target)
{
    SetCameraPose({eye, THeading::Along(target - eye)});
    g_RenderDevice.SetViewMatrix(CameraViewMatrix());
}

void TSceneTest::Advance(float seconds, float step)
{
    // Rounds up, then splits the time evenly: 1 second at 0.3 becomes 4 steps of 0.25. The 0.001
    // keeps a quotient such as 10.0001 at 10 steps, and zero seconds still make one update.
    const int steps = std::max(1, int(std::ceil(seconds / step - 0.001f)));
    for (int i = 0; i < steps; ++i)
        g_SceneManager.Update(seconds / float(steps));
}

void TSceneTest::Send(std::string_view target, std::string_view verb, std::vector<std::string> params)
{
    DeliverCommand(target, verb, params);
}

TImage TSceneTest::DrawScene(D3DCOLOR clear)
{
    return DrawFrame(RenderScene, clear);
}

std::string TSceneTest::SavedText()
{
    EXPECT_TRUE(g_SceneManager.SaveScene("saved.xml"));
    return std::string(AsText(ReadFileBytes("saved.xml").value_or(Bytes())));
}

// Compares the text saved before and after loading, so a property that is lost or altered on the
// way shows up. The panel is closed first because its node is about to be replaced.
void TSceneTest::SaveAndLoadAgain()
{
    ClosePanel();
    const std::string before = SavedText();
    EXPECT_TRUE(g_SceneManager.ReplaceScene("saved.xml"));
    EXPECT_EQ(SavedText(), before);
}

void TSceneTest::OpenPanel(TNode& node)
{
    Open(node, node);
}

void TSceneTest::OpenPanel(TNode_GFX& gfx)
{
    Open(gfx, *gfx.Owner);
}

void TSceneTest::PanelFrame(Vec2 cursor)
{
    if (!g_OpenNode)
        return;
    // Gizmo changes are taken in before mouse, keys and panel are handled; OnEditorChange comes
    // last, when the panel's values have been read into the node.
    g_OpenItem->PullGizmo();
    // As the editor gives a press in the view to the selected item.
    g_Input.ClaimPress(TInput::kLeftButton, g_OpenItem);
    g_OpenItem->OnEditorMouse({.cursor = cursor,
                               .pixels = {cursor.x * kWidth, cursor.y * kHeight},
                               .screenSize = {kWidth, kHeight},
                               .factor = 2.25f,
                               .press = g_Input.PressOf(TInput::kLeftButton, g_OpenItem)});
    g_OpenItem->OnEditorKeys();
    g_OpenItem->HandleEditorPanel();
    if (const TValueContainer* values = OpenValues())
        values->ReadGui(*g_OpenNode.Get());
    g_OpenItem->OnEditorChange();
}

TImage TSceneTest::DrawPanel()
{
    return DrawFrame(
        [] {
            RenderScene();
            // Wipes the scene's depths, so that they cannot hide the widgets drawn over it.
            g_RenderDevice.Clear(D3DCLEAR_ZBUFFER);
            g_GUIManager.Render();
        },
        0xFF8090A0);
}

TGizmo& TSceneTest::Gizmo()
{
    static TGizmo gizmo;
    return gizmo;
}
