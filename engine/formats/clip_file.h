// Animation clip files: ESA moves bones, EFA moves vertices. Times are milliseconds. Key k of a track stands
// at k times the step, except the last, which stands at the clip's length.
#pragma once

#include "engine/base/bytes.h"
#include "engine/base/matrix.h"

inline constexpr std::string_view kESAMagic("esa\0", 4);
inline constexpr std::string_view kEFAMagic("efa\0", 4);
inline constexpr uint16_t kESAVersion = 0x303;
inline constexpr uint16_t kEFAVersion = 0x306;

struct TPositionKey {
    int32_t time = 0;
    Vec3 position;
};

struct TRotationKey {
    int32_t time = 0;
    Quat rotation;
};

/// The keys are poses in model space: the parent's motion is already in them.
struct TBoneTrack {
    std::string name;
    int parent = -1;
    std::vector<TPositionKey> positions;
    std::vector<TRotationKey> rotations;
};

struct TESAFile {
    int length = 0;
    int step = 0;
    std::vector<TBoneTrack> bones;
};

struct TVertexTrack {
    std::vector<TPositionKey> keys;
    size_t vectorsPerKey = 0;
    /// Those of the first key, then those of the second, and so on.
    std::vector<Vec3> vectors;
};

struct TObjectTracks {
    /// Of the mesh object that it animates.
    std::string name;
    /// One for each of the object's file vertices.
    std::vector<TVertexTrack> tracks;
};

struct TEFAFile {
    int length = 0;
    int step = 0;
    std::vector<TObjectTracks> objects;
};

// A truncated or inconsistent file is refused as a whole. In a result the step is positive and the length is
// not negative; a track may have any number of keys, none included.

std::optional<TESAFile> ParseESA(ByteView bytes);
std::optional<TEFAFile> ParseEFA(ByteView bytes);
