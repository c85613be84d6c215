// Matrices and quaternions in Direct3D's convention: points are rows, p' = p * M, and the translation is the
// fourth row.
#pragma once

#include "engine/base/vector.h"

#include <optional>

/// Row-major and layout-compatible with D3DMATRIX: m[0][0] is "m11". The identity unless initialised.
struct Mat4 {
    float m[4][4] = {{1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 1, 0}, {0, 0, 0, 1}};
    bool operator==(const Mat4&) const = default;

    /// The first three entries of a row.
    constexpr Vec3 Row(int row) const { return {m[row][0], m[row][1], m[row][2]}; }
    constexpr void SetRow(int row, Vec3 v)
    {
        m[row][0] = v.x;
        m[row][1] = v.y;
        m[row][2] = v.z;
    }
    constexpr Vec4 Column(int column) const
    {
        return {m[0][column], m[1][column], m[2][column], m[3][column]};
    }
    constexpr Vec3 Translation() const { return Row(3); }
};

struct Quat {
    float x = 0, y = 0, z = 0, w = 1;
};

/// (p, 1) * m, before the division by w.
constexpr Vec4 TransformHomogeneous(Vec3 p, const Mat4& m)
{
    const Vec4 v = ToVec4(p, 1);
    return {Dot(v, m.Column(0)), Dot(v, m.Column(1)), Dot(v, m.Column(2)), Dot(v, m.Column(3))};
}

/// Through the upper 3 x 3 part only.
constexpr Vec3 TransformNormal(Vec3 n, const Mat4& m)
{
    return m.Row(0) * n.x + m.Row(1) * n.y + m.Row(2) * n.z;
}

/// Through the upper 3 x 3 part plus the translation.
constexpr Vec3 TransformPoint(Vec3 p, const Mat4& m)
{
    return TransformNormal(p, m) + m.Translation();
}

/// `m` with its translation replaced.
constexpr Mat4 WithTranslation(Mat4 m, Vec3 translation)
{
    m.SetRow(3, translation);
    return m;
}

Mat4 MultiplyMatrix4(const Mat4& a, const Mat4& b);
inline Mat4 operator*(const Mat4& a, const Mat4& b)
{
    return MultiplyMatrix4(a, b);
}

float Determinant3x3(const Mat4& m);
Mat4 Transpose(const Mat4& m);
/// The identity when `m` has no inverse.
Mat4 Inverse(const Mat4& m);

Mat4 TranslationMatrix(Vec3 offset);
Mat4 ScalingMatrix(Vec3 scale);
/// Direct3D's rotations: `radians` clockwise when looking along the axis towards the origin.
Mat4 RotationX(float radians);
Mat4 RotationY(float radians);
Mat4 RotationZ(float radians);
Mat4 RotationMatrix(Quat q);

/// The rotation of `m`, whatever its scale; no rotation when an axis of `m` has collapsed.
Quat RotationOf(const Mat4& m);
/// Spherical interpolation along the shorter arc.
Quat Slerp(Quat from, Quat to, float t);

enum class EulerOrder { XYZ, XZY, YXZ, YZX, ZXY, ZYX };

/// The three axis rotations multiplied left to right in the order named; each turns the opposite way to
/// RotationX, Y and Z. An order that is none of the six gives the zero matrix.
Mat4 EulerToMatrix(Vec3 degrees, EulerOrder order);
/// Degrees in [0, 360); undoes EulerToMatrix of the order ZYX.
Vec3 MatrixToEuler(const Mat4& m);

/// A left-handed view. An `up` along the line of sight is replaced by +y, then +z; nothing when `eye` and
/// `target` coincide.
std::optional<Mat4> BuildLookAtMatrix(Vec3 eye, Vec3 target, Vec3 up);
/// The view of a cube map's face 0 to 5 (+x, -x, +y, -y, +z, -z).
Mat4 CubeFaceView(int face, Vec3 position);

/// The scene's perspective, for full angles in degrees. Its m44 is 1, not 0: w is the depth plus one, which
/// keeps the sky box and the sun, both beyond the nominal far plane of 300, inside the depth range.
Mat4 ScenePerspective(float horizontalDegrees, float verticalDegrees);
/// ScenePerspective of the editors and of a show without cameras: 40.5 by 33 degrees.
Mat4 DefaultPerspective();
