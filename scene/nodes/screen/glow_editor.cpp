/*
 * Shows the panel and passes the three fields to the effect on every HandleEditorPanel call, so
 * edits take hold without another Init.
 */
#include "engine/render/post_effects.h"
#include "gui/gui_manager.h"
#include "scene/nodes/screen/glow.h"

void TNode_PostEff_Glow::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_PostEff_Glow", show);
}

void TNode_PostEff_Glow::HandleEditorPanel()
{
    g_PostEffects.SetParameterValue(kEffect, "fLuminance", fLuminance);
    g_PostEffects.SetParameterValue(kEffect, "fWhiteCutoff", fWhiteCutoff);
    g_PostEffects.SetParameterValue(kEffect, "fPower", fPower);
}
