#pragma once

#include "engine/base/geometry.h"
#include "engine/base/resource_ref.h"
#include "engine/formats/emd_file.h"

class TAnimation;
struct TEffectRef;

/// Where a mesh's texture is looked for when its own folder lacks it.
inline constexpr char kMeshTextureFallbackFolder[] = "Data\\Textures\\";

/// A mesh on the device. It is shared by all who name its file, so each gives it a placement and an animation
/// just before use and relies on nothing that was set earlier.
class TEMDMesh {
public:
    /// `path` gives the folder of the textures. False for a damaged file, which changes nothing.
    bool Load(std::string_view path, ByteView image);
    /// Loads the textures from the mesh's folder or, failing that, from kMeshTextureFallbackFolder.
    void ResolveTextures();
    void ReleaseTextures();

    /// Around all vertices, in model space.
    const TBoundBox& Bounds() const { return bounds_; }
    const std::vector<TEMDHelper>& Helpers() const { return file_.helpers; }

    // Each of these rebuilds the world matrix, which puts the centre of Bounds() at the position.

    void SetPosition(Vec3 position);
    void SetRotation(Vec3 degrees);
    /// The translation of `rotation` is ignored.
    void SetMatrix(const Mat4& rotation);
    /// A scale of 0 counts as 1.
    void SetScale(Vec3 scale);
    /// Scales uniformly so that Bounds() is that high, and gives the scale.
    float ScaleToHeight(float height);
    /// ScaleToHeight, SetMatrix and SetPosition in one.
    void Place(float height, const Mat4& rotation, Vec3 position);

    const Mat4& World() const { return world_; }
    /// Bounds() scaled, about the position and not rotated.
    TBoundBox HalfExtents() const;
    /// Replaces `boxes` by the axis-aligned box of each object in the world.
    void GetWorldBoxes(std::vector<TBoxCorners>& boxes) const;
    /// Where a helper point is in the world, following the attached animation; its axes are not scaled.
    /// Nothing for an index that names none.
    std::optional<Mat4> GetHelperWorldMatrix(int helper);

    /// Moves the mesh by `graph` until another, or null, is attached. Prefer TAttachedGraph.
    void AttachAnimGraph(TAnimation* graph);

    /// Draws with the fixed pipeline, blended by the textures' alpha and cut off below `alphaRef`. Leaves
    /// blending and the alpha test off, and the blend factors at SRCALPHA and ONE.
    void Render(const Mat4& world, int alphaRef);
    /// At its own placement.
    void Render() { Render(world_, 0); }
    /// Draws with the technique, or with the variant of it that the attached animation asks for. It gives the
    /// effect "Bones", and "Untextured" = 1 for faces without a texture; the rest is the caller's to set.
    void RenderWithEffect(const TEffectRef& effect, std::string_view technique, int alphaRef);

private:
    /// What an object of the file has on the device.
    struct TObjectBuffers {
        TBoundBox bounds;
        int vertexSlot = -1;
        /// One for each face group.
        std::vector<int> indexSlots;
        /// The vertex buffer holds some animation's positions.
        bool morphed = false;
    };

    void CreateBuffers();
    void ComputeBounds();
    void UpdateWorldMatrix();
    /// Scales, and takes the centre of Bounds() to the origin.
    Mat4 ScaleMatrix() const;

    void UpdatePalette();
    void UpdateVertices();
    void UpdateAnimation(const TEffectRef& effect, std::string& technique);
    void BindMaterial(int material) const;
    bool HasTexture(int material) const;
    void DrawObjects(const TEffectRef& effect) const;

    TEMDFile file_;
    std::string folder_;
    std::vector<TObjectBuffers> buffers_;
    /// The layers of each material.
    std::vector<std::vector<TResourceRef>> textures_;
    std::vector<Mat4> inverseBind_;
    std::vector<Mat4> palette_;
    TAnimation* graph_ = nullptr;

    TBoundBox bounds_;
    Vec3 position_;
    Mat4 rotation_;
    Vec3 scale_ = {1, 1, 1};
    Mat4 world_;
};

/// Attaches an animation for a scope, so that a shared mesh never keeps a pointer to one that is gone.
class TAttachedGraph {
public:
    TAttachedGraph(TEMDMesh& mesh, TAnimation* graph) : mesh_(mesh) { mesh_.AttachAnimGraph(graph); }
    TAttachedGraph(const TAttachedGraph&) = delete;
    TAttachedGraph& operator=(const TAttachedGraph&) = delete;
    ~TAttachedGraph() { mesh_.AttachAnimGraph(nullptr); }

private:
    TEMDMesh& mesh_;
};
