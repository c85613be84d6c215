#pragma once

#include "tools/editor_app.h"
#include "tools/graph_editor/graph_workspace.h"

/// The editor of animation graphs (.eap files). It starts empty and saves nothing on its own.
class CAnimGraphEditor : public TEditorApp {
public:
    CAnimGraphEditor();

    void ClearProject() { workspace_.Replace({}); }
    /// False, with the open project as it was, when the file holds no graph or there is not the memory for
    /// it; LoadFailure then names the cause. A sequence keeps its place whether or not its clip exists.
    bool LoadProject(const std::string& path);
    /// Why the last load failed when memory was the cause, else empty.
    const std::string& LoadFailure() const { return loadFailure_; }
    /// False, with an existing file as it was, when it cannot be written.
    bool SaveProject(const std::string& path);

protected:
    void InitApp() override;
    void OnInput() override;
    void OnUpdate() override;
    void OnGUIEvents() override;
    void Render() override;
    /// Only once the user has decided about unsaved changes.
    bool MayClose() override { return MayDropProject(); }

private:
    /// Under a name that the user chooses. False when cancelled or failed.
    bool SaveAs();
    /// Whether the project may be replaced or closed: it has no unsaved changes, or the user has had them
    /// saved or let them go. What an open panel shows counts, and is stored as by its OK before a save.
    bool MayDropProject();

    TGraphWorkspace workspace_;
    std::string loadFailure_;
};
