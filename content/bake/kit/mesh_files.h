// Writers of the mesh and clip files. TMeshBuilder is the convenient way to them.
#pragma once

#include "engine/formats/clip_file.h"
#include "engine/formats/emd_file.h"

/// The newest version. Each draw vertex becomes a file vertex of its own, with one texture channel;
/// `positions` and `sources` are not looked at.
Bytes EncodeEMD(const TEMDFile& file);
Bytes EncodeESA(const TESAFile& file);
Bytes EncodeEFA(const TEFAFile& file);
