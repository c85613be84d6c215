// Animation clips. Times are milliseconds; outside its keys a track holds the nearest one.
#pragma once

#include "engine/formats/clip_file.h"

#include <memory>

/// A clip answers with the defaults given here for what it does not animate, for an index out of range, and
/// for everything until it is loaded.
class TAnimClip {
public:
    static constexpr int kUnloadedLength = 100000;
    static constexpr int kUnloadedStep = 100;

    /// An unloaded clip of the kind that the extension names; null for an unknown one.
    static std::unique_ptr<TAnimClip> ForFile(std::string_view name);

    virtual ~TAnimClip() = default;

    /// False for a damaged file, which changes nothing.
    virtual bool Load(ByteView image) = 0;
    virtual int GetLength() const = 0;
    virtual int GetFrameStep() const = 0;

    virtual size_t BoneCount() const { return 0; }
    /// The bone's pose in model space.
    virtual Mat4 GetBoneMatrix(float /*time*/, int /*bone*/) const { return {}; }
    virtual void AddTechniqueSuffix(std::string& /*technique*/) const {}

    /// The row of the first object of that name, in any case.
    virtual int FindObject(std::string_view /*name*/) const { return -1; }
    virtual Vec3 GetObjectPosition(float /*time*/, int /*row*/, int /*track*/) const { return {}; }
    virtual Vec3 GetObjectVector(float /*time*/, int /*row*/, int /*track*/, int /*column*/) const
    {
        return {0, 1, 0};
    }
};

/// Skeletal animation.
class TESAAnimClip final : public TAnimClip {
public:
    bool Load(ByteView image) override;
    int GetLength() const override { return file_.length; }
    int GetFrameStep() const override { return file_.step; }
    size_t BoneCount() const override { return file_.bones.size(); }
    Mat4 GetBoneMatrix(float time, int bone) const override;
    void AddTechniqueSuffix(std::string& technique) const override { technique += "_Anim"; }

private:
    TESAFile file_{kUnloadedLength, kUnloadedStep, {}};
};

/// Animation of each vertex.
class TEFAAnimClip final : public TAnimClip {
public:
    bool Load(ByteView image) override;
    int GetLength() const override { return file_.length; }
    int GetFrameStep() const override { return file_.step; }
    int FindObject(std::string_view name) const override;
    Vec3 GetObjectPosition(float time, int row, int track) const override;
    Vec3 GetObjectVector(float time, int row, int track, int column) const override;

private:
    /// Null unless it exists and has keys.
    const TVertexTrack* FindTrack(int row, int track) const;

    TEFAFile file_{kUnloadedLength, kUnloadedStep, {}};
};
