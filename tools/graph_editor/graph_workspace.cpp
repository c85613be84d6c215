/*
 * Turns a frame's mouse, key and button input into edits of one project, which the canvas and the
 * panels share. An open panel blocks the canvas, the shortcuts and the node buttons until it is
 * confirmed or its poll reports that it is done. Unsaved changes are found by comparing the
 * project with a copy taken at the last load or save, so an edit that is undone by hand no longer
 * counts.
 */
#include "tools/graph_editor/graph_workspace.h"

#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "gui/gui_manager.h"

void TGraphWorkspace::Replace(TAnimGraphFile graph)
{
    panel_.reset();
    // Assigned in place, as the canvas was constructed on this very object.
    project_ = {std::move(graph)};
    saved_ = project_;
    canvas_.Reset();
}

bool TGraphWorkspace::HasUnsavedChanges() const
{
    // The cast limits the comparison to the graph's data, the part that `saved_` holds.
    return static_cast<const TAnimGraphFile&>(project_) != saved_ || (panel_ && panel_->HoldsTypedEdits());
}

bool TGraphWorkspace::ConfirmPanel()
{
    if (!panel_)
        return true;
    if (!panel_->Confirm())
        return false;
    ClosePanel();
    return true;
}

bool TGraphWorkspace::WasClicked(std::string_view button) const
{
    return !panel_ && !canvas_.HasPress() && g_GUIManager.WasClicked(button);
}

bool TGraphWorkspace::WasFileCommand(std::string_view button) const
{
    return !canvas_.HasPress() && g_GUIManager.WasClicked(button);
}

void TGraphWorkspace::OnMouse(Vec2 cursor)
{
    // Checked each frame, so the canvas is told that the mouse is away instead of being given the
    // cursor while a panel or a window has it.
    if (panel_ || g_GUIManager.IsMouseOver(cursor))
        canvas_.OnMouseAway();
    else if (canvas_.OnMouse(cursor))
        panel_ = TGraphPanel::Open(project_, Selection());
}

// Only the left Ctrl key counts. The edits below do nothing when the selection is not of their
// kind.
void TGraphWorkspace::OnKeys()
{
    if (panel_ || !g_Input.KeyHeld(DIK_LCONTROL))
        return;
    if (g_Input.KeyPressed(DIK_P))
        AddNode();
    if (g_Input.KeyPressed(DIK_O))
        AddLogicNode();
    if (g_Input.KeyPressed(DIK_U))
        DeleteNode();
    if (g_Input.KeyPressed(DIK_Y))
        DeleteLink();
    if (g_Input.KeyPressed(DIK_I))
        CopyNode();
}

void TGraphWorkspace::OnGUIEvents()
{
    if (WasClicked("IDCP_AddNode"))
        AddNode();
    else if (WasClicked("IDCP_AddLogicNode"))
        AddLogicNode();
    else if (WasClicked("IDCP_DelNode"))
        Selection().IsLink() ? DeleteLink() : DeleteNode();
    else if (WasClicked("IDCP_CopyNode"))
        CopyNode();

    // Polled after the node buttons, which are thus judged with the panel still open: the command
    // that closes it cannot also edit the graph.
    if (panel_ && panel_->Poll())
        ClosePanel();
}

void TGraphWorkspace::ClosePanel()
{
    // Needs an open panel, and asks it before it is destroyed.
    if (!panel_->KeepsSelection())
        canvas_.Deselect();
    panel_.reset();
}

void TGraphWorkspace::AddNode()
{
    project_.AddNode(canvas_.ViewCentre());
    canvas_.Deselect();
}

void TGraphWorkspace::AddLogicNode()
{
    project_.AddLogicNode(canvas_.ViewCentre());
    canvas_.Deselect();
}

void TGraphWorkspace::CopyNode()
{
    if (!Selection().IsNode())
        return;
    project_.CopyNode(Selection().node);
    canvas_.Deselect();
}

void TGraphWorkspace::DeleteNode()
{
    if (!Selection().IsNode())
        return;
    // The selection holds indices, which the deletion shifts, so it is cleared right afterwards.
    project_.DeleteNode(Selection().node);
    canvas_.Deselect();
}

void TGraphWorkspace::DeleteLink()
{
    if (!Selection().IsLink())
        return;
    project_.DeleteLink(Selection().node, Selection().link);
    canvas_.Deselect();
}
