// The system's open and save dialogs. They leave the current directory as it was. Over a Direct3D device,
// call g_RenderDevice.ShowGDISurface() first.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct HWND__; // NOLINT(bugprone-reserved-identifier): what HWND points to, without the Windows headers

struct TFileFilter {
    std::string text;
    std::string pattern = "*.*";
};

/// What tells one dialog from another:
///     ShowFileDialog({.startFolder = "\\Data\\Textures\\", .filters = {{"Textures (*.*)"}}})
struct TFileDialog {
    std::string title = "Open File";
    /// Follows the current directory, so it starts with a separator.
    std::string startFolder;
    /// The first one is selected.
    std::vector<TFileFilter> filters;
    /// What the name box starts with.
    std::string initialName;
    /// Added to a typed name that has none. With or without its dot; ".*" adds nothing.
    std::string defaultExtension;
    /// Asks for a file to write, and before one is overwritten. Otherwise the file must exist.
    bool save = false;
    /// Refuses, with a message, a file outside the current directory. For callers that keep the `folder`.
    bool insideOnly = false;
    /// Disabled while the dialog and its message are up, which it owns. None: they belong to no window.
    HWND__* owner = nullptr;
};

struct TChosenFile {
    /// Absolute.
    std::string path;
    /// Without its folder.
    std::string name;
    /// Relative to the current directory, as in "Data\Meshes\"; empty unless the file is in a subfolder.
    std::string folder;
};

/// Nothing when the dialog is cancelled or the choice refused.
std::optional<TChosenFile> ShowFileDialog(const TFileDialog& dialog);

/// "Open File" for a file under the current directory. `pattern` is such as "*.*" or "*.jpg;*.tga".
TFileDialog OpenDialogUnder(std::string_view startFolder, std::string_view pattern);
std::optional<TChosenFile> OpenFileDialog(std::string_view startFolder, std::string_view pattern);
