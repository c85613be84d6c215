// The numbers of the RAR 2.0 container that its reader and its writer share. An archive is a signature and a
// row of blocks. Each block starts with a check, a type, flags and the size of its header; data may follow
// the header.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

inline constexpr std::string_view kRarSignature{"Rar!\x1A\x07\0", 7};

enum class RarBlock : uint8_t { Archive = 0x73, File = 0x74, End = 0x7B };

inline constexpr size_t kRarBlockHeaderSize = 7;
inline constexpr size_t kRarArchiveHeaderSize = 13;
/// Up to the name.
inline constexpr size_t kRarFileHeaderSize = 32;

/// Flags of any block.
inline constexpr uint16_t kRarHasData = 0x8000;
/// Flags of the archive block.
inline constexpr uint16_t kRarArchiveComment = 0x02, kRarArchiveSolid = 0x08;
/// Flags of a file block.
inline constexpr uint16_t kRarSplit = 0x03, kRarEncrypted = 0x04, kRarFileComment = 0x08, kRarSolid = 0x10,
                          kRarFolder = 0xE0, kRarLarge = 0x100;

inline constexpr uint8_t kRarOldestVersion = 13, kRarVersion = 20;
inline constexpr uint8_t kRarStored = 0x30;
