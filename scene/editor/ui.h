// Small things that all of the editor's windows and commands use.
#pragma once

#include <string_view>

/// Whether the key went down in this frame with the left Ctrl held.
bool WasPressedWithCtrl(int key);

/// Shows the window and gives it all mouse input, or hides it and frees the mouse.
void ShowModalWindow(std::string_view window, bool show);
