#include "scene/editor/file_commands.h"

#include "engine/system/files.h"
#include "scene/editor/status_title.h"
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

bool Save(const std::string& path)
{
    CreateFolders(kScenesFolder);
    if (!g_SceneManager.SaveScene(path)) {
        ShowErrorBox("The scene could not be saved as " + path + ".");
        return false;
    }
    ShowStatus("saved");
    return true;
}

bool SaveAs()
{
    const std::optional<TChosenFile> chosen = ChooseScene("Select Scene to save", /*save=*/true);
    if (!chosen)
        return false;
    // The dialog has only asked about the file in the folder that it was in.
    const std::string path = ScenePath(chosen->name);
    const bool unasked = !EqualsNoCase(path, chosen->path) && FileExists(path);
    return (!unasked ||
            AskYesNo("The scene will be saved as " + path + ", which already exists. Replace it?")) &&
           Save(path);
}

/// Under the name it has, else under one that the user chooses.
bool SaveUnderItsName()
{
    return g_SceneManager.SceneFile.empty() ? SaveAs() : Save(ScenePath(g_SceneManager.SceneFile));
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

bool MayDropScene()
{
    // The box and the save dialog run messages, so the window may be closed meanwhile: that waits.
    static bool asking = false;
    if (asking)
        return false;
    if (!g_SceneManager.HasUnsavedChanges())
        return true;
    asking = true;
    const std::string name = g_SceneManager.SceneFile.empty() ? "The new scene" : g_SceneManager.SceneFile;
    const Answer answer = AskYesNoCancel(name + " has changes that have not been saved. Save them first?\n\n"
                                                "No lets them go. Cancel goes back to the scene.");
    const bool mayDrop = answer == Answer::No || (answer == Answer::Yes && SaveUnderItsName());
    asking = false;
    return mayDrop;
}

void NewSceneCommand()
{
    if (!MayDropScene())
        return;
    g_SceneManager.Clear();
    g_SceneManager.SceneFolder.clear();
    g_SceneManager.SceneFile.clear();
    ShowStatus();
}

void LoadSceneCommand()
{
    if (!MayDropScene())
        return;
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
    SaveUnderItsName();
}

void SaveSceneAsCommand()
{
    SaveAs();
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
