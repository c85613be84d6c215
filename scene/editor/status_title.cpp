#include "scene/editor/status_title.h"

#include "engine/system/input.h"
#include "gui/gui_manager.h"
#include "scene/scene.h"
#include "scene/scene_manager.h"

#include <string>
#include <utility>

namespace {

struct TStatus {
    std::string event;
    /// Of the scene when the event happened.
    size_t eventContent = 0;
    /// Whether the scene had unsaved changes then: a name typed since changes no content, but a "saved" is
    /// over all the same.
    bool eventUnsaved = false;
    /// The mouse buttons held in the last frame looked at: a drag changes the scene without any event.
    bool buttonsHeld = false;
};

TStatus& Status()
{
    static TStatus status;
    return status;
}

void Refresh()
{
    TStatus& status = Status();
    const bool unsaved = g_SceneManager.HasUnsavedChanges();
    if (!status.event.empty() &&
        (g_SceneManager.ContentDigest() != status.eventContent || unsaved != status.eventUnsaved))
        status.event.clear();
    std::string notes = status.event;
    if (unsaved)
        notes += notes.empty() ? "unsaved changes" : ", unsaved changes";
    std::string title =
        "Scene editor - " + (g_SceneManager.SceneFile.empty() ? "new scene" : g_SceneManager.SceneFile);
    if (!notes.empty())
        title += " (" + notes + ")";
    g_GUIManager.SetTextByName("IDD_ControlPanel", title);
}

} // namespace

void ShowStatus(std::string_view event)
{
    Status().event = event;
    Status().eventContent = g_SceneManager.ContentDigest();
    Status().eventUnsaved = g_SceneManager.HasUnsavedChanges();
    Refresh();
}

void RefreshStatusAfterInput()
{
    if (IsScenePlaying())
        return; // the title is hidden, and what play changes is no edit
    const bool buttonsHeld = g_Input.AnyPressHeld();
    const bool acted = !g_Input.KeyEvents().empty() || g_GUIManager.WasAnyCommand() ||
                       buttonsHeld != std::exchange(Status().buttonsHeld, buttonsHeld);
    if (acted)
        Refresh();
}
