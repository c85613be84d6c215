/*
 * Reads a binary EMD model front to back: materials, bones, helpers and objects, with the version
 * deciding which fields are present. The file gives each vertex lists of normals and texture
 * coordinates, and the corners of its triangles pick from them. An object's vertices are therefore
 * read first, then the corners, which collect the combinations in use, and at last each
 * combination becomes one draw vertex. Faults are noted in the shared reader, and Parse returns
 * nothing if there was one.
 */
#include "engine/formats/emd_file.h"

#include "engine/formats/byte_reader.h"

#include <algorithm>

namespace {

// Parse accepts these four versions and no others; the later comparisons with >= rely on their
// order.
constexpr uint16_t kFirstVersion = 0x300;
constexpr uint16_t kVersionWithBindPose = 0x303;
constexpr uint16_t kVersionWithLayerCount = 0x305;
constexpr uint16_t kVersionWithHelpers = 0x306;

constexpr int kMaxObjects = 9950;
constexpr size_t kLongestName = 127;
constexpr size_t kLongestObjectName = 63;

using TTriple = std::array<int32_t, 3>;

/// Which of a vertex's normals and coordinates a corner uses; -1 for a channel that the vertex lacks.
struct TCombination {
    int normal = 0;
    std::array<int, 2> uv = {-1, -1};
    bool operator==(const TCombination&) const = default;
};

struct TFileVertex {
    /// Position and influences, which all its draw vertices share.
    TEMDVertex common;
    std::vector<Vec3> normals;
    std::vector<std::vector<Vec2>> channels;
    // In the order in which corners first use them. A vertex that no corner uses has none and
    // yields no draw vertex.
    std::vector<TCombination> combinations;
};

// `combination` counts within the vertex's own list, because the final index is not known until
// all groups are read.
struct TCorner {
    size_t vertex, combination;
};

bool IsIndexInto(int index, size_t count)
{
    return index >= 0 && size_t(index) < count;
}

/// The corners of a face group's block of index triples.
std::vector<int32_t> ReadCornerIndices(TByteReader& reader, size_t triangles)
{
    std::vector<int32_t> indices(3 * triangles);
    for (int32_t& index : indices)
        index = reader.Read<int32_t>();
    return indices;
}

/// Fills the object's draw vertices and gives the first of each file vertex.
std::vector<size_t> ExpandVertices(const std::vector<TFileVertex>& vertices, TEMDObject& object)
{
    // Vertices with 2, 0 and 3 combinations give first = {0, 2, 2} and five draw vertices.
    std::vector<size_t> first;
    for (const TFileVertex& vertex : vertices) {
        first.push_back(object.vertices.size());
        for (const TCombination& combination : vertex.combinations) {
            TEMDVertex& drawn = object.vertices.emplace_back(vertex.common);
            // The indices are not checked here: ReadCorners has done so, and ReadObject does not
            // get this far after a fault.
            drawn.normal = vertex.normals[size_t(combination.normal)];
            for (size_t channel = 0; channel < drawn.uv.size(); ++channel)
                if (combination.uv[channel] >= 0)
                    drawn.uv[channel] = vertex.channels[channel][size_t(combination.uv[channel])];
            // The position is added after this loop, so the current size is already its index.
            // Adding it earlier would shift each source by one.
            object.sources.push_back(int(object.positions.size()));
        }
        object.positions.push_back(vertex.common.position);
    }
    return first;
}

class TEMDParser {
public:
    explicit TEMDParser(ByteView bytes) : reader_(bytes) {}

    std::optional<TEMDFile> Parse()
    {
        Require(AsText(reader_.Take(kEMDMagic.size())) == kEMDMagic);
        version_ = reader_.Read<uint16_t>();
        Require(version_ == kFirstVersion || version_ == kVersionWithBindPose ||
                version_ == kVersionWithLayerCount || version_ == kVersionWithHelpers);
        const int materialCount = reader_.Read<uint16_t>();
        reader_.Skip(2);

        for (int i = 0; i < materialCount && reader_.Ok(); ++i)
            file_.materials.push_back(ReadMaterial());
        ReadBones();
        if (version_ >= kVersionWithHelpers)
            ReadHelpers();
        // A larger count is cut down and not refused: 10000 reads 9950 objects and ignores the
        // rest. A negative count reads none.
        const int objectCount = std::min(reader_.Read<int32_t>(), kMaxObjects);
        for (int i = 0; i < objectCount && reader_.Ok(); ++i)
            file_.objects.push_back(ReadObject());
        return reader_.Ok() ? std::optional(std::move(file_)) : std::nullopt;
    }

private:
    /// Fails the file unless `condition` holds; false once it has failed.
    bool Require(bool condition)
    {
        if (!condition)
            reader_.Fail();
        return reader_.Ok();
    }

