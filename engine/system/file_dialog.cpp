/*
 * Runs the Windows open and save dialogs and turns the choice into an absolute path, a bare name
 * and a folder relative to the current directory. ShowFileDialog gets the path from AskForPath,
 * which puts the current directory back before it returns; only then can the path be compared with
 * that directory. Cancelling and refusal both come back as an empty optional.
 */
#include "engine/system/file_dialog.h"

#include "engine/base/text.h"
#include "engine/base/win32.h"
#include "engine/system/files.h"
#include "engine/system/input.h"
#include "engine/system/modal.h"

#include <commdlg.h>

namespace {

constexpr size_t kMaxPath = 511;

/// Pairs of zero-terminated texts; the string's own terminator ends the list.
std::string FilterList(const std::vector<TFileFilter>& filters)
{
    // Text "Textures" with pattern "*.tga" becomes "Textures\0*.tga\0". No filters give an empty
    // string, for which AskForPath passes null.
    std::string list;
    for (const TFileFilter& filter : filters)
        list += filter.text + '\0' + filter.pattern + '\0';
    return list;
}

/// Windows wants the extension without its dot, and would append a wildcard literally.
std::string BareExtension(std::string_view extension)
{
    // ".tga" gives "tga"; ".*" is first cut to "*" and then gives an empty text, so no extension
    // is added.
    if (extension.starts_with('.'))
        extension.remove_prefix(1);
    return std::string(extension == "*" ? "" : extension);
}

std::optional<std::string> AskForPath(const TFileDialog& dialog, HWND owner)
{
    // Taken before the dialog can change it. At the root of a drive this is "C:", which alone
    // would mean the drive's current directory, so the restoring call adds the separator again.
    const std::string home = CurrentDirectory();
    const std::string startFolder = home + dialog.startFolder;
    const std::string filters = FilterList(dialog.filters);
    const std::string extension = BareExtension(dialog.defaultExtension);
    std::string path = Cut(dialog.initialName, kMaxPath);
    // The dialog reads the initial name from this buffer and writes the choice over it. The added
    // zeros end the name.
    path.resize(kMaxPath + 1);

    OPENFILENAMEA request{};
    request.lStructSize = sizeof request;
    request.hwndOwner = owner;
    request.lpstrTitle = dialog.title.c_str();
    request.lpstrInitialDir = startFolder.c_str();
    request.lpstrFilter = filters.empty() ? nullptr : filters.c_str();
    request.nFilterIndex = 1;
    request.lpstrDefExt = extension.empty() ? nullptr : extension.c_str();
    request.lpstrFile = path.data();
    request.nMaxFile = DWORD(path.size());
    request.Flags =
        OFN_HIDEREADONLY | OFN_PATHMUSTEXIST | (dialog.save ? OFN_OVERWRITEPROMPT : OFN_FILEMUSTEXIST);

    const TModalScope modal;
    g_Input.EndPresses(); // the dialog has the mouse now, and the release of a press goes to it
    const bool chosen = dialog.save ? GetSaveFileNameA(&request) : GetOpenFileNameA(&request);
    // Browsing moves the current directory, even in a dialog that is then cancelled.
    SetCurrentDirectoryA((home + "\\").c_str());
    if (!chosen)
        return std::nullopt;
    // Going through c_str() ends the result at the first zero; the string itself is still 512
    // characters long.
    return path.c_str();
}

} // namespace

std::optional<TChosenFile> ShowFileDialog(const TFileDialog& dialog)
{
    const HWND owner = dialog.owner;
    const std::optional<std::string> path = AskForPath(dialog, owner);
    if (!path)
        return std::nullopt;
    const std::optional<std::string> relative = RelativeToCurrentDirectory(*path);
    if (!relative && dialog.insideOnly) {
        const std::string message =
            *path + "\n\n" +
            (dialog.save ? "A file can be saved only in a folder under "
                         : "This file cannot be used where it is. Copy it into a folder under ") +
            CurrentDirectory() + ".";
        ShowMessageBox(owner, message, "Warning!", MB_OK | MB_ICONWARNING);
        return std::nullopt;
    }
    // For "Data\Meshes\a.x" the folder is "Data\Meshes\". A file outside, accepted when insideOnly
    // is false, gets an empty folder, just like one directly in the current directory.
    return TChosenFile{*path, std::string(FileNameOf(*path)), std::string(FolderOf(relative.value_or("")))};
}

TFileDialog OpenDialogUnder(std::string_view startFolder, std::string_view pattern)
{
    const std::string files(pattern.empty() ? "*.*" : pattern);
    return {.startFolder = std::string(startFolder), .filters = {{files, files}}, .insideOnly = true};
}

std::optional<TChosenFile> OpenFileDialog(std::string_view startFolder, std::string_view pattern)
{
    return ShowFileDialog(OpenDialogUnder(startFolder, pattern));
}
