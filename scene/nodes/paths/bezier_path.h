// The shape of a track or camera track, and what the editor does to it.
#pragma once

#include "engine/base/vector.h"

#include <optional>
#include <span>
#include <vector>

/// Everything but the position matters on anchors only. A plain track uses just Speed.
struct TPathPoint {
    Vec3 position;
    /// In tens of units a second.
    float Speed = 2;
    /// Seconds that a flight waits on entering the anchor's segment.
    float FreezeTime = 0;
    /// A heading closes in on its aim at ten times this a second.
    float RotSpeed = 1;
    /// Look at `target` instead of along the path.
    bool UseTPoint = false;
    Vec3 target;
    bool autoGenTangent = false;
};

/// Cubic Bezier segments. Every third point is an anchor, with its incoming handle before it and its outgoing
/// handle after it. There is always one anchor at least, and the last point is an anchor; that of a looped
/// path lies on the first.
class TBezierPath {
public:
    static constexpr int kMaxPoints = 150;
    /// The chords by which a segment is measured.
    static constexpr int kSteps = 150;

    static constexpr bool IsAnchor(int index) { return index >= 0 && index % 3 == 0; }

    /// Points beyond the limit, or beyond the last whole segment, are dropped; false when there were any.
    bool Assign(std::vector<TPathPoint> points, bool looped);

    std::span<const TPathPoint> Points() const { return points_; }
    /// For its settings; move it with MovePoint. A change of autoGenTangent shows with the next edit.
    TPathPoint& Point(int index) { return points_[index]; }
    const TPathPoint& Anchor(int anchor) const { return points_[3 * anchor]; }
    int LastPoint() const { return int(points_.size()) - 1; }
    int SegmentCount() const { return LastPoint() / 3; }
    bool IsLooped() const { return looped_; }
    /// False for the points that follow others: automatic handles and the end of a loop.
    bool IsEditable(int index) const;

    float SegmentLength(int segment) const { return lengths_[segment]; }
    float TotalLength() const { return totalLength_; }
    /// `along` is the curve's parameter, from 0 at the segment's first anchor to 1 at the next.
    Vec3 PointAt(int segment, float along) const;
    /// The direction of travel, of any length.
    Vec3 TangentAt(int segment, float along) const;
    /// The parameter that lies `distance` into the segment.
    float ParameterAt(int segment, float distance) const;

    /// Adds an anchor after the one at index `after` and gives its index; nothing when the path is full.
    std::optional<int> InsertAnchor(int after, const TPathPoint& anchor);
    /// False when it is one of the last three anchors of a loop, or the only one.
    bool DeleteAnchor(int index);
    /// Needs two segments.
    bool ToggleLoop();
    /// An anchor carries its handles along; a handle turns the opposite one.
    void MovePoint(int index, Vec3 offset);

private:
    Vec3& At(int index) { return points_[index].position; }
    /// The anchor that owns a point; the end of a loop counts as anchor 0.
    int AnchorOf(int index) const;
    /// Places the automatic handles and measures the segments.
    void Rebuild();
    void CloseLoop();
    void PlaceAutomaticHandles();

    std::vector<TPathPoint> points_{1};
    std::vector<float> lengths_;
    float totalLength_ = 0;
    bool looped_ = false;
};
