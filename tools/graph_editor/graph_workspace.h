#pragma once

#include "tools/graph_editor/graph_panels.h"

/// A project with everything that edits it: the canvas, the shortcuts, the node buttons and the panels. While
/// a panel is open nothing else reacts. The calls are those of a frame, in their order.
class TGraphWorkspace {
public:
    /// Closes any panel, clears the selection and moves the view back. The graph counts as saved.
    void Replace(TAnimGraphFile graph);
    const TGraphProject& Project() const { return project_; }
    /// See TGraphProject::NameDuplicates. The names given are a change to save.
    std::vector<std::string> NameDuplicates() { return project_.NameDuplicates(); }
    /// The project as it is now was written to a file.
    void MarkSaved() { saved_ = project_; }
    /// Whether the project differs from what was last loaded, saved or started empty, or an open panel holds
    /// values that its OK would store. The view is no part of it.
    bool HasUnsavedChanges() const;
    /// Stores what an open panel shows, as its OK does, and closes it. False, with the panel open, when the
    /// panel cannot store that.
    bool ConfirmPanel();
    TGraphSelection Selection() const { return canvas_.Selection(); }
    /// Whether the frame's command was made for a button. A drag on the graph that ends over one is not.
    bool WasClicked(std::string_view button) const;
    /// As WasClicked, for the buttons of the file, which stay within reach while a panel is open.
    bool WasFileCommand(std::string_view button) const;

    void OnMouse(Vec2 cursor);
    void OnKeys();
    void OnGUIEvents();
    void Draw(Vec2 cursor) { canvas_.Draw(cursor); }

private:
    void AddNode();
    void AddLogicNode();
    void CopyNode();
    void DeleteNode();
    void DeleteLink();
    void ClosePanel();

    TGraphProject project_;
    TAnimGraphFile saved_;
    TGraphCanvas canvas_{project_};
    std::unique_ptr<TGraphPanel> panel_;
};
