// What the two sound nodes share.
#pragma once

#include "engine/base/math.h"
#include "scene/node_desc.h"

#include <optional>
#include <string>

inline constexpr char kSoundGroup[] = "SFX";
inline constexpr size_t kMaxSoundPath = TNode_Desc::kMaxSoundPath;

/// The sound manager's volume for a gain from 0 to 1.
constexpr int VolumePercent(float gain)
{
    return TruncToInt(Clamp(gain * 100, 0, 100));
}

/// Lets the user pick a file, and gives its path as that of a file in "Data\Sound\".
std::optional<std::string> ChooseSoundFile();
/// Puts the path on a button, or "Load" when it is empty.
void ShowSoundFile(std::string_view button, const std::string& path);
