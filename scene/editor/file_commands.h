// The editor's commands on files, with their dialogs. Each tells the user when it fails, and then leaves the
// scene and the files as they were. Load and Save As start in kScenesFolder and take the file chosen, in any
// folder under the current directory; Save writes to the file loaded or saved last.
#pragma once

/// Follows the current directory.
inline constexpr char kScenesFolder[] = "\\Data\\Scenes\\";
inline constexpr char kSaverDataFolder[] = "\\SaverData\\";

/// The empty scene has no file yet, so Save will ask for one.
void NewSceneCommand();
void LoadSceneCommand();
void SaveSceneCommand();
void SaveSceneAsCommand();

/// Whether the scene may be replaced or closed: it has no unsaved changes, or the user has had them saved or
/// let them go. False when the user goes back to work, or the save failed or was cancelled.
bool MayDropScene();

void PublishCommand();
void ExportDataCommand();
void CaptureCubeMapCommand();
