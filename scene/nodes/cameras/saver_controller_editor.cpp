#include "gui/gui_manager.h"
#include "scene/nodes/cameras/saver_controller.h"

// The controller has no settings: its panel only says what it does.
void TNode_SaverController::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_SaverController", show);
}
