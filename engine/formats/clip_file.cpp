/*
 * Parses the two kinds of animation clip, bone tracks and vertex tracks, through one TByteReader
 * each. Both begin with the header that ReadHeader checks. Errors only mark the reader as failed:
 * the loops run on with zeros and empty lists, and the final Ok decides whether the result is
 * returned. Each list is sized by ReadCount, which bounds it by the bytes left.
 */
#include "engine/formats/clip_file.h"

#include "engine/formats/byte_reader.h"

namespace {

constexpr size_t kLongestBoneName = 127;
constexpr size_t kLongestObjectName = 63;

template <class File>
File ReadHeader(TByteReader& reader, std::string_view magic, uint16_t version)
{
    if (AsText(reader.Take(magic.size())) != magic || reader.Read<uint16_t>() != version)
        reader.Fail();
    File file;
    file.length = reader.Read<int32_t>();
    file.step = reader.Read<int32_t>();
    // Also catches a header that was cut short, since its step then reads as 0.
    if (file.length < 0 || file.step <= 0)
        reader.Fail();
    return file;
}

std::string ReadName(TByteReader& reader, size_t longest)
{
    const std::string_view name = reader.ReadText();
    if (name.size() > longest)
        reader.Fail();
    return std::string(name);
}

template <class Key>
std::vector<Key> ReadKeys(TByteReader& reader)
{
    std::vector<Key> keys(reader.ReadCount(sizeof(Key)));
    for (Key& key : keys)
        key = reader.Read<Key>();
    return keys;
}

TVertexTrack ReadVertexTrack(TByteReader& reader)
{
    TVertexTrack track;
    track.keys.resize(reader.ReadCount(sizeof(TPositionKey)));
    // A track without keys still stores its vector count, which must be passed over to reach the
    // next track.
    if (track.keys.empty()) {
        reader.Skip(sizeof(int32_t));
        return track;
    }
    // One vector per key costs 12 bytes for every key: with 10 keys, a count of 3 needs at least
    // 360 bytes to follow.
    track.vectorsPerKey = reader.ReadCount(track.keys.size() * sizeof(Vec3));
    for (TPositionKey& key : track.keys) {
        // Position comes before time here, the reverse of TPositionKey, so the key cannot be read
        // in one piece as ReadKeys does.
        key.position = reader.Read<Vec3>();
        key.time = reader.Read<int32_t>();
        for (size_t i = 0; i < track.vectorsPerKey; ++i)
            track.vectors.push_back(reader.Read<Vec3>());
    }
    return track;
}

} // namespace

std::optional<TESAFile> ParseESA(ByteView bytes)
{
    TByteReader reader(bytes);
    auto file = ReadHeader<TESAFile>(reader, kESAMagic, kESAVersion);
    // The smallest bone takes 13 bytes: an empty name's terminator, the parent and two key counts.
    file.bones.resize(reader.ReadCount(1 + 3 * sizeof(int32_t)));
    for (TBoneTrack& bone : file.bones) {
        bone.name = ReadName(reader, kLongestBoneName);
        bone.parent = reader.Read<int32_t>();
        // -1 stands for no parent. Only the range is checked, so a parent may come later in the
        // list than its child.
        if (bone.parent < -1 || bone.parent >= std::ssize(file.bones))
            reader.Fail();
        bone.positions = ReadKeys<TPositionKey>(reader);
        bone.rotations = ReadKeys<TRotationKey>(reader);
    }
    return reader.Ok() ? std::optional(std::move(file)) : std::nullopt;
}

std::optional<TEFAFile> ParseEFA(ByteView bytes)
{
    TByteReader reader(bytes);
    auto file = ReadHeader<TEFAFile>(reader, kEFAMagic, kEFAVersion);
    file.objects.resize(reader.ReadCount(1 + sizeof(int32_t)));
    for (TObjectTracks& object : file.objects) {
        object.name = ReadName(reader, kLongestObjectName);
        // Even an empty track holds two counts, hence 8 bytes each.
        object.tracks.resize(reader.ReadCount(2 * sizeof(int32_t)));
        for (TVertexTrack& track : object.tracks)
            track = ReadVertexTrack(reader);
    }
    return reader.Ok() ? std::optional(std::move(file)) : std::nullopt;
}
