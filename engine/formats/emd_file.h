// EMD files: one mesh with its materials, skeleton and helper points.
#pragma once

#include "engine/base/bytes.h"
#include "engine/base/matrix.h"

#include <array>

inline constexpr std::string_view kEMDMagic("emd\0", 4);
inline constexpr uint16_t kEMDNewestVersion = 0x306;
inline constexpr size_t kEMDMaxLayers = 8;
inline constexpr size_t kEMDMaxDrawVertices = 65536;

/// A rotation followed by a translation.
struct TPose {
    Quat rotation;
    Vec3 translation;

    /// Drops the scale of `m`.
    static TPose Of(const Mat4& m) { return {RotationOf(m), m.Translation()}; }
    Mat4 Matrix() const { return WithTranslation(RotationMatrix(rotation), translation); }
};

struct TEMDMaterial {
    /// Texture file names, one for each stage.
    std::vector<std::string> layers;
    /// Repeat the texture; otherwise mirror it.
    bool wrapU = true, wrapV = true;
};

struct TEMDBone {
    std::string name;
    /// -1 for a root.
    int parent = -1;
    /// In model space. The identity in files of version 0x300, which carry none.
    TPose bind;
};

/// An attachment point.
struct TEMDHelper {
    std::string name;
    /// -1 when it follows no bone.
    int bone = -1;
    /// In model space, in the bind pose.
    TPose placement;
};

/// A draw vertex, laid out as g_LayoutSkinned.
struct TEMDVertex {
    Vec3 position;
    std::array<float, 4> weights = {1, 0, 0, 0};
    std::array<uint8_t, 4> bones = {};
    Vec3 normal;
    uint32_t color = 0xFFFFFFFF;
    std::array<Vec2, 2> uv = {};
};
static_assert(sizeof(TEMDVertex) == 64);

struct TEMDFaceGroup {
    /// -1 for none.
    int material = -1;
    /// Three draw vertices for each triangle.
    std::vector<uint16_t> indices;
};

/// The file stores a vertex once, with all its normals and texture coordinates. Each combination of them that
/// a corner uses becomes one draw vertex.
struct TEMDObject {
    std::string name;
    /// Of the file's vertices, used or not. Their order is that of a frame animation's tracks.
    std::vector<Vec3> positions;
    std::vector<TEMDVertex> vertices;
    /// For each draw vertex, the file vertex that it comes from.
    std::vector<int> sources;
    std::vector<TEMDFaceGroup> groups;
};

struct TEMDFile {
    std::vector<TEMDMaterial> materials;
    std::vector<TEMDBone> bones;
    std::vector<TEMDHelper> helpers;
    std::vector<TEMDObject> objects;
};

/// Reads the versions 0x300, 0x303, 0x305 and 0x306, and at most 9950 objects. A file that is truncated or
/// beyond the format's limits is refused as a whole; in the result every index names something.
std::optional<TEMDFile> ParseEMD(ByteView bytes);
