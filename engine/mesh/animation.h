#pragma once

#include "engine/base/matrix.h"

#include <span>
#include <string>
#include <vector>

struct TAnimBone {
    /// Given by the mesh that the animation is attached to.
    Mat4 inverseBind;
    /// From the bind pose to the pose shown.
    Mat4 skinning;
    /// `skinning` at the last change of node.
    Mat4 blendFrom;
};

/// What moves a mesh.
class TAnimation {
public:
    virtual ~TAnimation() = default;

    virtual void Clear() = 0;
    virtual void Update(float dt) = 0;
    /// Brings every bone's skinning matrix to the current time.
    virtual void EvaluateBones() = 0;
    /// Turns the name of a technique into that of its variant for what is playing.
    virtual void AddTechniqueSuffix(std::string& technique) const = 0;
    /// Where the file vertex `track` of the object in `row` is now.
    virtual Vec3 GetObjectPosition(int row, int track) const = 0;
    /// The row of a mesh object whose vertices are being moved; -1 for any other.
    virtual int FindObject(std::string_view name) const = 0;

    /// They match the mesh's bones by index.
    std::span<TAnimBone> Bones() { return bones_; }

protected:
    std::vector<TAnimBone> bones_;
};
