// Small things that all of the editor's windows and commands use.
#pragma once

#include <string>
#include <string_view>

/// Whether the key went down in this frame with the left Ctrl held.
bool WasPressedWithCtrl(int key);

/// Shows the window and gives it all mouse input, or hides it and frees the mouse.
void ShowModalWindow(std::string_view window, bool show);

// Message boxes, visible over a full-screen device.
void ShowErrorBox(const std::string& text);
bool AskYesNo(const std::string& question);
enum class Answer { Yes, No, Cancel };
/// Cancel, the default, also when the box is closed.
Answer AskYesNoCancel(const std::string& question);
