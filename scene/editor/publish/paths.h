// Keeping names that come from scene and INI files inside the folder that they are meant for.
#pragma once

#include <optional>
#include <string>
#include <string_view>

/// `path` as "a\b\c", with "." and ".." resolved; a leading separator means nothing, but two start a network
/// path. Nothing unless that names something strictly inside the folder that it starts from.
std::optional<std::string> ConfinedPath(std::string_view path);

/// Whether `path` lies in `folder` or below it. Both are absolute.
bool IsInsideFolder(const std::string& path, const std::string& folder);
