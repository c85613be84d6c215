#pragma once

#include "engine/base/win32.h"
#include "shell/saver_config.h"

#include <array>

/// A side of a control that a dialog's picture keeps to.
enum class PictureBound { Inside, RightOf, LeftOf, Above };

struct TPictureBound {
    int control; // 0 for none
    PictureBound side;
};

/// A dialog resource, and where its picture from the pack goes: in the client area, on the given side of each
/// of these controls. The controls are measured as the system has laid them out for the dialog's font and the
/// screen's resolution, so the picture follows them.
struct TDialogLayout {
    int resource;
    std::array<TPictureBound, 4> picture;
};

struct TShellDialogs {
    TDialogLayout config, about;
};

/// Runs the configuration dialog, without an owner, on the adapter of g_RenderDevice. It starts from the
/// defaults and the registry, and OK stores the result there. An option whose control the resource lacks
/// keeps its value.
void ShowConfigDialog(HINSTANCE instance, const TShellDialogs& dialogs, const TSaverConfig& config);

void ShowAboutDialog(HINSTANCE instance, HWND owner, const TDialogLayout& layout, const TSaverConfig& config);
