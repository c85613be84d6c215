/*
 * Checks the matrix, quaternion, geometry and colour functions against values that can be worked
 * out by hand. Results that went through rounding are compared with Near; exact ones with
 * EXPECT_EQ. The tests share no state.
 */
#include "engine/base/geometry.h"
#include "engine/base/math.h"
#include "tests/support/near.h"

#include <limits>

TEST(Matrix, EulerAnglesSurviveARoundTrip)
{
    for (const Vec3 angles :
         {Vec3{30, 40, 50}, Vec3{330, 0, 0}, Vec3{0, 330, 0}, Vec3{0, 0, 330}, Vec3{0, 90, 20}})
        EXPECT_TRUE(Near(MatrixToEuler(EulerToMatrix(angles, EulerOrder::ZYX)), angles, 0.05f));
    EXPECT_TRUE(Near(EulerToMatrix({90, 0, 0}, EulerOrder::XYZ).Row(1), {0, 0, -1}));
    EXPECT_EQ(EulerToMatrix({}, EulerOrder(6)).m[3][3], 0);
}

TEST(Matrix, InverseUndoesAndASingularOneGivesTheIdentity)
{
    // Factors apply from left to right: (1, 0, 0) is scaled to (2, 0, 0), turned to (0, 0, -2) and
    // moved to (5, 6, 5). The determinant is 2 * 3 * 4 = 24, as turning and moving do not change
    // it.
    const Mat4 m = ScalingMatrix({2, 3, 4}) * RotationY(kPi / 2) * TranslationMatrix({5, 6, 7});
    EXPECT_TRUE(Near(TransformPoint({1, 0, 0}, m), {5, 6, 5}));
    EXPECT_TRUE(Near(m * Inverse(m), Mat4{}));
    EXPECT_NEAR(Determinant3x3(m), 24, 1e-4);
    EXPECT_EQ(Inverse(ScalingMatrix({1, 0, 1})), Mat4{});
}

TEST(Matrix, QuaternionsAgreeWithMatrices)
{
    for (const Mat4& m : {RotationX(3), RotationY(3), RotationZ(3), RotationX(0.4f) * RotationZ(1)})
        EXPECT_TRUE(Near(RotationMatrix(RotationOf(ScalingMatrix({2, 2, 2}) * m)), m));
    // From 3 to -3 radians the way through 0 is 6 long and the way through pi only about 0.28, so
    // halfway lies at pi.
    const Quat halfWay = Slerp(RotationOf(RotationY(3)), RotationOf(RotationY(-3)), 0.5f);
    EXPECT_TRUE(Near(RotationMatrix(halfWay), RotationY(kPi))) << "the shorter arc";
}

TEST(Matrix, LookAtFindsAnUpDirectionOrFails)
{
    // The view looks along +x, so the point is 5 ahead and 1 up.
    EXPECT_TRUE(
        Near(TransformPoint({6, 3, 3}, *BuildLookAtMatrix({1, 2, 3}, {2, 2, 3}, {0, 1, 0})), {0, 1, 5}));
    // Here the given up direction is parallel to the view and useless; another is chosen, and +z
    // becomes up.
    EXPECT_TRUE(Near(TransformPoint({0, 0, 1}, *BuildLookAtMatrix({}, {0, 5, 0}, {0, 1, 0})), {0, 1, 0}));
    EXPECT_FALSE(BuildLookAtMatrix({1, 1, 1}, {1, 1, 1}, {0, 1, 0}));
    EXPECT_TRUE(Near(TransformPoint({1, 4, 0}, CubeFaceView(2, {1, 1, 1})), {0, 1, 3}));
}

TEST(Geometry, TheFrustumKeepsTheSkyAndDropsWhatIsBehindOrAside)
{
    const TFrustum frustum = FrustumPlanes(DefaultPerspective());
    const auto visible = [&](Vec3 at) {
        return CornersInFrustum(TBoundBox{1, -1, 1, -1, 1, -1}.MovedBy(at).Corners(), frustum);
    };
    EXPECT_TRUE(visible({0, 0, 10}));
    EXPECT_TRUE(visible({0, 0, 1600}));
    EXPECT_FALSE(visible({0, 0, -10}));
    // The box spans 9 to 11 in both x and z, so even its corner at x 9 and depth 11 must be
    // outside.
    EXPECT_FALSE(visible({10, 0, 10}));
}

TEST(Geometry, Picking)
{
    // The direction has length 2, and distances count in it: 3 units to the triangle's plane give
    // 1.5. The reversed winding is hit as well.
    const TRay ray{{0.2f, 0.2f, -3}, {0, 0, 2}};
    EXPECT_EQ(RayTriangle(ray, {0, 0, 0}, {1, 0, 0}, {0, 1, 0}), 1.5f);
    EXPECT_EQ(RayTriangle(ray, {0, 0, 0}, {0, 1, 0}, {1, 0, 0}), 1.5f);
    EXPECT_FALSE(RayTriangle(ray, {0, 0, 0}, {-1, 0, 0}, {0, 1, 0}));
    // The ray runs at x = 0.2, so a miss by 0.005 still counts as a hit and one by 0.02 does not.
    EXPECT_TRUE(RayHitsBox({0.195f, -1, 1, -1, 1, -1}, ray));
    EXPECT_FALSE(RayHitsBox({0.18f, -1, 1, -1, 1, -1}, ray));
    EXPECT_TRUE(Near(TransformBox({2, 0, 1, 0, 1, 0}, RotationY(kPi / 2)).Min(), {0, 0, -2}));
}

TEST(Math, ApproachNeverPassesItsTarget)
{
    const float infinity = std::numeric_limits<float>::infinity();
    const struct {
        float value, target, rate, dt, expected;
    } cases[] = {{0.9f, 1, 1, 0.5f, 1}, {1, 0, 2, 0.25f, 0.5f}, {1, 1, 5, 1, 1}, {0, 1, infinity, 0, 1}};
    for (auto [value, target, rate, dt, expected] : cases) {
        Approach(value, target, rate, dt);
        EXPECT_EQ(value, expected);
    }
}

TEST(Math, BezierRunsBackwardsAndColoursSaturate)
{
    // At 1 the curve is at its first point, so it runs from the last to the first.
    EXPECT_EQ(BezierPoint(1, {7, 7, 7}, {}, {}, {}), (Vec3{7, 7, 7}));
    EXPECT_EQ(BezierPoint(0.5f, {}, {1, 1, 1}, {1, 1, 1}, {2, 2, 2}), (Vec3{1, 1, 1}));
    // Halved, red 4 is still above 1 and gives FF, green 1 gives 7F, and blue -1 is held at 00.
    EXPECT_EQ(PackColor({4, 1, -1, 2}, 0.5f), 0xFFFF7F00u);
}
