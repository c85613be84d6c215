#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "gui/gui_manager.h"
#include "scene/nodes/cameras/static_camera.h"

void TNode_StaticCamera::Render()
{
    if (!lookThrough_)
        marker_.Draw(*this);
}

void TNode_StaticCamera::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_StaticCamera", show);
    lookThrough_ = false;
}

// Not in Update, which runs twice in a frame while the node is selected and would undo the switch.
void TNode_StaticCamera::OnEditorKeys()
{
    if (g_Input.KeyPressed(DIK_F12))
        lookThrough_ = !lookThrough_;
}