    std::string ReadName(size_t longest)
    {
        const std::string_view name = reader_.ReadText();
        Require(name.size() <= longest);
        return std::string(name);
    }

    // An index below `count`, or -1 for none; any other value fails the file.
    int ReadOptionalIndex(size_t count)
    {
        const int index = reader_.Read<int32_t>();
        Require(index == -1 || IsIndexInto(index, count));
        return index;
    }

    // Versions before 0x305 have 40 more bytes in front and exactly two layer names; later ones
    // store the number of layers.
    TEMDMaterial ReadMaterial()
    {
        const bool counted = version_ >= kVersionWithLayerCount;
        if (!counted)
            reader_.Skip(40);
        TEMDMaterial material;
        material.wrapU = reader_.Read<int32_t>() != 0;
        material.wrapV = reader_.Read<int32_t>() != 0;
        const size_t layerCount = counted ? reader_.ReadCount(1) : 2;
        // Checked before the loop, so that an excessive count reads no names.
        if (Require(layerCount <= kEMDMaxLayers))
            for (size_t i = 0; i < layerCount; ++i)
                material.layers.push_back(ReadName(kLongestName));
        return material;
    }

    void ReadBones()
    {
        // The vector has its full size before any bone is read, so a parent index may point to a
        // bone further on. The argument is the least that a bone takes: a byte of name and the
        // parent.
        file_.bones.resize(reader_.ReadCount(1 + sizeof(int32_t)));
        for (TEMDBone& bone : file_.bones) {
            bone.name = ReadName(kLongestName);
            bone.parent = ReadOptionalIndex(file_.bones.size());
            if (version_ >= kVersionWithBindPose)
                bone.bind = reader_.Read<TPose>();
        }
    }

    void ReadHelpers()
    {
        // The helpers refer to bones, so ReadBones must have run.
        file_.helpers.resize(reader_.ReadCount(1 + sizeof(int32_t) + sizeof(TPose)));
        for (TEMDHelper& helper : file_.helpers) {
            helper.name = ReadName(kLongestName);
            helper.bone = ReadOptionalIndex(file_.bones.size());
            helper.placement = reader_.Read<TPose>();
        }
    }

    size_t InfluenceSize() const { return version_ == kFirstVersion ? 20 : 8; }

    // Influences beyond those a draw vertex can hold are still read and their bones checked, but
    // they are dropped. The first ones in the file are kept, not the heaviest, and the weights are
    // not rescaled.
    void ReadInfluences(size_t count, TEMDVertex& vertex)
    {
        for (size_t i = 0; i < count; ++i) {
            const int bone = reader_.Read<int32_t>();
            const float weight = reader_.Read<float>();
            // Passes over the 12 further bytes of an influence in the first version, and over none
            // in later ones.
            reader_.Skip(InfluenceSize() - 8);
            Require(IsIndexInto(bone, file_.bones.size()));
            if (i < vertex.weights.size()) {
                vertex.bones[i] = uint8_t(bone);
                vertex.weights[i] = weight;
            }
        }
    }

    TFileVertex ReadVertex()
    {
        TFileVertex vertex;
        vertex.common.position = reader_.Read<Vec3>();
        Require(IsFinite(vertex.common.position));
        const size_t influenceCount = reader_.ReadCount(InfluenceSize());
        ReadInfluences(influenceCount, vertex.common);

        // Every normal repeats the influences; drawing has no use for them.
        const size_t influenceBytes = influenceCount * InfluenceSize();
        // With 3 influences of 8 bytes, each normal takes 24 bytes more than its own vector.
        vertex.normals.resize(reader_.ReadCount(sizeof(Vec3) + influenceBytes));
        for (Vec3& normal : vertex.normals) {
            normal = reader_.Read<Vec3>();
            reader_.Skip(influenceBytes);
        }

        vertex.channels.resize(reader_.ReadCount(sizeof(int32_t)));
        for (std::vector<Vec2>& channel : vertex.channels) {
            channel.resize(reader_.ReadCount(sizeof(Vec2)));
            for (Vec2& uv : channel)
                uv = reader_.Read<Vec2>();
        }
        return vertex;
    }

