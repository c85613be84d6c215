// The panels of the lights and of their two sub-nodes.
#include "scene/nodes/lights/flare.h"
#include "scene/nodes/lights/lights.h"
#include "scene/nodes/lights/per_pixel_lighting.h"
#include "scene/panel.h"

namespace {

// Value of one slider step. OnEditorChange divides by it, so a radius of 10 shows as position 20;
// reading must use the same step or the value would change by itself.
constexpr float kRadiusStep = 0.5f;
constexpr float kFlareSizeStep = 0.15f;

} // namespace

void TNode_Light::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName(kind_.dialog, show);
}

void TNode_Light::HandleEditorPanel()
{
    ReadColorControls(kind_.prefix, R, G, B);
    // This control carries the point light's prefix, so the other kinds must not read it.
    if (kind_.hasRadius)
        ReadSlider("IDPL_Radius", Radius, kRadiusStep);
}

void TNode_Light::OnEditorChange()
{
    ShowColorControls(kind_.prefix, Color());
    if (kind_.hasRadius)
        ShowSlider("IDPL_Radius", Radius / kRadiusStep);
}

void TNode_GFX_PerPixelLighting::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_PPLight", show);
}

void TNode_GFX_PL_Flare::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_PL_Flare", show);
    // The picture is filled in on opening and after a click on the load button; OnEditorChange
    // updates only the size.
    if (show)
        ShowTexture();
}

void TNode_GFX_PL_Flare::HandleEditorPanel()
{
    ReadSlider("IDPLF_Size", Size, kFlareSizeStep);
    if (g_GUIManager.WasClicked("IDPLF_Load")) {
        // Without a chosen file the old texture stays, and ShowTexture below puts its name back on
        // the button.
        if (const auto fileName = ChooseTexture())
            SetTexture(*fileName);
        ShowTexture();
    }
}

void TNode_GFX_PL_Flare::OnEditorChange()
{
    ShowSlider("IDPLF_Size", Size / kFlareSizeStep);
}

void TNode_GFX_PL_Flare::ShowTexture() const
{
    g_GUIManager.SetImageByName("IDPLF_Tex", texture_);
    g_GUIManager.SetTextByName("IDPLF_Load", TexName());
}
