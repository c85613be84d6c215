/*
 * Shared helpers that fill and read the texture lists, open the file chooser and tell a click in
 * the view from one on the GUI. They hold no state and work on the GUI manager's controls by name.
 */
#include "scene/nodes/terrain/terrain_panel.h"

void ShowTextureList(std::string_view prefix, std::span<const TResourceRef> textures, int selected)
{
    const std::string stem(prefix), list = stem + "TexList";
    g_GUIManager.ClearItemsByName(list);
    for (const TResourceRef& texture : textures)
        g_GUIManager.AddItemByName(list, texture.name);
    g_GUIManager.SetSelectedByName(list, selected);
    // The selection must be below the number of textures; a negative one clears the preview.
    g_GUIManager.SetImageByName(stem + "Tex", selected < 0 ? TResourceRef{} : textures[size_t(selected)]);
    g_GUIManager.SetTextByName(stem + "Load", selected < 0 ? "Not Loaded" : textures[size_t(selected)].name);
}

std::optional<std::string> ChooseTextureOnClick(std::string_view button, std::string_view subfolder)
{
    if (!g_GUIManager.WasClicked(button))
        return std::nullopt;
    return ChooseTexture("Select Texture", "\\Data\\Textures\\" + std::string(subfolder) + "\\");
}

bool WasViewClicked(const TEditorMouse& mouse)
{
    return mouse.press == PressPhase::Began && !g_GUIManager.WasAnyCommand() &&
           !g_GUIManager.IsMouseOver(mouse.cursor);
}

std::optional<int> ReadTextureList(std::string_view prefix, size_t count)
{
    const std::string list = std::string(prefix) + "TexList";
    if (!g_GUIManager.WasCommand(list, GuiEvent::SelectionChanged))
        return std::nullopt;
    const int selected = g_GUIManager.GetSelectedByName(list);
    // No value means the selection did not change, while -1 means that nothing valid is selected.
    // With a count of 3, rows 0 to 2 pass and 3 gives -1.
    return selected >= 0 && size_t(selected) < count ? selected : -1;
}
