#pragma once

#include "engine/base/win32.h"
#include "shell/saver_config.h"

/// A dialog resource, and the pixel at which its picture from the pack is painted with the usual font.
struct TDialogLayout {
    int resource;
    POINT picture;
};

struct TShellDialogs {
    TDialogLayout config, about;
};

/// Runs the configuration dialog, without an owner, on the adapter of g_RenderDevice. It starts from the
/// defaults and the registry, and OK stores the result there. An option whose control the resource lacks
/// keeps its value.
void ShowConfigDialog(HINSTANCE instance, const TShellDialogs& dialogs, const TSaverConfig& config);

void ShowAboutDialog(HINSTANCE instance, HWND owner, const TDialogLayout& layout, const TSaverConfig& config);
