#pragma once

#include <optional>
#include <string>
#include <string_view>

/// scene-editor.exe /SCENE -INI publishes a scene without the user. Either character starts either switch, so
/// the names can hold neither.
struct TBatchJob {
    /// As typed, but for the blanks at the end: in "Data\Scenes\" and in "SaverData\".
    std::string scene, ini;
};

/// `commandLine` starts with the program's path. Nothing unless it has both switches.
std::optional<TBatchJob> ParseBatchJob(std::string_view commandLine);
