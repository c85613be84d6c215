// The entry point of every application. The build decides which one it starts.
#include "shell/ss_wrapper.h"
#include "tools/graph_editor/anim_graph_editor.h"
#include "tools/scene_editor/app.h"

#include <cstdlib>
#include <ctime>

namespace {

// The values count from 0 in this order, so the number that the build passes as VEIL_BUILD_MODE
// depends on it: 2 starts the Saver branch. A number that matches no value makes WinMain return 0
// at once.
enum class BuildMode { SceneEditor, GraphEditor, Saver, SaverTova };
constexpr auto g_BuildMode = BuildMode(VEIL_BUILD_MODE);

template <class Tool>
int RunTool(HINSTANCE instance)
{
    Tool tool;
    tool.Init(instance);
    return tool.Run();
}

template <class Shell>
void RunSaver(HINSTANCE instance)
{
    Shell shell;
    shell.CreateSaverWindow(instance);
    shell.Run();
}

} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR, int)
{
    std::srand(unsigned(std::time(nullptr)));
    // Outside a template even a discarded branch is checked by the compiler, so each application's
    // class must be declared in every build.
    if constexpr (g_BuildMode == BuildMode::SceneEditor)
        return RunTool<C_App>(instance);
    if constexpr (g_BuildMode == BuildMode::GraphEditor)
        return RunTool<CAnimGraphEditor>(instance);
    if constexpr (g_BuildMode == BuildMode::Saver)
        RunSaver<CSSWrapper>(instance);
    if constexpr (g_BuildMode == BuildMode::SaverTova)
        RunSaver<CSSWrapper_TOVA>(instance);
    return 0;
}
