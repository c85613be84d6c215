/*
 * Samples keyed animation at a given time. FindKeys turns milliseconds into two neighbouring keys
 * and a fraction, and the getters for bones, positions and vectors interpolate between that pair.
 * ForFile picks the class by extension; the clip keeps its default length and step until Load has
 * parsed an image into file_. The getters check their indices before they look for keys.
 */
#include "engine/mesh/anim_clip.h"

#include "engine/base/math.h"
#include "engine/base/text.h"

#include <algorithm>

namespace {

/// The two keys around a time, and how far it is from the first to the second.
struct TKeyInterval {
    size_t from, to;
    float fraction;
};

/// `keys` is not empty. They stand a fixed step apart, so nothing is searched.
TKeyInterval FindKeys(const std::vector<TPositionKey>& keys, float time, int step)
{
    // With keys at 0, 100 and 200 and a step of 100, time 150 gives keys 1 and 2 and fraction 0.5.
    // Time 500 is held at key 2 for both ends, so the duration is 0 and the fraction too, without
    // a division. A negative time is held at key 0.
    const size_t last = keys.size() - 1;
    const size_t from = std::min(size_t(std::max(TruncToInt(time / float(step)), 0)), last);
    const size_t to = std::min(from + 1, last);
    const auto duration = float(int64_t(keys[to].time) - keys[from].time);
    return {from, to, duration > 0 ? Clamp((time - float(keys[from].time)) / duration, 0, 1) : 0};
}

Vec3 PositionIn(const std::vector<TPositionKey>& keys, const TKeyInterval& interval)
{
    return Lerp(keys[interval.from].position, keys[interval.to].position, interval.fraction);
}

template <class Item>
const Item* ItemAt(const std::vector<Item>& items, int index)
{
    return index >= 0 && size_t(index) < items.size() ? &items[size_t(index)] : nullptr;
}

template <class File>
bool Adopt(std::optional<File> parsed, File& file)
{
    // Moving the contents out does not empty the optional, so has_value() below still tells
    // whether parsing succeeded.
    if (parsed)
        file = std::move(*parsed);
    return parsed.has_value();
}

} // namespace

std::unique_ptr<TAnimClip> TAnimClip::ForFile(std::string_view name)
{
    if (EqualsNoCase(ExtensionOf(name), "ESA"))
        return std::make_unique<TESAAnimClip>();
    if (EqualsNoCase(ExtensionOf(name), "EFA"))
        return std::make_unique<TEFAAnimClip>();
    return nullptr;
}

bool TESAAnimClip::Load(ByteView image)
{
    return Adopt(ParseESA(image), file_);
}

Mat4 TESAAnimClip::GetBoneMatrix(float time, int bone) const
{
    const TBoneTrack* track = ItemAt(file_.bones, bone);
    if (!track || track->positions.empty() || track->rotations.empty())
        return {};
    const TKeyInterval keys = FindKeys(track->positions, time, file_.step);
    const auto rotation = [&](size_t key) {
        // The key numbers come from the positions. A track with fewer rotations holds its last
        // one.
        return track->rotations[std::min(key, track->rotations.size() - 1)].rotation;
    };
    return WithTranslation(RotationMatrix(Slerp(rotation(keys.from), rotation(keys.to), keys.fraction)),
                           PositionIn(track->positions, keys));
}

bool TEFAAnimClip::Load(ByteView image)
{
    return Adopt(ParseEFA(image), file_);
}

int TEFAAnimClip::FindObject(std::string_view name) const
{
    for (size_t row = 0; row < file_.objects.size(); ++row)
        if (EqualsNoCase(file_.objects[row].name, name))
            return int(row);
    return -1;
}

const TVertexTrack* TEFAAnimClip::FindTrack(int row, int track) const
{
    const TObjectTracks* object = ItemAt(file_.objects, row);
    const TVertexTrack* found = object ? ItemAt(object->tracks, track) : nullptr;
    // A track without keys counts as missing, because FindKeys needs at least one.
    return found && !found->keys.empty() ? found : nullptr;
}

Vec3 TEFAAnimClip::GetObjectPosition(float time, int row, int track) const
{
    const TVertexTrack* found = FindTrack(row, track);
    return found ? PositionIn(found->keys, FindKeys(found->keys, time, file_.step)) : Vec3();
}

Vec3 TEFAAnimClip::GetObjectVector(float time, int row, int track, int column) const
{
    const TVertexTrack* found = FindTrack(row, track);
    if (!found || column < 0 || size_t(column) >= found->vectorsPerKey)
        return TAnimClip::GetObjectVector(time, row, track, column);
    const TKeyInterval keys = FindKeys(found->keys, time, file_.step);
    const auto vector = [&](size_t key) {
        // The vectors lie key by key: with 3 for each key, column 1 of key 2 is at 2 * 3 + 1 = 7.
        return found->vectors[key * found->vectorsPerKey + size_t(column)];
    };
    return Lerp(vector(keys.from), vector(keys.to), keys.fraction);
}
