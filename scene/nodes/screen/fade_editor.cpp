#include "scene/nodes/screen/fade.h"
#include "scene/panel.h"
#include "scene/value_container.h"

#include <utility>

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
    const Vec3 color{R, G, B};
    ShowColorControls("IDFade_", color);
    // The sliders and the colour picker change what the parameter list's boxes show too.
    if (std::exchange(shownColor_, color) != color)
        GetDesc()->GetValueContainer()->UpdateGui(*this);
}
