#pragma once

#include "content/bake/kit/mesh_shape.h"

/// Puts shapes, materials, bones and helper points together into a mesh file and its clips. The graph that
/// plays the clips is written with "engine/formats/graph_file.h".
///
///     TMeshBuilder bird;
///     const int feathers = bird.AddMaterial("bird.tga");
///     const int body = bird.AddBone("body", -1, {});
///     const int wing = bird.AddBone("wing", body, {0.2f, 0, 0});
///     bird.Add(Sphere(0.2f), feathers);
///     bird.Add(Box({1, 0.02f, 0.3f}).Moved({0.7f, 0, 0}).BoundTo(wing), feathers);
///     output.Write("Data/Meshes/bird.EMD", bird.Encode());
///     output.Write("Data/Meshes/flap.esa", bird.EncodeBoneClip(800, 40, [&](int bone, float phase) {
///         return bone == wing ? RotationZ(0.6f * std::sin(2 * kPi * phase)) : Mat4();
///     }));
///
/// A model node puts the centre of Bounds() at its position and scales the mesh to the height "sx".
class TMeshBuilder {
public:
    /// The effects' limit.
    static constexpr size_t kMaxBones = 55;

    /// The texture is looked for beside the mesh, then in "Data/Textures". Without `wrap` it is mirrored.
    int AddMaterial(const std::string& texture, bool wrap = true);
    /// One more texture for the material, which goes to the next stage.
    void AddLayer(int material, const std::string& texture);
    /// `joint` is the point in model space about which the bone turns. `parent` is an earlier bone, or -1.
    int AddBone(const std::string& name, int parent, Vec3 joint);
    /// A locator for attached nodes, placed in model space; `bone` may be -1. Gives its "LocatorIndex".
    int AddHelper(const std::string& name, int bone, const Mat4& placement);
    /// Adds the shape to the object of that name, which holds at most 65536 vertices. Objects, and the
    /// materials within one, are drawn in the order in which they first appear.
    void Add(const TShape& shape, int material, const std::string& object = "Mesh");

    TBoundBox Bounds() const;
    const TEMDFile& File() const { return file_; }

    /// The EMD file.
    Bytes Encode() const;
    /// An ESA file. `move(bone, phase)` turns the bone about its joint, and may shift it, on top of its
    /// parent's motion; the phase runs from 0 to 1 over the clip.
    Bytes EncodeBoneClip(int lengthMs, int stepMs,
                         const std::function<Mat4(int bone, float phase)>& move) const;
    /// An EFA file that takes each vertex of the named objects from its `rest` to `move(rest, phase)`.
    /// Normals stay as modelled.
    Bytes EncodeVertexClip(int lengthMs, int stepMs, const std::vector<std::string>& objects,
                           const std::function<Vec3(Vec3 rest, float phase)>& move) const;

private:
    TEMDFile file_;
};