    /// Reads a face group's triangles and adds the combinations that they use to `vertices`.
    std::vector<TCorner> ReadCorners(std::vector<TFileVertex>& vertices)
    {
        // Each triangle has at least a triple of vertex indices and one of normal indices. The
        // file stores all the vertex triples first, then all the normal triples, then a block for
        // each channel.
        const size_t triangles = reader_.ReadCount(2 * sizeof(TTriple));
        const std::vector<int32_t> vertexOf = ReadCornerIndices(reader_, triangles);
        const std::vector<int32_t> normalOf = ReadCornerIndices(reader_, triangles);
        const auto channelCount = size_t(std::max(reader_.Read<int32_t>(), 0));
        std::vector<std::vector<int32_t>> uvOf;
        // Without triangles a block is empty and reading it cannot fail, so a huge channel count
        // would add empty blocks for a very long time; hence the first condition.
        while (triangles > 0 && uvOf.size() < channelCount && reader_.Ok())
            uvOf.push_back(ReadCornerIndices(reader_, triangles));

        std::vector<TCorner> corners;
        // Require also returns false after an earlier fault, so the loop stops before it uses a
        // bad index.
        for (size_t i = 0; i < vertexOf.size() && Require(IsIndexInto(vertexOf[i], vertices.size())); ++i) {
            TFileVertex& vertex = vertices[size_t(vertexOf[i])];
            Require(IsIndexInto(normalOf[i], vertex.normals.size()) && vertex.channels.size() == uvOf.size());
            TCombination combination{.normal = normalOf[i]};
            // Ok() guards the access to `vertex.channels`, whose size may differ from that of
            // `uvOf` if the check above failed.
            for (size_t channel = 0; channel < uvOf.size() && reader_.Ok(); ++channel) {
                Require(IsIndexInto(uvOf[channel][i], vertex.channels[channel].size()));
                // Channels past the second are checked but not kept, so corners that differ only
                // there share a draw vertex.
                if (channel < combination.uv.size())
                    combination.uv[channel] = uvOf[channel][i];
            }
            corners.push_back({size_t(vertexOf[i]), FindOrAdd(vertex.combinations, combination)});
        }
        return corners;
    }

    // Returns the place of `wanted` in the list. When the search finds nothing, its result equals
    // the old size, which is just where the new entry goes: the third combination gets index 2.
    size_t FindOrAdd(std::vector<TCombination>& combinations, const TCombination& wanted)
    {
        const auto index = size_t(std::ranges::find(combinations, wanted) - combinations.begin());
        if (index == combinations.size()) {
            combinations.push_back(wanted);
            // Counts over all the vertices of the object, not just this list.
            Require(++drawVertexCount_ <= kEMDMaxDrawVertices);
        }
        return index;
    }

    TEMDObject ReadObject()
    {
        TEMDObject object;
        object.name = ReadName(kLongestObjectName);
        // A vertex takes at least its position and three counts: influences, normals and channels.
        std::vector<TFileVertex> vertices(reader_.ReadCount(sizeof(Vec3) + 3 * sizeof(int32_t)));
        for (TFileVertex& vertex : vertices)
            vertex = ReadVertex();

        drawVertexCount_ = 0;
        // A group takes at least its material, its number of triangles and its number of channels.
        object.groups.resize(reader_.ReadCount(3 * sizeof(int32_t)));
        std::vector<std::vector<TCorner>> corners;
        for (TEMDFaceGroup& group : object.groups) {
            group.material = ReadOptionalIndex(file_.materials.size());
            // All groups add to the same vertices, so a combination used by two groups yields one
            // draw vertex.
            corners.push_back(ReadCorners(vertices));
        }
        // Has to come before the expansion: ReadCorners may have stored a combination whose normal
        // index failed its check.
        if (!reader_.Ok())
            return {};

        // Indices are worked out in a second pass, since a later group can still add combinations
        // to an early vertex and move all that follow. If a vertex starts at 5, its combination 2
        // gets index 7.
        const std::vector<size_t> first = ExpandVertices(vertices, object);
        for (size_t group = 0; group < corners.size(); ++group)
            for (const TCorner& corner : corners[group])
                object.groups[group].indices.push_back(uint16_t(first[corner.vertex] + corner.combination));
        return object;
    }

    TByteReader reader_;
    TEMDFile file_;
    uint16_t version_ = 0;
    /// Of the object being read.
    size_t drawVertexCount_ = 0;
};

} // namespace

std::optional<TEMDFile> ParseEMD(ByteView bytes)
{
    return TEMDParser(bytes).Parse();
}
