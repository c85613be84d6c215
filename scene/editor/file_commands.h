// The editor's commands on files, with their dialogs. Each tells the user when it fails, and then leaves the
// scene and the files as they were. Scenes are always read from and written to kScenesFolder, whatever folder
// the dialog was in.
#pragma once

/// Follows the current directory.
inline constexpr char kScenesFolder[] = "\\Data\\Scenes\\";
inline constexpr char kSaverDataFolder[] = "\\SaverData\\";

/// The empty scene has no file yet, so Save will ask for one.
void NewSceneCommand();
void LoadSceneCommand();
void SaveSceneCommand();
void SaveSceneAsCommand();

void PublishCommand();
void ExportDataCommand();
void CaptureCubeMapCommand();
