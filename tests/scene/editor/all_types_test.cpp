// What must hold for every node type, sub-node type and layout file.
#include "tests/scene/editor/editor_test.h"
#include "tests/support/heap/heap_counter.h"
#include "tests/support/paths.h"

#include <set>

namespace {

using Names = std::vector<std::string>;

/// The collectors of the node editor window that are on show.
Names OpenPanels()
{
    Names panels;
    const Base_Widget& window = *g_GUIManager.FindByName("IDD_NODEED");
    // Being visible is not enough: a collector folded to almost no height does not count as on
    // show.
    for (int i = 0; i < window.CountChildren(); ++i)
        if (const Base_Widget& child = *window.GetChild(i); child.IsVisible() && child.GetHeight() > 0.5f)
            panels.push_back(child.GetName());
    return panels;
}

// Combines the panel check with the editor fixture, so it can run after each node or sub-node that
// gets selected.
class EditorAllTypes : public TEditorTest {
protected:
    // Expects exactly one open collector, which must not be the help shown when nothing is
    // selected, and no untidy widget in the window.
    void ExpectTidyPanel(const std::string& picture)
    {
        SaveScreenshot(DrawPanel(), "panel_" + picture);
        const Names panels = OpenPanels();
        EXPECT_EQ(panels.size(), 1u);
        EXPECT_NE(panels, Names{"IDNE_Help"});
        EXPECT_EQ(UntidyWidgets("IDD_NODEED"), Names{});

        // Counted only after the checks above, which allocate memory themselves. Polling the panel
        // without input must then leave the count unchanged.
        const size_t allocations = HeapAllocationCount();
        g_SceneManager.OnPanelCommand();
        g_SceneManager.ReadEditorDialogs();
        EXPECT_EQ(HeapAllocationCount(), allocations) << "while the panel is only polled";
    }
};

TEST_F(EditorAllTypes, EachIsCreatedGivenItsSubNodesPlayedAndDeleted)
{
    // Each round takes one type through its whole life and leaves an empty scene for the next.
    for (const TNode_Desc* type : g_NodeDescs) {
        const std::string typeName(type->GetTypeName());
        SCOPED_TRACE(typeName);
        PlaceCamera({-6, 6, -10}, {});
        const TNode& node = Create(typeName);
        ExpectTidyPanel(typeName);

        for (const TNode_GFX_Desc* gfx : g_GFXDescs) {
            // Sub-node types that do not accept this parent are passed over.
            if (!gfx->AllowsParent(typeName))
                continue;
            SCOPED_TRACE(gfx->GetName());
            ChooseGFX(gfx->GetName());
            // A chosen sub-node is appended at the end and selected, which is why the panel
            // checked next is its own.
            ASSERT_TRUE(!node.GFX.empty() && node.GFX.back()->GetDesc() == gfx && node.GFX.back()->Selected);
            ExpectTidyPanel("GFX_" + std::string(gfx->GetName()));
        }

        gui.Click("IDCP_CopyNode");
        // A type that cannot be copied leaves the single node in place.
        EXPECT_EQ(NodeNames().size(), type->CanCopy() ? 2u : 1u);
        gui.Click("IDCP_Start");
        ASSERT_TRUE(IsScenePlaying());
        Advance(0.5f);
        DrawScene();
        gui.Press(DIK_ESCAPE);

        gui.Click("IDCP_DelNode");
        // Deletes the copy if there is one, since copying selects it, and otherwise the original.
        // Either way nothing stays selected and the help returns.
        EXPECT_EQ(NodeNames().size(), type->CanCopy() ? 1u : 0u);
        EXPECT_EQ(OpenPanels(), Names{"IDNE_Help"});
        DrawScene();
        g_SceneManager.Clear(); // New would first ask about the copy that is left
    }
}

TEST_F(EditorAllTypes, TheTabsFollowTheCategories)
{
    Names tabs;
    const Base_Widget& control = *g_GUIManager.FindByName("IDCP_TypePanel");
    for (int i = 0; i < control.CountChildren(); ++i) {
        // Each tab is opened before the check, so its own buttons are on show when the window is
        // examined.
        gui.OpenTab(control.GetChild(i)->GetName());
        tabs.push_back(control.GetChild(i)->GetText());
        EXPECT_EQ(UntidyWidgets("IDD_ControlPanel"), Names{});
    }
    EXPECT_EQ(tabs, (Names{"Geometry", "Screen Saver", "Lighting", "Enviroment", "Particals", "Track",
                           "Cameras", "Logic", "Sound", "PostProcess"}));
}

TEST_F(EditorAllTypes, TheEditorsOwnWindowsAreTidy)
{
    EXPECT_EQ(UntidyWidgets("IDD_NODEED"), Names{});
    for (const char* window :
         {"IDD_NODEMOVE", "IDD_NODEROTATE", "IDD_NODESCALE", "IDD_NODELIST", "IDD_Options"}) {
        // The windows are shared by all editor tests, so each one is hidden again after its check.
        g_GUIManager.SetVisibleByName(window, true);
        EXPECT_EQ(UntidyWidgets(window), Names{});
        g_GUIManager.SetVisibleByName(window, false);
    }
}

TEST_F(EditorAllTypes, EveryControlThatTheCodeNamesExistsOnce)
{
    // A multiset keeps duplicates, so a name used by two widgets is counted as 2 and fails.
    std::multiset<std::string> widgets;
    CollectWidgetNames(g_GUIManager, widgets);
    for (const std::string& name : widgets)
        EXPECT_EQ(widgets.count(name), 1u) << name;

    std::set<std::string> used;
    CollectControlNames(SourcePath("scene"), used);
    CollectControlNames(SourcePath("tools/scene_editor"), used);
    // Without this, an empty set would pass the loop below unnoticed.
    ASSERT_GT(used.size(), 100u) << "the sources were not found";
    for (const std::string& name : used) {
        // Some names are stems, to which the code adds an ending.
        const auto next = widgets.lower_bound(name);
        EXPECT_TRUE(next != widgets.end() && next->starts_with(name)) << name;
    }
}

} // namespace
