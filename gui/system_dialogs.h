// The system's message boxes and file dialogs, as both editors show them: over a full-screen device, and
// owned by the device's window (g_RenderDevice.Window()), which they disable while they are up. Each is a
// TModalScope while it is up.
#pragma once

#include "engine/system/file_dialog.h"

#include <optional>
#include <string>

void ShowErrorBox(const std::string& text);
void ShowWarningBox(const std::string& text);
bool AskYesNo(const std::string& question);
enum class Answer { Yes, No, Cancel };
/// Cancel, the default, also when the box is closed.
Answer AskYesNoCancel(const std::string& question);

/// ShowFileDialog, made visible over a full-screen device. Whatever owner `dialog` names, the device's window
/// owns it.
std::optional<TChosenFile> ChooseFile(const TFileDialog& dialog);
