#include "scene/editor/file_commands.h"

#include "engine/system/files.h"
#include "scene/editor/ui.h"
#include "scene/panel.h"
#include "scene/scene_manager.h"

namespace {

std::string ScenePath(const std::string& fileName)
{
    return CurrentDirectory() + kScenesFolder + fileName;
}

std::optional<TChosenFile> ChooseScene(const char* title, bool save)
{
    return ChooseFile({.title = title,
                       .startFolder = kScenesFolder,
                       .filters = {{"Scene file (*.xml)"}},
                       .initialName = "*.xml",
                       .defaultExtension = "xml",
                       .save = save});
}

void Save(const std::string& path)
{
    CreateFolders(kScenesFolder);
    if (g_SceneManager.SaveScene(path))
        ShowStatus("saved");
    else
        ShowErrorBox("The scene could not be saved as " + path + ".");
}

void Report(const TOutputResult& result, const char* done)
{
    if (!result)
        ShowErrorBox(result.error);
    else if (result.missingFiles > 0)
        ShowStatus(Format("%s without %i missing files: see Log.txt", done, result.missingFiles));
    else
        ShowStatus(done);
}

} // namespace

void NewSceneCommand()
{
    g_SceneManager.Clear();
    g_SceneManager.SceneFolder.clear();
    g_SceneManager.SceneFile.clear();
    ShowStatus();
}

void LoadSceneCommand()
{
    const std::optional<TChosenFile> chosen = ChooseScene("Select Scene to Load", /*save=*/false);
    if (!chosen)
        return;
    const std::string path = ScenePath(chosen->name);
    if (g_SceneManager.ReplaceScene(path))
        ShowStatus();
    else
        ShowErrorBox(path + " could not be loaded as a scene.");
}

void SaveSceneCommand()
{
    if (g_SceneManager.SceneFile.empty())
        SaveSceneAsCommand();
    else
        Save(ScenePath(g_SceneManager.SceneFile));
}

void SaveSceneAsCommand()
{
    const std::optional<TChosenFile> chosen = ChooseScene("Select Scene to save", /*save=*/true);
    if (!chosen)
        return;
    // The dialog has only asked about the file in the folder that it was in.
    const std::string path = ScenePath(chosen->name);
    const bool unasked = !EqualsNoCase(path, chosen->path) && FileExists(path);
    if (!unasked || AskYesNo("The scene will be saved as " + path + ", which already exists. Replace it?"))
        Save(path);
}

void PublishCommand()
{
    const std::optional<TChosenFile> chosen = ChooseFile({.title = "Select Saver INI",
                                                          .startFolder = kSaverDataFolder,
                                                          .filters = {{"Scene file (*.ini)"}},
                                                          .initialName = "*.ini",
                                                          .defaultExtension = ".ini"});
    if (chosen)
        Report(g_SceneManager.PublishSaver(chosen->path), "published");
}

void ExportDataCommand()
{
    Report(g_SceneManager.ExportSceneData(), "exported");
}

void CaptureCubeMapCommand()
{
    Report(g_SceneManager.CaptureCubeMap(), "cubemap.dds written");
}
