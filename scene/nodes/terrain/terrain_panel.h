// What the panels of the terrain and its sub-nodes have in common.
#pragma once

#include "scene/panel.h"

/// A list of textures with a preview and a load button: the controls `prefix` + "TexList", "Tex" and "Load".
/// `selected` is -1 for none.
void ShowTextureList(std::string_view prefix, std::span<const TResourceRef> textures, int selected);
/// The selection, if it changed in this frame: below `count`, or -1.
std::optional<int> ReadTextureList(std::string_view prefix, size_t count);

/// The name of a file chosen from a folder of "Data\Textures\", when `button` was clicked in this frame.
std::optional<std::string> ChooseTextureOnClick(std::string_view button, std::string_view subfolder);

/// Whether the item's own press began in this frame, in the 3D view and not on the GUI.
bool WasViewClicked(const TEditorMouse& mouse);
