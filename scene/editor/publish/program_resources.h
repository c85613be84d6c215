#pragma once

#include "engine/formats/icon_file.h"

/// Gives the program file at `path` this media pack and, unless `icon` is empty, this icon in place of its
/// first one. Its other resources stay. After a failure the file may be unusable.
[[nodiscard]] bool WriteProgramResources(const std::string& path, ByteView pack,
                                         std::span<const TIconImage> icon);
