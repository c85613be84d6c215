/*
 * Connects the texture and alpha controls of the editor panel with the node, and shows the node's
 * values again after a click.
 */
#include "scene/nodes/particles/sprite_emitter.h"
#include "scene/panel.h"

TControlName TNode_ParticaleEmmiter::Control(std::string_view name) const
{
    // The prefix picks the panel: "Alpha" goes with IDPRBE_ for a box and with IDPRE_ otherwise.
    return {IsBox() ? "IDPRBE_" : "IDPRE_", name};
}

void TNode_ParticaleEmmiter::ShowValues() const
{
    g_GUIManager.SetImageByName(Control("Tex"), texture_);
    g_GUIManager.SetTextByName(Control("Load"), texName_);
    g_GUIManager.SetValueByName(Control("Alpha"), UseAlpha);
}

void TNode_ParticaleEmmiter::ShowEditorDialog(bool show)
{
    ShowPanel(show);
    if (show)
        ShowValues();
}

void TNode_ParticaleEmmiter::HandleEditorPanel()
{
    if (g_GUIManager.WasClicked(Control("Load"))) {
        if (const auto fileName = ChooseTexture())
            SetTexture(*fileName);
        ShowValues();
    }
    if (ToggleOnClick(Control("Alpha"), UseAlpha))
        ShowValues();
}
