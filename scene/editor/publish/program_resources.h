#pragma once

#include "engine/formats/icon_file.h"

/// Whether the address space has room for what WriteProgramResources needs besides the pack, for a program
/// file of that size. A 32-bit program may not have it, and the update may then fail or worse.
bool HasRoomToStore(uint64_t programSize, size_t packSize);

/// Gives the program file at `path` this media pack and, unless `icon` is empty, this icon in place of its
/// first one. Its other resources stay. After a failure the file may be unusable.
[[nodiscard]] bool WriteProgramResources(const std::string& path, ByteView pack,
                                         std::span<const TIconImage> icon);
