/*
 * Checks the Bezier path that tracks are made of and the flight that travels along it. A path
 * stores its anchors at indexes 0, 3, 6 and so on, with two handles between neighbours, and the
 * tests address raw points by these indexes. A flight is handed the path at StartSegment and again
 * at Advance, so a test can change it between the calls. The expected distances follow from ten
 * units a second for each unit of Speed.
 */
#include "engine/base/math.h"
#include "scene/nodes/paths/flight.h"
#include "tests/support/near.h"

#include <limits>

namespace {

/// Through the anchors, with automatic handles.
TBezierPath PathThrough(std::initializer_list<Vec3> anchors, bool looped = false)
{
    std::vector<TPathPoint> points;
    for (const Vec3 anchor : anchors) {
        // Makes room for the two handles between the last anchor and this one, which Assign then
        // places. Three anchors give 7 points.
        if (!points.empty())
            points.resize(points.size() + 2);
        points.push_back({.position = anchor, .autoGenTangent = true});
    }
    TBezierPath path;
    path.Assign(points, looped);
    return path;
}

TFlight FlightOn(const TBezierPath& path)
{
    TFlight flight;
    flight.StartSegment(path, 0);
    return flight;
}

Vec3 At(const TBezierPath& path, int index)
{
    return path.Points()[index].position;
}

} // namespace

TEST(Flight, WaitsThenTravelsByArcLengthAndReportsTheEndOnce)
{
    TBezierPath path;
    // The handles crowd near the start, so equal steps of the curve parameter would not cover
    // equal distances.
    path.Assign({{.FreezeTime = 2}, {{0, 0, 1}}, {{0, 0, 2}}, {{0, 0, 100}}}, false); // unevenly paced
    TFlight flight = FlightOn(path);
    EXPECT_NEAR(flight.Pose().heading.yaw, 90, 0.01);
    EXPECT_FALSE(flight.Advance(path, 1.5f));
    EXPECT_EQ(flight.Pose().position, Vec3{});
    EXPECT_FALSE(flight.Advance(path, 1.5f));
    EXPECT_TRUE(Near(flight.Pose().position, {0, 0, 20}, 0.01f));
    EXPECT_FALSE(flight.Advance(path, 3.9f));
    // The flight has covered 20 + 78 = 98 units before this step and 102 after it. The 2 units
    // past the end carry over into the new run, where the wait holds them.
    EXPECT_TRUE(flight.Advance(path, 0.2f));
    EXPECT_FALSE(flight.Advance(path, 0.2f));
    EXPECT_TRUE(Near(flight.Pose().position, {0, 0, 2}, 0.01f)) << "waiting again, with what was left over";
}

TEST(Flight, BlendsTheSpeedsAndTurnsTheShortWay)
{
    TBezierPath path = PathThrough({{0, 0, 0}, {100, 0, 0}});
    path.Point(3).Speed = 6;
    path.Point(0).UseTPoint = true;
    path.Point(0).target = THeading{5, 0}.Direction() * 1e6f;
    TFlight flight = FlightOn(path);
    // The flight began facing 5 degrees. The short way to 345 is -20, and half of it is done after
    // 0.05 s: 355. The target is so far off that travelling hardly changes its direction.
    path.Point(0).target = THeading{345, 0}.Direction() * 1e6f;
    flight.Advance(path, 0.05f);
    EXPECT_NEAR(flight.Pose().heading.yaw, 355, 0.01);

    flight = FlightOn(path);
    flight.Advance(path, 2.5f);
    flight.Advance(path, 0.1f);
    // 2.5 s at 20 units a second reach x = 50, half way between Speed 2 and 6; the next 0.1 s runs
    // at 40 a second and adds 4.
    EXPECT_NEAR(flight.Pose().position.x, 54, 0.01);
}

