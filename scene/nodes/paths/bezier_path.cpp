/*
 * Keeps a chain of cubic Bezier segments in shape while it is edited, and measures it so that a
 * flight can move by distance. A successful edit ends in Rebuild, which places the automatic
 * handles and then measures the segments, so the stored lengths match the points again. In a
 * looped path the last anchor repeats the first, so closing, moving and deleting have to treat the
 * two together.
 */
#include "scene/nodes/paths/bezier_path.h"

#include "engine/base/math.h"

#include <algorithm>

namespace {

/// How far from its anchor a new handle stands.
constexpr float kNewHandleReach = 7;
/// An automatic handle reaches this share of the way to the neighbouring anchor.
constexpr float kHandleShare = 0.33f;
/// At an open end it reaches this share of the way to the neighbour's handle.
constexpr float kEndHandleShare = 0.85f;

/// `handle` turned onto the line from `opposite` through `anchor`, at its own distance.
Vec3 Opposing(Vec3 handle, Vec3 anchor, Vec3 opposite)
{
    return anchor + Normalize(anchor - opposite) * Length(handle - anchor);
}

} // namespace

bool TBezierPath::Assign(std::vector<TPathPoint> points, bool looped)
{
    const size_t given = points.size();
    const size_t usable = std::clamp<size_t>(given, 1, kMaxPoints);
    points_ = std::move(points);
    // Leaves 3n + 1 points: 9 become 7, and 150 become 148. An empty list grows to one default
    // point, so that an anchor exists.
    points_.resize(usable - (usable - 1) % 3);
    looped_ = looped;
    Rebuild();
    return points_.size() >= given;
}

int TBezierPath::AnchorOf(int index) const
{
    const int anchor = (index + 1) / 3 * 3;
    return looped_ && anchor == LastPoint() ? 0 : anchor;
}

bool TBezierPath::IsEditable(int index) const
{
    return IsAnchor(index) ? AnchorOf(index) == index : !points_[AnchorOf(index)].autoGenTangent;
}

Vec3 TBezierPath::PointAt(int segment, float along) const
{
    const TPathPoint* p = &Anchor(segment);
    return BezierPoint(1 - along, p[0].position, p[1].position, p[2].position, p[3].position);
}

Vec3 TBezierPath::TangentAt(int segment, float along) const
{
    const TPathPoint* p = &Anchor(segment);
    const auto leg = [p](int i) { return p[i + 1].position - p[i].position; };
    // This is a third of the curve's derivative, which is enough for a direction.
    return Lerp(Lerp(leg(0), leg(1), along), Lerp(leg(1), leg(2), along), along);
}

float TBezierPath::ParameterAt(int segment, float distance) const
{
    if (distance <= 0)
        return 0;
    float marched = 0;
    Vec3 previous = PointAt(segment, 0);
    for (int step = 1; step <= kSteps; ++step) {
        const Vec3 point = PointAt(segment, float(step) / kSteps);
        const float chord = Length(point - previous);
        // `marched` is still below `distance` here, so `chord` cannot be zero in the division.
        // With chords of 2 and a distance of 5, the third step gives (2 + 0.5) / 150.
        if (marched + chord >= distance)
            return (float(step - 1) + (distance - marched) / chord) / kSteps;
        marched += chord;
        previous = point;
    }
    return 1;
}

void TBezierPath::Rebuild()
{
    // Handles shape the segments, so they must be in place before anything is measured.
    PlaceAutomaticHandles();
    lengths_.clear();
    totalLength_ = 0;
    for (int segment = 0; segment < SegmentCount(); ++segment) {
        float length = 0;
        for (int step = 0; step < kSteps; ++step)
            length +=
                Length(PointAt(segment, float(step + 1) / kSteps) - PointAt(segment, float(step) / kSteps));
        totalLength_ += lengths_.emplace_back(std::isfinite(length) ? length : 0);
    }
}

