/*
 * Builds, multiplies, inverts and takes apart the matrices that move points from model to world to
 * view to clip space. Since points are rows, the left factor of a product acts first, and the
 * rotation, Euler and view builders all rely on that order. Quaternions are read from matrices,
 * blended and turned back into matrices. Input without a usable answer gives a fixed fallback or
 * nothing instead of infinities.
 */
#include "engine/base/matrix.h"

#include "engine/base/math.h"

#include <algorithm>
#include <array>

namespace {

// Spelled out because a default Mat4 is the identity.
constexpr Mat4 kZeroMatrix{{{0}, {0}, {0}, {0}}};

/// Turns axis `from` towards axis `to`.
Mat4 PlaneRotation(int from, int to, float radians)
{
    // Begins as the identity, so the remaining axis and the translation stay untouched.
    // PlaneRotation(0, 1, pi / 2) takes +x to +y.
    Mat4 r;
    r.m[from][from] = r.m[to][to] = std::cos(radians);
    r.m[from][to] = std::sin(radians);
    r.m[to][from] = -r.m[from][to];
    return r;
}

} // namespace

Mat4 MultiplyMatrix4(const Mat4& a, const Mat4& b)
{
    Mat4 product;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            product.m[row][column] = a.m[row][0] * b.m[0][column] + a.m[row][1] * b.m[1][column] +
                                     a.m[row][2] * b.m[2][column] + a.m[row][3] * b.m[3][column];
    return product;
}

float Determinant3x3(const Mat4& m)
{
    // The triple product of the rows: negative when the matrix mirrors, zero when it flattens
    // space.
    return Dot(m.Row(0), CrossProduct(m.Row(1), m.Row(2)));
}

Mat4 Transpose(const Mat4& m)
{
    Mat4 transposed;
    for (int row = 0; row < 4; ++row)
        for (int column = 0; column < 4; ++column)
            transposed.m[row][column] = m.m[column][row];
    return transposed;
}

// Gauss-Jordan elimination with partial pivoting.
Mat4 Inverse(const Mat4& m)
{
    // Each row operation that turns `left` into the identity is repeated on `right`, which starts
    // as the identity and ends as the inverse.
    Mat4 left = m;
    Mat4 right;
    for (int column = 0; column < 4; ++column) {
        int pivot = column;
        for (int row = column + 1; row < 4; ++row)
            if (std::abs(left.m[row][column]) > std::abs(left.m[pivot][column]))
                pivot = row;
        // Must be read before the swap, which moves the pivot out of row `pivot`. A column with
        // nothing but zeros left gives infinity here, and so the identity as the result.
        const float scale = 1 / left.m[pivot][column];
        if (!std::isfinite(scale))
            return {};
        std::swap(left.m[pivot], left.m[column]);
        std::swap(right.m[pivot], right.m[column]);
        for (int k = 0; k < 4; ++k) {
            left.m[column][k] *= scale;
            right.m[column][k] *= scale;
        }
        for (int row = 0; row < 4; ++row) {
            // Kept in a variable because the loop clears left.m[row][column] on its way. Zero for
            // the pivot row keeps that row from being subtracted from itself.
            const float factor = row == column ? 0 : left.m[row][column];
            for (int k = 0; k < 4; ++k) {
                left.m[row][k] -= factor * left.m[column][k];
                right.m[row][k] -= factor * right.m[column][k];
            }
        }
    }
    return right;
}

Mat4 TranslationMatrix(Vec3 offset)
{
    return WithTranslation({}, offset);
}

Mat4 ScalingMatrix(Vec3 scale)
{
    return {{{scale.x, 0, 0, 0}, {0, scale.y, 0, 0}, {0, 0, scale.z, 0}, {0, 0, 0, 1}}};
}

Mat4 RotationX(float radians)
{
    return PlaneRotation(1, 2, radians);
}

Mat4 RotationY(float radians)
{
    // From z towards x, not x towards z, so that the three rotations follow the cycle x, y, z, x.
    return PlaneRotation(2, 0, radians);
}

