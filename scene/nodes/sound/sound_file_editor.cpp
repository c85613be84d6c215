/*
 * Picks a sound file for the nodes and shows its path on a button. The result is empty both when
 * the user cancels and when the path is too long, so callers keep their old path in either case.
 */
#include "scene/nodes/sound/sound_file.h"
#include "scene/panel.h"

std::optional<std::string> ChooseSoundFile()
{
    const auto name = ChooseNameInStartFolder({.title = "Select Texture",
                                               .startFolder = "\\Data\\Sound\\",
                                               .filters = {{"Sound (*.*)"}},
                                               .defaultExtension = ".*"},
                                              "sound");
    if (!name)
        return std::nullopt;
    // Cut, it would name another file than the one chosen.
    std::string path = "Data\\Sound\\" + *name;
    // The limit counts the whole path, including the 11 characters of the folder put in front.
    if (path.size() > kMaxSoundPath) {
        ShowErrorBox(Format("The path %s is longer than the %zu characters that a sound node keeps. Give the "
                            "file a shorter name.",
                            path.c_str(), kMaxSoundPath));
        return std::nullopt;
    }
    return path;
}

void ShowSoundFile(std::string_view button, const std::string& path)
{
    g_GUIManager.SetTextByName(button, path.empty() ? "Load" : path);
}
