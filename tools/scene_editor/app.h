#pragma once

#include "tools/editor_app.h"
#include "tools/scene_editor/command_line.h"
#include "tools/scene_editor/options_panel.h"

/// The scene editor: windows, a flying camera and display options around g_SceneManager's built-in editor.
/// With a batch job on its command line it publishes in its first frame and ends: with 0 when the screensaver
/// is complete, 2 when it was made without files that were missing, 1 when none was made.
class C_App : public TEditorApp {
public:
    C_App();

private:
    void OnInput() override;
    void OnUpdate() override;
    void OnGUIEvents() override;
    void OnGUIRefresh() override;
    void OnTime(float milliseconds) override;
    void Render() override;
    /// Only once the user has decided about unsaved changes.
    bool MayClose() override;

    bool IsGUIShown() const override;
    bool IsUnattended() const override { return batch_.has_value(); }
    void ToggleFlight();

    std::optional<TBatchJob> batch_;
    TOptionsPanel options_;
    /// The mouse and the keys fly the camera, and the windows are hidden.
    bool flying_ = false;
};
