/*
 * Shows or hides the sun's dialog, and fills in nothing.
 */
#include "gui/gui_manager.h"
#include "scene/nodes/sun/sun.h"

void TNode_Sun::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_Sun", show);
}
