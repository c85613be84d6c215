// What it costs the scene editor to poll a node's panel by name in every frame.
#include "benchmarks/device.h"
#include "benchmarks/report.h"
#include "engine/mesh/mesh_manager.h"
#include "gui/gui_manager.h"
#include "scene/node_desc.h"
#include "scene/scene_manager.h"
#include "tools/scene_editor/app.h"

namespace {

constexpr int kFrames = 10;

int CountWidgets(const Base_Widget& subtree)
{
    int count = 1;
    for (int i = 0; i < subtree.CountChildren(); ++i)
        count += CountWidgets(*subtree.GetChild(i));
    return count;
}

/// The real editor, which measures in place of its first frame and ends.
class TMeasuredEditor : public C_App {
    void Frame() override;
    double FrameSeconds();
};

/// The look-ups together with all that the panels do with them, so this errs on the high side.
double PollingSeconds()
{
    const auto polls = [] {
        for (int frame = 0; frame < kFrames; ++frame) {
            g_SceneManager.OnKeys(/*panelsShown=*/true);
            g_SceneManager.OnPanelCommand();
            g_SceneManager.ReadEditorDialogs();
        }
    };
    return TypicalSecondsOf(15, polls) / kFrames;
}

double TMeasuredEditor::FrameSeconds()
{
    const auto frames = [this] {
        for (int frame = 0; frame < kFrames; ++frame)
            C_App::Frame();
        WaitForDevice();
    };
    return TypicalSecondsOf(3, frames) / kFrames;
}

void TMeasuredEditor::Frame()
{
    double worst = 0;
    std::string detail;
    const auto measure = [&](TNode& node, TNode_GFX* gfx, std::string_view panel) {
        g_SceneManager.SelectNode(&node, gfx);
        const double frame = FrameSeconds(), polling = PollingSeconds();
        if (polling / frame > worst) {
            worst = polling / frame;
            detail = Format("%.1f us, %.2f ms, %i widgets: ", polling * 1e6, frame * 1000,
                            CountWidgets(g_GUIManager))
                         .append(panel);
        }
    };

    // Each node is alone in the scene, where a frame is cheapest.
    g_MeshManager.Quiet = true;
    std::vector<const TNode_GFX_Desc*> subNodesLeft(std::begin(g_GFXDescs), std::end(g_GFXDescs));
    for (const TNode_Desc* type : g_NodeDescs) {
        TNode& node = g_SceneManager.AddNode(type->Create());
        measure(node, nullptr, type->GetTypeName());
        std::erase_if(subNodesLeft, [&](const TNode_GFX_Desc* gfx) {
            const bool allowed = gfx->AllowsParent(type->GetTypeName());
            if (allowed)
                measure(node, CreateGFX(gfx->GetName(), node), gfx->GetName());
            return allowed;
        });
        g_SceneManager.Clear();
    }

    TReport report;
    report.AtMost("Look-ups of the heaviest panel, % of an editor frame", 100 * worst, 10, detail);
    Quit(report.ExitCode());
}

} // namespace

int main()
{
    TMeasuredEditor editor;
    editor.Init(GetModuleHandleA(nullptr));
    return editor.Run();
}
