// Building widgets from the text files that docs/panels.md describes.
#pragma once

#include "gui/widget.h"

enum class LayoutKind { Windows, NodePanels };

/// Makes the file's windows or rollout collectors under `parent`, hidden. A file that cannot be opened is
/// ignored. One that is cut short, has a malformed number or nests too deep is read up to there, and logged.
void LoadLayoutFile(const std::string& path, LayoutKind kind, Base_Widget& parent, const GUI_Skin& skin);
