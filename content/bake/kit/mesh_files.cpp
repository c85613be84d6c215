/*
 * Serialises meshes and clips held in memory into EMD, ESA and EFA bytes. Each encoder writes a
 * header, then nests WriteList calls for the parts below it. Everything goes into one writer in
 * sequence and is not patched afterwards, so the order of the statements is the file layout. The
 * structures must already be consistent, because no sizes or indices are checked here.
 */
#include "content/bake/kit/mesh_files.h"

#include "engine/formats/byte_writer.h"

#include <algorithm>

namespace {

void WriteCount(TByteWriter& writer, size_t count)
{
    writer.Write(int32_t(count));
}

/// The number of items, then each through `write`.
template <class Item, class Write>
void WriteList(TByteWriter& writer, const std::vector<Item>& items, Write write)
{
    WriteCount(writer, items.size());
    std::ranges::for_each(items, write);
}

// Position and normal each carry the influences, but their count is written only before the first
// list. The pairs are gathered in a writer of their own because that count must precede them and
// slots without weight are skipped: weights of 0.75, 0.25, 0 and 0 give a count of 2 and two
// pairs. Without `skinned` the count is 0 and both lists are empty.
void WriteVertex(TByteWriter& writer, const TEMDVertex& vertex, bool skinned)
{
    TByteWriter influences;
    size_t influenceCount = 0;
    for (size_t i = 0; skinned && i < vertex.weights.size(); ++i) {
        if (vertex.weights[i] > 0) {
            influences.Write(int32_t(vertex.bones[i]));
            influences.Write(vertex.weights[i]);
            ++influenceCount;
        }
    }
    writer.Write(vertex.position);
    WriteCount(writer, influenceCount);
    writer.Append(influences.Data());
    WriteCount(writer, 1); // normal
    writer.Write(vertex.normal);
    writer.Append(influences.Data());
    WriteCount(writer, 1); // channel
    WriteCount(writer, 1); // pair of coordinates
    writer.Write(vertex.uv[0]);
}

// Indices must come in threes, since the triangle count rounds down while every index is written.
// Six indices give a count of 2, six 32-bit indices and two blocks of 24 zero bytes.
void WriteFaceGroup(TByteWriter& writer, const TEMDFaceGroup& group)
{
    // Every corner takes its vertex's only normal and only coordinates.
    const Bytes zeroIndices(group.indices.size() * sizeof(int32_t));
    writer.Write(int32_t(group.material));
    WriteCount(writer, group.indices.size() / 3);
    for (const uint16_t index : group.indices)
        writer.Write(int32_t(index));
    writer.Append(zeroIndices);
    WriteCount(writer, 1); // channel
    writer.Append(zeroIndices);
}

// The vectors of all keys lie in one flat run that a single iterator walks: 3 keys with 2 vectors
// each consume 6. `vectors` must hold that many, as its end is not checked.
void WriteVertexTrack(TByteWriter& writer, const TVertexTrack& track)
{
    WriteCount(writer, track.keys.size());
    WriteCount(writer, track.vectorsPerKey);
    auto vector = track.vectors.begin();
    for (const TPositionKey& key : track.keys) {
        writer.Write(key.position);
        writer.Write(key.time);
        for (size_t i = 0; i < track.vectorsPerKey; ++i)
            writer.Write(*vector++);
    }
}

TByteWriter StartClip(std::string_view magic, uint16_t version, int32_t length, int32_t step)
{
    TByteWriter writer;
    writer.Append(AsBytes(magic));
    writer.Write(version);
    writer.Write(length);
    writer.Write(step);
    return writer;
}

} // namespace

Bytes EncodeEMD(const TEMDFile& file)
{
    TByteWriter writer;
    writer.Append(AsBytes(kEMDMagic));
    writer.Write(kEMDNewestVersion);
    // This count has 16 bits and another field follows it, so the materials are looped over by
    // hand instead of through WriteList.
    writer.Write(uint16_t(file.materials.size()));
    writer.Write(uint16_t(0));
    for (const TEMDMaterial& material : file.materials) {
        writer.Write(int32_t(material.wrapU));
        writer.Write(int32_t(material.wrapV));
        WriteList(writer, material.layers, [&](const std::string& layer) { writer.WriteText(layer); });
    }
    WriteList(writer, file.bones, [&](const TEMDBone& bone) {
        writer.WriteText(bone.name);
        writer.Write(int32_t(bone.parent));
        writer.Write(bone.bind);
    });
    WriteList(writer, file.helpers, [&](const TEMDHelper& helper) {
        writer.WriteText(helper.name);
        writer.Write(int32_t(helper.bone));
        writer.Write(helper.placement);
    });
    WriteList(writer, file.objects, [&](const TEMDObject& object) {
        writer.WriteText(object.name);
        // In a mesh without bones the weights of the vertices are dropped, so no influence names a
        // bone that the file lacks.
        WriteList(writer, object.vertices,
                  [&](const TEMDVertex& vertex) { WriteVertex(writer, vertex, !file.bones.empty()); });
        WriteList(writer, object.groups, [&](const TEMDFaceGroup& group) { WriteFaceGroup(writer, group); });
    });
    return writer.Data();
}

Bytes EncodeESA(const TESAFile& file)
{
    TByteWriter writer = StartClip(kESAMagic, kESAVersion, file.length, file.step);
    const auto writeKey = [&](const auto& key) { writer.Write(key); };
    WriteList(writer, file.bones, [&](const TBoneTrack& bone) {
        writer.WriteText(bone.name);
        writer.Write(int32_t(bone.parent));
        WriteList(writer, bone.positions, writeKey);
        WriteList(writer, bone.rotations, writeKey);
    });
    return writer.Data();
}

Bytes EncodeEFA(const TEFAFile& file)
{
    TByteWriter writer = StartClip(kEFAMagic, kEFAVersion, file.length, file.step);
    WriteList(writer, file.objects, [&](const TObjectTracks& object) {
        writer.WriteText(object.name);
        WriteList(writer, object.tracks, [&](const TVertexTrack& track) { WriteVertexTrack(writer, track); });
    });
    return writer.Data();
}