Mat4 RotationZ(float radians)
{
    return PlaneRotation(0, 1, radians);
}

Mat4 RotationMatrix(Quat q)
{
    // Expects a quaternion of length 1; another length adds scale or shear. For (0, 0, 0.7071,
    // 0.7071) the first row is (0, 1, 0), the same as RotationZ of 90 degrees.
    const auto [x, y, z, w] = q;
    Mat4 r;
    r.SetRow(0, {1 - 2 * (y * y + z * z), 2 * (x * y + z * w), 2 * (x * z - y * w)});
    r.SetRow(1, {2 * (x * y - z * w), 1 - 2 * (x * x + z * z), 2 * (y * z + x * w)});
    r.SetRow(2, {2 * (x * z + y * w), 2 * (y * z - x * w), 1 - 2 * (x * x + y * y)});
    return r;
}

Quat RotationOf(const Mat4& m)
{
    // Normalising each row takes the scale out; a row that comes out as zero leaves no direction
    // to recover.
    const std::array r{Normalize(m.Row(0)), Normalize(m.Row(1)), Normalize(m.Row(2))};
    if (std::ranges::find(r, Vec3{}) != r.end())
        return {};

    // Solve for the largest component first; dividing by it is then safe.
    const float trace = r[0].x + r[1].y + r[2].z;
    // For a rotation, trace + 1 is 4 * w * w, so s is 4 * w. The identity has trace 3, which gives
    // s = 4 and w = 1.
    if (trace > 0) {
        const float s = 2 * std::sqrt(trace + 1);
        return {(r[1].z - r[2].y) / s, (r[2].x - r[0].z) / s, (r[0].y - r[1].x) / s, s / 4};
    }
    // Picks the largest diagonal entry, with j and k following in cyclic order to keep the signs
    // right. A half turn about x has the diagonal 1, -1, -1: i is 0, s is 4, and the result is x =
    // 1, w = 0.
    const int i = r[0].x >= r[1].y && r[0].x >= r[2].z ? 0 : r[1].y >= r[2].z ? 1 : 2;
    const int j = (i + 1) % 3;
    const int k = (i + 2) % 3;
    const float s = 2 * std::sqrt(1 + r[i][i] - r[j][j] - r[k][k]);
    Vec3 axis;
    axis[i] = s / 4;
    axis[j] = (r[i][j] + r[j][i]) / s;
    axis[k] = (r[i][k] + r[k][i]) / s;
    return {axis.x, axis.y, axis.z, (r[j][k] - r[k][j]) / s};
}

Quat Slerp(Quat from, Quat to, float t)
{
    const Vec4 a{from.x, from.y, from.z, from.w};
    const Vec4 b{to.x, to.y, to.z, to.w};
    const float cosine = Dot(a, b);
    float weightA = 1 - t;
    float weightB = t;
    // For nearly equal rotations sin(angle) approaches zero, so the plain linear weights stay in
    // use.
    if (std::abs(cosine) < 0.999f) {
        const float angle = std::acos(std::abs(cosine));
        weightA = std::sin(angle * weightA) / std::sin(angle);
        weightB = std::sin(angle * weightB) / std::sin(angle);
    }
    // q and -q are the same rotation; negating one end when the cosine is negative takes the
    // shorter way round.
    const Vec4 q = a * weightA + b * (cosine < 0 ? -weightB : weightB);
    return {q.x, q.y, q.z, q.w};
}

Mat4 EulerToMatrix(Vec3 degrees, EulerOrder order)
{
    const Mat4 x = RotationX(-degrees.x * kDegToRad);
    const Mat4 y = RotationY(-degrees.y * kDegToRad);
    const Mat4 z = RotationZ(-degrees.z * kDegToRad);
    switch (order) {
    case EulerOrder::XYZ:
        return x * y * z;
    case EulerOrder::XZY:
        return x * z * y;
    case EulerOrder::YXZ:
        return y * x * z;
    case EulerOrder::YZX:
        return y * z * x;
    case EulerOrder::ZXY:
        return z * x * y;
    case EulerOrder::ZYX:
        return z * y * x;
    }
    return kZeroMatrix;
}

