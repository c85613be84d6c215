/*
 * Shows or hides the terrain shadow node's panel in the editor.
 */
#include "gui/gui_manager.h"
#include "scene/nodes/terrain/terrain_shadow.h"

void TNode_GFX_GlobalTerraShadow::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_TerraGlShadow", show);
}
