/*
 * Runs the grass dialog and paints intensities with the mouse. Choose fills the size boxes from
 * the chosen layer, and OnEditorChange reads them back into it, so the boxes must always show the
 * layer that is selected. New sizes reach the blades only when Enter is pressed in a box or a
 * click paints, since both call BuildLayer.
 */
#include "scene/nodes/terrain/grass.h"
#include "scene/nodes/terrain/terrain_panel.h"

#include <algorithm>

namespace {

constexpr std::pair<const char*, float TGrassSizes::*> kSizeBoxes[] = {
    {"IDTG_MinHgt", &TGrassSizes::MinHgt},
    {"IDTG_MaxHgt", &TGrassSizes::MaxHgt},
    {"IDTG_MinWd", &TGrassSizes::MinWd},
    {"IDTG_MaxWd", &TGrassSizes::MaxWd},
};

constexpr int kMaxBrushValue = 40;
constexpr float kPickReach = 5000;

} // namespace

TNode_GFX_TerraGrass::TGrassLayer* TNode_GFX_TerraGrass::Chosen()
{
    return selected_ < 0 ? nullptr : &layers_[size_t(selected_)];
}

void TNode_GFX_TerraGrass::Choose(int index)
{
    selected_ = index;
    std::vector<TResourceRef> textures;
    for (const TGrassLayer& layer : layers_)
        textures.push_back(layer.texture);
    ShowTextureList("IDTG_", textures, selected_);

    const TGrassLayer* layer = Chosen();
    for (const auto& [box, size] : kSizeBoxes) {
        g_GUIManager.SetInputModeByName(box, layer ? InputMode::UnsignedDecimal : InputMode::ReadOnly);
        // Without this refill, the next OnEditorChange would give the new choice the sizes of the
        // previous one.
        g_GUIManager.SetTextByName(box, layer ? Format("%4.3f", double(layer->*size)) : "");
    }
}

void TNode_GFX_TerraGrass::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_TerraGrass", show);
    if (!show)
        return;
    g_GUIManager.SetScrollRangeByName("IDTG_Brush", kMaxBrushValue);
    g_GUIManager.SetScrollPosByName("IDTG_Brush", brushValue_);
    // Keeps the choice, but fills the list and the boxes again.
    Choose(selected_);
}

void TNode_GFX_TerraGrass::OnEditorChange()
{
    g_GUIManager.SetValueByName("IDTG_ED", MouseCaptured);
    if (TGrassLayer* layer = Chosen())
        for (const auto& [box, size] : kSizeBoxes)
            layer->*size = ReadNumber(box);
}

void TNode_GFX_TerraGrass::HandleEditorPanel()
{
    ToggleOnClick("IDTG_ED", MouseCaptured);
    // The upper bound also keeps the value within the uint8_t that a click stores.
    if (g_GUIManager.WasCommand("IDTG_Brush", GuiEvent::ValueChanged))
        brushValue_ = std::clamp(g_GUIManager.GetScrollPosByName("IDTG_Brush"), 0, kMaxBrushValue);
    if (const auto fileName = ChooseTextureOnClick("IDTG_Add", "Grass")) {
        // The new layer's intensities are all 0, so it shows no grass until it is painted.
        AddLayer(*fileName);
        Choose(int(layers_.size()) - 1);
    }
    if (const auto selected = ReadTextureList("IDTG_", layers_.size()))
        Choose(*selected);

    // Fetched after the steps above, because adding a layer can move the others in memory.
    TGrassLayer* layer = Chosen();
    if (!layer)
        return;
    const auto wasEntered = [](const auto& box) {
        return g_GUIManager.WasCommand(box.first, GuiEvent::Enter);
    };
    if (const auto fileName = ChooseTextureOnClick("IDTG_Load", "Grass")) {
        layer->texture = LoadTexture(*fileName);
        // Refreshes the texture list. The blades stay, as the texture is only looked up when
        // drawing.
        Choose(selected_);
    } else if (g_GUIManager.WasClicked("IDTG_Del")) {
        layers_.erase(layers_.begin() + selected_);
        Choose(-1);
    } else if (std::ranges::any_of(kSizeBoxes, wasEntered)) {
        // What was typed in this very frame has not been read yet.
        OnEditorChange();
        BuildLayer(*layer);
    }
}

void TNode_GFX_TerraGrass::OnEditorMouse(const TEditorMouse& mouse)
{
    if (!Selected)
        return;
    // Set even when no layer is chosen, because Render draws the marker from it. It becomes empty
    // when the ray meets no quad.
    picked_ = Terrain().PickQuad(mouse.cursor, kPickReach);
    TGrassLayer* layer = Chosen();
    if (!layer || !picked_ || !WasViewClicked(mouse))
        return;
    // The picked quad belongs to the terrain's current grid, and the index below is not checked
    // against the layer's own size.
    FitToGrid(*layer);
    // A quad is named by its first corner, so the click sets that point alone, replacing its old
    // value.
    layer->intensities[*picked_] = uint8_t(brushValue_);
    BuildLayer(*layer);
}
