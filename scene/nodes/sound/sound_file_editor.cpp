#include "scene/nodes/sound/sound_file.h"
#include "scene/panel.h"

std::optional<std::string> ChooseSoundFile()
{
    const auto chosen = ChooseFile({.title = "Select Texture",
                                    .startFolder = "\\Data\\Sound\\",
                                    .filters = {{"Sound (*.*)"}},
                                    .defaultExtension = ".*"});
    return chosen ? std::optional(Cut("Data\\Sound\\" + chosen->name, kMaxSoundPath)) : std::nullopt;
}

void ShowSoundFile(std::string_view button, const std::string& path)
{
    g_GUIManager.SetTextByName(button, path.empty() ? "Load" : path);
}
