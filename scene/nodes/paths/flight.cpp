#include "scene/nodes/paths/flight.h"

#include "engine/base/math.h"

#include <algorithm>

namespace {

/// Speeds and turning speeds count per tenth of a second.
constexpr float kTicksPerSecond = 10;
constexpr float kSlowest = 0.01f;
constexpr float kShortestStep = 0.0001f;
/// How far along a segment a flight looks: when it starts, of the whole; afterwards, of one chord.
constexpr float kLookAhead = 0.035f;

} // namespace

void TFlight::StartSegment(const TBezierPath& path, int segment)
{
    *this = {};
    if (path.SegmentCount() == 0) {
        pose_.position = path.Anchor(0).position;
        return;
    }
    segment_ = std::clamp(segment, 0, path.SegmentCount() - 1);
    const TPathPoint& anchor = path.Anchor(segment_);
    const Vec3 aim = anchor.UseTPoint ? anchor.target : path.PointAt(segment_, kLookAhead);
    pose_ = {anchor.position, THeading::Along(aim - anchor.position)};
    freezeLeft_ = anchor.FreezeTime;
}

bool TFlight::Advance(const TBezierPath& path, float dt, std::optional<float> rotSpeed)
{
    if (path.SegmentCount() == 0)
        return true;
    if (segment_ >= path.SegmentCount())
        StartSegment(path, 0);

    float seconds = dt > 0 && std::isfinite(dt) ? dt : kShortestStep;
    if (freezeLeft_ > 0) {
        freezeLeft_ -= seconds;
        if (freezeLeft_ < 0)
            seconds = -freezeLeft_;
    }
    const bool finished = freezeLeft_ <= 0 && Travel(path, seconds);

    const TPathPoint& anchor = path.Anchor(segment_);
    const float along = path.ParameterAt(segment_, distance_);
    const Vec3 position = path.PointAt(segment_, along);
    pose_.position = IsFinite(position) ? position : anchor.position;
    if (distance_ > 0) {
        // The tangent half-way to the look-ahead point is the chord to it, without the rounding of a
        // difference between two points that are so close.
        const Vec3 ahead = path.TangentAt(segment_, along + kLookAhead / TBezierPath::kSteps / 2);
        Turn(anchor.UseTPoint ? anchor.target - pose_.position : ahead,
             rotSpeed.value_or(anchor.RotSpeed) * seconds * kTicksPerSecond);
    }
    return finished;
}

bool TFlight::Travel(const TBezierPath& path, float seconds)
{
    if (path.TotalLength() <= 0)
        return true;
    const float progress = Clamp(distance_ / path.SegmentLength(segment_), 0, 1);
    const double speed = Lerp<double>(path.Anchor(segment_).Speed, path.Anchor(segment_ + 1).Speed, progress);
    double distance = distance_ + seconds * std::max<double>(speed, kSlowest) * kTicksPerSecond;

    // Whole laps are skipped at once, so a step of hours costs no more than any other.
    bool finished = distance > path.TotalLength();
    if (finished) {
        distance = std::fmod(distance, path.TotalLength());
        freezeLeft_ = path.Anchor(segment_).FreezeTime;
    }
    while (distance > path.SegmentLength(segment_)) {
        distance -= path.SegmentLength(segment_);
        segment_ = (segment_ + 1) % path.SegmentCount();
        finished |= segment_ == 0;
        freezeLeft_ = path.Anchor(segment_).FreezeTime;
    }
    distance_ = float(distance);
    return finished;
}

void TFlight::Turn(Vec3 direction, float share)
{
    const Vec3 unit = Normalize(direction);
    if (unit == Vec3{})
        return;
    const THeading aim = THeading::Along(unit);
    const float part = Clamp(share, 0, 1);
    THeading& heading = pose_.heading;
    heading.pitch = Lerp(heading.pitch, aim.pitch, part);
    if (unit.x != 0 || unit.z != 0)
        heading.yaw = WrapDegrees(heading.yaw + std::remainder(aim.yaw - heading.yaw, 360.0f) * part);
}
