#include "tools/graph_editor/anim_graph_editor.h"

#include "engine/base/xml_reader.h"
#include "engine/render/render_device.h"
#include "engine/system/file_dialog.h"

namespace {

std::optional<TChosenFile> ChooseProjectFile(const char* title, bool save)
{
    g_RenderDevice.ShowGDISurface();
    return ShowFileDialog({.title = title,
                           .startFolder = "\\Data\\Meshes\\",
                           .filters = {{"Scene file (*.eap)"}},
                           .initialName = "*.eap",
                           .defaultExtension = "eap",
                           .save = save});
}

} // namespace

CAnimGraphEditor::CAnimGraphEditor() : TEditorApp("Data\\Editor\\AnimGraph_GUI.txt", DefaultPerspective()) {}

bool CAnimGraphEditor::LoadProject(const std::string& path)
{
    std::optional<TAnimGraphFile> graph = ReadAnimGraph(TXmlDocument::FromFile(path), "command");
    if (graph)
        workspace_.Replace(std::move(*graph));
    return graph.has_value();
}

bool CAnimGraphEditor::SaveProject(const std::string& path) const
{
    return WriteAnimGraph(path, workspace_.Project());
}

void CAnimGraphEditor::OnInput()
{
    workspace_.OnMouse(Cursor());
}

void CAnimGraphEditor::OnUpdate()
{
    workspace_.OnKeys();
    Flight.Steer();
}

void CAnimGraphEditor::OnGUIEvents()
{
    if (workspace_.WasClicked("IDCP_Quit")) {
        Quit();
    } else if (workspace_.WasClicked("IDCP_Load")) {
        const auto file = ChooseProjectFile("Select AnimProject to Load", false);
        if (file && !LoadProject(file->path))
            ShowGraphError(file->path + " is not an animation graph.");
    } else if (workspace_.WasClicked("IDCP_Save")) {
        const auto file = ChooseProjectFile("Select AnimProject to Save", true);
        if (file && !SaveProject(file->path))
            ShowGraphError("The project could not be saved as " + file->path + '.');
    } else {
        workspace_.OnGUIEvents();
    }
}

void CAnimGraphEditor::Render()
{
    BeginFrame();
    SetModulatingStages();
    workspace_.Draw(Cursor());
    DrawGUI();
    EndFrame();
}
