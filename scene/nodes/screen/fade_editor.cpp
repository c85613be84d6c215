#include "scene/nodes/screen/fade.h"
#include "scene/panel.h"

void TNode_Fade::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_Fade", show);
}

void TNode_Fade::HandleEditorPanel()
{
    ReadColorControls("IDFade_", R, G, B);
}

void TNode_Fade::OnEditorChange()
{
    ShowColorControls("IDFade_", {R, G, B});
}
