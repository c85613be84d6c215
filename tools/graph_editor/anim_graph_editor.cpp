#include "tools/graph_editor/anim_graph_editor.h"

#include "engine/base/xml_reader.h"
#include "gui/system_dialogs.h"

#include <new>

namespace {

std::optional<TChosenFile> ChooseProjectFile(const char* title, bool save)
{
    return ChooseFile({.title = title,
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
    loadFailure_.clear();
    try {
        const TXmlDocument document = TXmlDocument::FromFile(path);
        loadFailure_ = document.MemoryFailure();
        std::optional<TAnimGraphFile> graph = ReadAnimGraph(document, "command");
        if (graph)
            workspace_.Replace(std::move(*graph));
        return graph.has_value();
    } catch (const std::bad_alloc&) {
        // The graph is built apart and takes the place of the open one only when it is whole.
        loadFailure_ = "there is not enough memory for all that it holds";
        return false;
    }
}

bool CAnimGraphEditor::SaveProject(const std::string& path)
{
    if (!WriteAnimGraph(path, workspace_.Project()))
        return false;
    workspace_.MarkSaved();
    return true;
}

bool CAnimGraphEditor::SaveAs()
{
    const auto file = ChooseProjectFile("Select AnimProject to Save", true);
    if (!file)
        return false;
    if (SaveProject(file->path))
        return true;
    ShowErrorBox("The project could not be saved as " + file->path + '.');
    return false;
}

bool CAnimGraphEditor::MayDropProject()
{
    if (!workspace_.HasUnsavedChanges())
        return true;
    const Answer answer =
        AskYesNoCancel("The graph has changes that have not been saved. Save them first?\n\n"
                       "No lets them go. Cancel goes back to the graph.");
    return answer == Answer::No || (answer == Answer::Yes && workspace_.ConfirmPanel() && SaveAs());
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
        if (MayDropProject())
            Quit();
    } else if (workspace_.WasClicked("IDCP_Load")) {
        if (!MayDropProject())
            return;
        const auto file = ChooseProjectFile("Select AnimProject to Load", false);
        if (file && !LoadProject(file->path))
            ShowErrorBox(file->path + (loadFailure_.empty() ? " is not an animation graph."
                                                            : " could not be loaded: " + loadFailure_ + "."));
    } else if (workspace_.WasClicked("IDCP_Save")) {
        SaveAs();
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