void TBezierPath::PlaceAutomaticHandles()
{
    const int last = LastPoint();
    const auto automatic = [this](int index) { return points_[index].autoGenTangent; };
    if (last == 3) {
        if (automatic(0))
            At(1) = Lerp(At(0), At(3), kHandleShare);
        if (automatic(3))
            At(2) = Lerp(At(3), At(0), kHandleShare);
        return;
    }

    for (int anchor = looped_ ? 0 : 3; anchor < last; anchor += 3) {
        if (!automatic(anchor))
            continue;
        // Anchor 0 of a loop has its incoming handle at the far end: with `last` = 6 that is point
        // 5, and the previous anchor is point 3.
        const int arrival = anchor == 0 ? last : anchor;
        const Vec3 previous = At(arrival - 3);
        const Vec3 next = At(anchor + 3);
        // Both handles lie parallel to the line between the neighbours, each scaled by its own
        // side: neighbours 10 and 20 away give 3.3 and 6.6.
        const Vec3 reach = Normalize(next - previous) * kHandleShare;
        At(anchor + 1) = At(anchor) + reach * Length(next - At(anchor));
        At(arrival - 1) = At(anchor) - reach * Length(previous - At(anchor));
    }
    if (looped_ || last == 0)
        return;
    // The ends come last because they aim at handles that the loop above may just have placed.
    if (automatic(0))
        At(1) = Lerp(At(0), At(2), kEndHandleShare);
    if (automatic(last))
        At(last - 1) = Lerp(At(last), At(last - 2), kEndHandleShare);
}

std::optional<int> TBezierPath::InsertAnchor(int after, const TPathPoint& anchor)
{
    if (points_.size() + 3 > kMaxPoints)
        return std::nullopt;
    const auto handle = [](Vec3 from, Vec3 towards) {
        return TPathPoint{.position = from + Normalize(towards) * kNewHandleReach};
    };
    const Vec3 from = At(after);
    const Vec3 to = anchor.position;
    if (after == LastPoint()) {
        const Vec3 onwards = after > 0 ? from - At(after - 1) : to - from;
        points_.insert(points_.end(), {handle(from, onwards), handle(to, from - to), anchor});
    } else {
        const Vec3 onwards = At(after + 3) - from;
        // Goes in behind the outgoing handle of `after`, so the new anchor lands at after + 3, as
        // it does when appended.
        points_.insert(points_.begin() + after + 2, {handle(to, -onwards), anchor, handle(to, onwards)});
    }
    Rebuild();
    return after + 3;
}

bool TBezierPath::DeleteAnchor(int index)
{
    if (SegmentCount() <= (looped_ ? 2 : 0))
        return false;
    // Takes an anchor and its two handles. At an end the clamp shifts the range inwards, so that
    // an anchor remains there: with a last point of 6, index 6 removes 4 to 6 and index 0 removes
    // 0 to 2.
    const auto first = points_.begin() + std::clamp(index - 1, 0, LastPoint() - 2);
    points_.erase(first, first + 3);
    if (looped_ && index == 0)
        CloseLoop();
    Rebuild();
    return true;
}

bool TBezierPath::ToggleLoop()
{
    if (SegmentCount() < 2)
        return false;
    looped_ = !looped_;
    if (looped_)
        CloseLoop();
    Rebuild();
    return true;
}

void TBezierPath::CloseLoop()
{
    const int last = LastPoint();
    // The handle must move before the end does, since its shift is measured from the old end.
    At(last - 1) = Opposing(At(last - 1) + At(0) - At(last), At(0), At(1));
    At(last) = At(0);
    // A flight blends Speed towards the anchor that ends a segment, but takes the other settings
    // from the one that starts it, which the last anchor never does.
    points_[last].Speed = points_[0].Speed;
}

void TBezierPath::MovePoint(int index, Vec3 offset)
{
    const int last = LastPoint();
    const bool closed = looped_ && last > 0;
    if (IsAnchor(index)) {
        for (int i = std::max(index - 1, 0); i <= std::min(index + 1, last); ++i)
            At(i) += offset;
        if (closed && index == 0) {
            At(last) += offset;
            At(last - 1) += offset;
        }
    } else {
        At(index) += offset;
        const int anchor = index % 3 == 1 ? index - 1 : index + 1;
        int opposite = 2 * anchor - index;
        // With `last` = 6, handle 1 finds -1, which wraps to 5, and handle 5 finds 7, which wraps
        // to 1. On an open path both stay out of range and nothing is turned.
        if (closed)
            opposite = (opposite + last) % last;
        if (opposite >= 0 && opposite <= last)
            At(opposite) = Opposing(At(opposite), At(anchor), At(index));
    }
    Rebuild();
}
