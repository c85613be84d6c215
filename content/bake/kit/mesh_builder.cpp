/*
 * Collects materials, bones, helpers and shapes into one mesh, then encodes the mesh itself or
 * clips that move it. The Add methods for materials, bones and helpers return indices that later
 * calls take, so materials come before the layers that name them and parents before their
 * children. Both clip encoders sample a caller's function at the times from KeyTimes, passing it
 * the time as a fraction from 0 to 1. They read the bones and vertices gathered so far, so the
 * mesh should be complete by then.
 */
#include "content/bake/kit/mesh_builder.h"

#include "content/bake/kit/mesh_files.h"
#include "content/bake/kit/output.h"

#include <algorithm>

namespace {

/// The item whose `field` is `key`; appended when there is none.
template <class Item, class Key>
Item& FindOrAdd(std::vector<Item>& items, Key Item::*field, const Key& key)
{
    if (const auto found = std::ranges::find(items, key, field); found != items.end())
        return *found;
    // The reference that is returned holds only until the vector grows again.
    items.emplace_back().*field = key;
    return items.back();
}

std::vector<int> KeyTimes(int length, int step)
{
    if (length <= 0 || step <= 0)
        FailBake("A clip needs a length and a step");
    std::vector<int> times;
    // The end always gets a key of its own, even after a shorter gap: length 100 and step 40 give
    // 0, 40, 80, 100. As the loop stops before the length, length 80 gives 0, 40, 80 without a
    // duplicate.
    for (int time = 0; time < length; time += step)
        times.push_back(time);
    times.push_back(length);
    return times;
}

} // namespace

int TMeshBuilder::AddMaterial(const std::string& texture, bool wrap)
{
    file_.materials.push_back({{texture}, wrap, wrap});
    return int(file_.materials.size()) - 1;
}

void TMeshBuilder::AddLayer(int material, const std::string& texture)
{
    file_.materials.at(size_t(material)).layers.push_back(texture);
}

int TMeshBuilder::AddBone(const std::string& name, int parent, Vec3 joint)
{
    // A negative parent marks a root. A parent's index must be below its child's, because
    // EncodeBoneClip works through the bones once, in order, and looks up the parent's result.
    if (file_.bones.size() == kMaxBones || parent >= std::ssize(file_.bones))
        FailBake("The bone " + name + " is one too many, or comes before its parent");
    file_.bones.push_back({name, parent, {Quat(), joint}});
    return int(file_.bones.size()) - 1;
}

int TMeshBuilder::AddHelper(const std::string& name, int bone, const Mat4& placement)
{
    file_.helpers.push_back({name, bone, TPose::Of(placement)});
    return int(file_.helpers.size()) - 1;
}

void TMeshBuilder::Add(const TShape& shape, int material, const std::string& objectName)
{
    // Shapes added under one name grow the same object, and within it, triangles of one material
    // share a group.
    TEMDObject& object = FindOrAdd(file_.objects, &TEMDObject::name, objectName);
    // Taken before the vertices are appended, because a shape counts its corners from 0: in an
    // object that has 24 vertices, corner 2 becomes index 26.
    const size_t first = object.vertices.size();
    if (first + shape.vertices.size() > kEMDMaxDrawVertices)
        FailBake("The object " + objectName + " has too many vertices");
    object.vertices.insert(object.vertices.end(), shape.vertices.begin(), shape.vertices.end());
    TEMDFaceGroup& group = FindOrAdd(object.groups, &TEMDFaceGroup::material, material);
    for (const auto& triangle : shape.triangles)
        for (const size_t corner : triangle)
            group.indices.push_back(uint16_t(first + corner));
}

TBoundBox TMeshBuilder::Bounds() const
{
    TShape all;
    for (const TEMDObject& object : file_.objects)
        all += {object.vertices, {}};
    return all.Bounds();
}

Bytes TMeshBuilder::Encode() const
{
    Bytes bytes = EncodeEMD(file_);
    // The result is parsed again only as a check, so a broken mesh stops the bake instead of being
    // written.
    if (!ParseEMD(bytes))
        FailBake("A mesh has a position that is no number, or names a bone or material that it lacks");
    return bytes;
}

Bytes TMeshBuilder::EncodeBoneClip(int lengthMs, int stepMs,
                                   const std::function<Mat4(int, float)>& move) const
{
    TESAFile clip{lengthMs, stepMs, {}};
    for (const TEMDBone& bone : file_.bones)
        clip.bones.push_back({bone.name, bone.parent, {}, {}});
    for (const int time : KeyTimes(lengthMs, stepMs)) {
        // Holds, for the current time, the matrix that takes each bone's surroundings from the
        // bind pose to the moved one. It starts empty at each key, and its indices match the
        // bones'.
        std::vector<Mat4> skinning;
        for (size_t i = 0; i < file_.bones.size(); ++i) {
            const TEMDBone& bone = file_.bones[i];
            // The bone's own move applies before its bind placement, so it acts about the joint.
            // The parent's skinning then carries the result along. If all moves are the identity,
            // each pose equals its bind pose and each skinning matrix is the identity.
            Mat4 pose = move(int(i), float(time) / float(lengthMs)) * bone.bind.Matrix();
            if (bone.parent >= 0)
                pose = pose * skinning[size_t(bone.parent)];
            skinning.push_back(Inverse(bone.bind.Matrix()) * pose);
            // The keys store the pose with the parents' motion already in it, not relative to the
            // parent.
            clip.bones[i].positions.push_back({time, pose.Translation()});
            clip.bones[i].rotations.push_back({time, RotationOf(pose)});
        }
    }
    return EncodeESA(clip);
}

Bytes TMeshBuilder::EncodeVertexClip(int lengthMs, int stepMs, const std::vector<std::string>& objects,
                                     const std::function<Vec3(Vec3, float)>& move) const
{
    TEFAFile clip{lengthMs, stepMs, {}};
    const std::vector<int> times = KeyTimes(lengthMs, stepMs);
    for (const std::string& name : objects) {
        const auto object = std::ranges::find(file_.objects, name, &TEMDObject::name);
        if (object == file_.objects.end())
            FailBake("A clip moves the object " + name + ", which the mesh lacks");
        TObjectTracks& moved = clip.objects.emplace_back(TObjectTracks{name, {}});
        // The tracks follow the order of the object's vertices, one for each. Vertices added to
        // the object afterwards would have no track in this clip.
        for (const TEMDVertex& vertex : object->vertices) {
            TVertexTrack& track = moved.tracks.emplace_back();
            for (const int time : times)
                track.keys.push_back({time, move(vertex.position, float(time) / float(lengthMs))});
        }
    }
    return EncodeEFA(clip);
}
