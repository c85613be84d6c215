/*
 * Fills the sky box's panel and lets the user choose a texture for one side at a time.
 * selectedSide_ links the list, the preview image and the file button, so ShowSelectedSide follows
 * whenever the side or its file may have changed.
 */
#include "scene/nodes/sky/sky_box.h"
#include "scene/panel.h"

#include <algorithm>

void TNode_SkyBox::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_SkyBox", show);
    if (!show)
        return;
    g_GUIManager.ClearItemsByName("IDSB_Sides");
    // The position in the list is used as the index into sides_, so this order must stay that of
    // the sides.
    for (const char* side : {"Front Side", "Back Side", "Right Side", "Left Side", "Up Side", "Down Side"})
        g_GUIManager.AddItemByName("IDSB_Sides", side);
    g_GUIManager.SetSelectedByName("IDSB_Sides", selectedSide_);
    ShowSelectedSide();
}

void TNode_SkyBox::HandleEditorPanel()
{
    if (g_GUIManager.WasCommand("IDSB_Sides", GuiEvent::SelectionChanged)) {
        // A list without a selection may report a negative index, which becomes side 0.
        selectedSide_ = std::clamp(g_GUIManager.GetSelectedByName("IDSB_Sides"), 0, kSideCount - 1);
        ShowSelectedSide();
    }
    if (g_GUIManager.WasClicked("IDSB_Load")) {
        if (const auto fileName = ChooseTexture("Select Texture", "\\Data\\Textures\\SkyBox\\", "jpg"))
            SetSide(selectedSide_, *fileName);
        ShowSelectedSide();
    }
}

void TNode_SkyBox::ShowSelectedSide() const
{
    g_GUIManager.SetImageByName("IDSB_Tex", sides_[selectedSide_].texture);
    g_GUIManager.SetTextByName("IDSB_Load", sides_[selectedSide_].fileName);
}