Vec3 MatrixToEuler(const Mat4& m)
{
    Vec3 angles;
    // Rounding can push the entry slightly past 1, where asin would give NaN.
    angles.y = -std::asin(Clamp(m.m[2][0], -1, 1));
    const float cosY = std::cos(angles.y);
    // asin keeps y within 90 degrees of zero, so cosY is not negative and dividing by it leaves
    // the quadrants alone. Angles can therefore return as different numbers for the same rotation:
    // y = 120 comes back as 60, with x and z half a turn further.
    if (std::abs(cosY) > 0.0005f) {
        angles.x = std::atan2(m.m[2][1] / cosY, m.m[2][2] / cosY);
        angles.z = std::atan2(m.m[1][0] / cosY, m.m[0][0] / cosY);
    } else {
        // With y at a quarter turn, x and z turn about the same line, so z takes the whole turn.
        angles.z = std::atan2(-m.m[0][1], m.m[1][1]);
    }
    for (int axis = 0; axis < 3; ++axis)
        angles[axis] = WrapDegrees(angles[axis] * kRadToDeg);
    return angles;
}

std::optional<Mat4> BuildLookAtMatrix(Vec3 eye, Vec3 target, Vec3 up)
{
    constexpr float kShortest = 0.000001f;
    if (!(Length(target - eye) >= kShortest))
        return std::nullopt;
    const Vec3 z = Normalize(target - eye);
    for (const Vec3 candidate : {up, Vec3{0, 1, 0}, Vec3{0, 0, 1}}) {
        // Removes the part of the candidate along the line of sight. Nothing is left when the two
        // are parallel, and the next candidate is tried; +y and +z cannot both be parallel to z.
        const Vec3 upright = candidate - z * Dot(candidate, z);
        if (!(Length(upright) >= kShortest))
            continue;
        const Vec3 y = Normalize(upright);
        const Vec3 x = CrossProduct(y, z);
        // The axes stand in the columns because the inverse of a rotation is its transpose. With
        // the eye at (0, 0, -5) looking at the origin, the last row holds 5 for z: the origin lies
        // at depth 5.
        return Mat4{{{x.x, y.x, z.x, 0},
                     {x.y, y.y, z.y, 0},
                     {x.z, y.z, z.z, 0},
                     {-Dot(x, eye), -Dot(y, eye), -Dot(z, eye), 1}}};
    }
    return std::nullopt;
}

Mat4 CubeFaceView(int face, Vec3 position)
{
    // The two y faces look along +y and -y, so they need an up vector on the z axis.
    static constexpr struct {
        Vec3 look, up;
    } kFaces[] = {{{1, 0, 0}, {0, 1, 0}},  {{-1, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {0, 0, -1}},
                  {{0, -1, 0}, {0, 0, 1}}, {{0, 0, 1}, {0, 1, 0}},  {{0, 0, -1}, {0, 1, 0}}};
    const auto& [look, up] = kFaces[std::clamp(face, 0, 5)];
    // The translation comes first, so the view turns about `position`.
    return TranslationMatrix(-position) * BuildLookAtMatrix({}, look, up).value_or(Mat4{});
}

Mat4 ScenePerspective(float horizontalDegrees, float verticalDegrees)
{
    const auto zoom = [](float degrees) {
        // 90 degrees gives a zoom of 1; an angle of 0 would give infinity and gets 1 instead.
        const float cotangent = 1 / std::tan(degrees * kDegToRad / 2);
        return std::isfinite(cotangent) ? cotangent : 1.0f;
    };
    // Depth 0.05 maps to 0 and depth 300 to 300 / 301, about 0.997; the value 1 is reached only
    // near 6300.
    return {{{zoom(horizontalDegrees), 0, 0, 0},
             {0, zoom(verticalDegrees), 0, 0},
             {0, 0, 1.0001667f, 1},
             {0, 0, -0.050008334f, 1}}};
}

Mat4 DefaultPerspective()
{
    return ScenePerspective(40.5f, 33);
}
