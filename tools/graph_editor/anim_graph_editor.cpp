/*
 * Runs the animation-graph editor: it passes input, events and drawing to workspace_, and handles
 * the file buttons itself. Loading builds a graph from XML and puts it in the workspace; saving
 * writes the workspace's project out. Quitting and loading both go through MayDropProject first,
 * so unsaved changes are not dropped without a question.
 */
#include "tools/graph_editor/anim_graph_editor.h"

#include "engine/base/bytes.h"
#include "engine/base/text.h"
#include "engine/base/xml_reader.h"
#include "gui/gui_manager.h"
#include "gui/system_dialogs.h"

#include <new>

namespace {

constexpr const char* kFileButtons[] = {"IDCP_Save", "IDCP_Load", "IDCP_Quit"};

// An empty result means that no file was chosen, and callers then leave the graph and its unsaved
// state alone.
std::optional<TChosenFile> ChooseProjectFile(const char* title, bool save)
{
    return ChooseFile({.title = title,
                       .startFolder = "\\Data\\Meshes\\",
                       .filters = {{"Scene file (*.eap)", "*.eap"}},
                       .initialName = "*.eap",
                       .defaultExtension = "eap",
                       .save = save});
}

} // namespace

CAnimGraphEditor::CAnimGraphEditor() : TEditorApp("Data\\Editor\\AnimGraph_GUI.txt", DefaultPerspective()) {}

// On false, loadFailure_ tells the two cases apart: with text it is the reason, and empty it means
// that the file is no animation graph. OnGUIEvents words its error box by this.
bool CAnimGraphEditor::LoadProject(const std::string& path)
{
    loadFailure_.clear();
    try {
        const TXmlDocument document = TXmlDocument::FromFile(path);
        // Taken before the graph is read, so that the reason is already there if reading gives no
        // graph.
        loadFailure_ = document.MemoryFailure();
        std::optional<TAnimGraphFile> graph = ReadAnimGraph(document, "command");
        if (!graph)
            return false;
        workspace_.Replace(std::move(*graph));
    } catch (const std::bad_alloc&) {
        // The graph is built apart and takes the place of the open one only when it is whole.
        loadFailure_ = "there is not enough memory for all that it holds";
        return false;
    }
    // The new graph is already in place here, so this only informs the user and the load still
    // succeeds.
    if (const std::vector<std::string> given = workspace_.NameDuplicates(); !given.empty()) {
        std::string names;
        // Two names become "A and B", three become "A, B and C".
        for (size_t i = 0; i < given.size(); ++i)
            names += (i == 0 ? "" : i + 1 == given.size() ? " and " : ", ") + given[i];
        ShowWarningBox(
            Format("The file gives %zu %s no name, or the name of a node before. %s now, and saving "
                   "keeps that. Links that name them lead to the first node of the name, as the player "
                   "takes them.",
                   given.size(), given.size() == 1 ? "node" : "nodes",
                   ((given.size() == 1 ? "It is called " : "They are called ") + names).c_str()));
    }
    return true;
}

bool CAnimGraphEditor::SaveProject(const std::string& path)
{
    if (!WriteAnimGraph(path, workspace_.Project()))
        return false;
    // Reached only after a successful write, so a failed save leaves the changes marked as
    // unsaved.
    workspace_.MarkSaved();
    return true;
}

// False covers both a cancelled choice and a failed write. MayDropProject relies on that to keep
// the graph open in either case.
bool CAnimGraphEditor::SaveAs()
{
    const auto file = ChooseProjectFile("Select AnimProject to Save", true);
    if (!file)
        return false;
    if (SaveProject(file->path))
        return true;
    ShowErrorBox(NotSavedMessage("The project", file->path));
    return false;
}

bool CAnimGraphEditor::MayDropProject()
{
    if (!workspace_.HasUnsavedChanges())
        return true;
    const Answer answer =
        AskYesNoCancel("The graph has changes that have not been saved. Save them first?\n\n"
                       "No lets them go. Cancel goes back to the graph.");
    // The order matters: the open panel's contents must be in the project before SaveAs writes it.
    // If the panel is not confirmed, no file is asked for and the graph stays.
    return answer == Answer::No || (answer == Answer::Yes && workspace_.ConfirmPanel() && SaveAs());
}

void CAnimGraphEditor::InitApp()
{
    // The base loads the windows, so the buttons can be found by name only after it.
    TEditorApp::InitApp();
    // A panel is modal to the graph, not to the file: what it shows is a change that these ask about, and
    // that a save stores first.
    for (const char* button : kFileButtons)
        if (Base_Widget* widget = g_GUIManager.FindByName(button))
            widget->SetBesideModal(true);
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
    // At most one file command is handled in a pass, and the workspace gets its own events only
    // when there is none. Quit destroys the window and releases the device before it returns, so
    // nothing that needs them may follow it here.
    if (workspace_.WasFileCommand("IDCP_Quit")) {
        if (MayDropProject())
            Quit();
    } else if (workspace_.WasFileCommand("IDCP_Load")) {
        if (!MayDropProject())
            return;
        const auto file = ChooseProjectFile("Select AnimProject to Load", false);
        if (file && !LoadProject(file->path))
            ShowErrorBox(file->path + (loadFailure_.empty() ? " is not an animation graph."
                                                            : " could not be loaded: " + loadFailure_ + "."));
    } else if (workspace_.WasFileCommand("IDCP_Save")) {
        if (workspace_.ConfirmPanel())
            SaveAs();
    } else {
        workspace_.OnGUIEvents();
    }
}

void CAnimGraphEditor::Render()
{
    BeginFrame();
    SetModulatingStages();
    // Drawn before DrawGUI, so the windows and the cursor lie over the graph.
    workspace_.Draw(Cursor());
    DrawGUI();
    EndFrame();
}
