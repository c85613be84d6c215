#include "scene/editor/file_commands.h"

#include "engine/system/files.h"
#include "gui/system_dialogs.h"
#include "scene/editor/status_title.h"
#include "scene/panel.h"
#include "scene/scene_manager.h"

namespace {

/// The scene keeps its folder relative to the current directory, so the file must lie below it.
std::optional<TChosenFile> ChooseScene(const char* title, bool save)
{
    return ChooseFile({.title = title,
                       .startFolder = kScenesFolder,
                       .filters = {{"Scene file (*.xml)", "*.xml"}},
                       .initialName = "*.xml",
                       .defaultExtension = "xml",
                       .save = save,
                       .insideOnly = true});
}

bool Save(const std::string& path)
{
    CreateFolders(kScenesFolder);
    // What the panel shows is what the user means to save.
    g_SceneManager.TakeTypedEdits();
    if (!g_SceneManager.SaveScene(path)) {
        // The title must not go on telling of an earlier save.
        ShowStatus();
        ShowErrorBox(NotSavedMessage("The scene", path));
        return false;
    }
    ShowStatus("saved");
    return true;
}

bool SaveAs()
{
    const std::optional<TChosenFile> chosen = ChooseScene("Select Scene to save", /*save=*/true);
    return chosen && Save(chosen->path);
}

/// Under the name it has, else under one that the user chooses.
bool SaveUnderItsName()
{
    return g_SceneManager.SceneFile.empty() ? SaveAs() : Save(g_SceneManager.ScenePath());
}

/// What the load could not take as the file has it, when there is any.
void ShowLoadWarnings(const std::string& path)
{
    constexpr size_t kShown = 8; // a box must fit on the screen
    const std::vector<std::string>& warnings = g_SceneManager.LoadWarnings();
    if (warnings.empty())
        return;
    std::string text = std::string(FileNameOf(path)) + " is loaded, but not all of it as the file has it.";
    for (size_t i = 0; i < std::min(warnings.size(), kShown); ++i)
        text += "\n\n" + warnings[i];
    if (warnings.size() > kShown)
        text += Format("\n\n%zu more in Log.txt.", warnings.size() - kShown);
    ShowWarningBox(text);
}

/// "2 files", "1 node", or both with "and" between them: missing or damaged files, refused nodes.
std::string LeftOutText(const TOutputResult& result)
{
    const auto count = [](int n, const char* one, const char* more) {
        return n == 0 ? std::string() : Format("%i %s", n, n == 1 ? one : more);
    };
    const std::string files = count(result.missingFiles, "file", "files");
    const std::string nodes = count(result.leftOutNodes, "node", "nodes");
    return files.empty() || nodes.empty() ? files + nodes : files + " and " + nodes;
}

void Report(const TOutputResult& result, const char* done)
{
    if (!result) {
        ShowStatus(); // no note of an earlier success
        ShowErrorBox(result.error);
    } else if (result.missingFiles > 0 || result.leftOutNodes > 0)
        ShowStatus(Format("%s without %s: see Log.txt", done, LeftOutText(result).c_str()));
    else
        ShowStatus(done);
}

} // namespace

bool MayDropScene()
{
    if (!g_SceneManager.HasUnsavedChanges())
        return true;
    const std::string name = g_SceneManager.SceneFile.empty() ? "The new scene" : g_SceneManager.SceneFile;
    const Answer answer = AskYesNoCancel(name + " has changes that have not been saved. Save them first?\n\n"
                                                "No lets them go. Cancel goes back to the scene.");
    return answer == Answer::No || (answer == Answer::Yes && SaveUnderItsName());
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
    // Its boxes, about files that it does not find, come while it has read only part of the file. Each holds
    // back a close for as long as it is up, and no message is taken between them, so a close that comes
    // during the load is handled once it has ended.
    if (g_SceneManager.ReplaceScene(chosen->path)) {
        ShowStatus();
        ShowLoadWarnings(chosen->path);
    } else if (const std::string& failure = g_SceneManager.LoadFailure(); !failure.empty()) {
        ShowStatus();
        ShowErrorBox(chosen->path + " could not be loaded: " + failure + ".");
    } else
        ShowErrorBox(chosen->path + " could not be loaded as a scene.");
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
                                                          .filters = {{"Scene file (*.ini)", "*.ini"}},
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