TEST(Flight, StaysFiniteOnDegeneratePathsAndSteps)
{
    constexpr float kHuge = std::numeric_limits<float>::max();
    // In turn: no segment, no length, a vertical line that gives no yaw, a loop with a step whose
    // square leaves the normal float range, and coordinates whose differences overflow to
    // infinity.
    const TBezierPath paths[] = {
        PathThrough({{1, 2, 3}}),
        PathThrough({{1, 2, 3}, {1, 2, 3}}),
        PathThrough({{0, 0, 0}, {0, 50, 0}}),
        PathThrough({{0, 0, 0}, {0, 0, 0}, {1e-20f, 0, 0}, {5, 0, 0}}, true),
        PathThrough({{-kHuge, 0, 0}, {kHuge, kHuge, 0}, {0, 0, 0}}),
    };
    for (TBezierPath path : paths) {
        for (const float value : {0.0f, -5.0f, 2.0f, kHuge}) {
            path.Point(0).Speed = path.Point(0).RotSpeed = value;
            TFlight flight = FlightOn(path);
            bool finished = false;
            for (const float dt : {0.0f, 0.1f, -1.0f, NAN, INFINITY, 1e9f, kHuge}) {
                finished |= flight.Advance(path, dt);
                const auto& [position, heading] = flight.Pose();
                ASSERT_TRUE(IsFinite(position) && IsFinite(heading.Direction())) << value << " " << dt;
            }
            // Even a speed of zero or below must not keep the flight from ending.
            EXPECT_TRUE(finished);
        }
    }
}

TEST(Path, PlacesAutomaticHandles)
{
    const TBezierPath open = PathThrough({{0, 0, 0}, {10, 0, 10}, {20, 0, 0}});
    const float reach = 0.33f * std::sqrt(200.0f);
    // The handles of an inner anchor run parallel to the line between its neighbours, at 0.33 of
    // the distance to them: 0.33 * 14.14 = 4.67. An open end aims at 0.85 of the next handle
    // instead.
    EXPECT_TRUE(Near(At(open, 2), {10 - reach, 0, 10}));
    EXPECT_TRUE(Near(At(open, 4), {10 + reach, 0, 10}));
    EXPECT_TRUE(Near(At(open, 1), At(open, 2) * 0.85f));

    const TBezierPath loop = PathThrough({{0, 0, 0}, {10, 0, 10}, {-10, 0, 10}, {0, 0, 0}}, true);
    EXPECT_TRUE(Near(At(loop, 1), {reach, 0, 0}));
    EXPECT_TRUE(Near(At(loop, 8), {-reach, 0, 0}));
}

TEST(Path, EditingKeepsItSmoothAndClosed)
{
    TBezierPath path;
    EXPECT_FALSE(path.DeleteAnchor(0));
    // A new path already holds one anchor at the origin, which cannot be deleted; the added one
    // follows it at index 3.
    EXPECT_EQ(path.InsertAnchor(0, {{30, 0, 0}}), 3);
    EXPECT_TRUE(Near(At(path, 1), {7, 0, 0}));
    EXPECT_FALSE(path.ToggleLoop());
    path.InsertAnchor(3, {{30, 0, 30}});
    path.InsertAnchor(0, {{15, 5, 0}});
    EXPECT_TRUE(Near(At(path, 2), {8, 5, 0}));
    ASSERT_TRUE(path.ToggleLoop());
    EXPECT_TRUE(Near(At(path, 8), {-7, 0, 0}));

    path.MovePoint(0, {0, 1, 0});
    // MovePoint adds an offset. Handle 1 has followed its anchor to (7, 1, 0) and now goes to (0,
    // 1, 3). The handle across the seam turns to the opposite side but keeps its length of 7,
    // which gives (0, 1, -7).
    path.MovePoint(1, {-7, 0, 3});
    EXPECT_TRUE(Near(At(path, 9), {0, 1, 0}));
    EXPECT_TRUE(Near(At(path, 8), {0, 1, -7}));
    // The closing anchor moves onto the new first one. Two segments are left, the fewest a loop
    // may have, so the last deletion is refused.
    ASSERT_TRUE(path.DeleteAnchor(0));
    EXPECT_EQ(At(path, path.LastPoint()), (Vec3{15, 5, 0}));
    EXPECT_FALSE(path.DeleteAnchor(3));
}

TEST(Path, HoldsAtMost49Segments)
{
    TBezierPath path;
    EXPECT_FALSE(path.Assign(std::vector<TPathPoint>(400), false));
    // 49 segments need 3 * 49 + 1 = 148 points; Assign cuts off the rest and returns false.
    EXPECT_EQ(path.Points().size(), 148u);
    EXPECT_FALSE(path.InsertAnchor(0, {}));
}
