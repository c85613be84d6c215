// Pieces of geometry for TMeshBuilder. Space is left-handed with y up, angles are degrees, and a triangle is
// seen from the side on which its corners run clockwise.
//
//     const TShape mast = Cylinder(0.1f, 6).RotatedZ(3).Moved({0, 1, 0.5f});
#pragma once

#include "engine/base/geometry.h"
#include "engine/formats/emd_file.h"

#include <functional>

struct TInfluence {
    int bone = 0;
    float weight = 1;
};

/// Triangles with normals, texture coordinates and bone weights. Every operation gives a changed copy.
struct [[nodiscard]] TShape {
    std::vector<TEMDVertex> vertices;
    std::vector<std::array<size_t, 3>> triangles;

    TShape& operator+=(const TShape& other);
    friend TShape operator+(TShape a, const TShape& b) { return a += b; }

    /// Normals follow, and a mirroring matrix leaves the outside outside.
    TShape Transformed(const Mat4& m) const;
    TShape Moved(Vec3 offset) const;
    TShape Scaled(Vec3 scale) const;
    TShape Scaled(float scale) const;
    /// About the origin: x turns y towards z, y turns z towards x, z turns x towards y.
    TShape RotatedX(float degrees) const;
    TShape RotatedY(float degrees) const;
    TShape RotatedZ(float degrees) const;
    /// Moves every vertex to `move(position)`, then Smoothed.
    TShape Deformed(const std::function<Vec3(Vec3)>& move, float creaseDegrees = 60) const;

    /// Inside out.
    TShape Flipped() const;
    /// With a back: for leaves, sails and wings.
    TShape TwoSided() const;
    /// New normals, shared across edges that bend by less than the angle; 0 gives flat facets.
    TShape Smoothed(float creaseDegrees) const;

    /// Calls `edit` on every vertex: for projected texture coordinates or hand-made normals.
    TShape Edited(const std::function<void(TEMDVertex&)>& edit) const;
    /// Maps the texture coordinates 0..1 to a rectangle: a cell of an atlas, or several repeats.
    TShape UVRect(Vec2 topLeft, Vec2 bottomRight) const;

    /// Follows one bone rigidly. A shape that is never bound follows bone 0.
    TShape BoundTo(int bone) const;
    /// Follows the bones that `weigh(position)` gives. The four heaviest count, scaled to add up to 1.
    TShape Skinned(const std::function<std::vector<TInfluence>(Vec3)>& weigh) const;

    TBoundBox Bounds() const;
};

/// A grid of cells over `point(u, v)`, both in 0..1, which are also the texture coordinates. It is seen from
/// the side on which u runs right and v down. Seams and poles come out smooth.
TShape Surface(int columns, int rows, const std::function<Vec3(float u, float v)>& point,
               float creaseDegrees = 130);
/// The corners run clockwise from the texture's top left.
TShape Quad(Vec3 topLeft, Vec3 topRight, Vec3 bottomRight, Vec3 bottomLeft);
/// About the origin; each face shows the whole texture.
TShape Box(Vec3 size);
/// About the origin, with its poles on y.
TShape Sphere(float radius, int segments = 24);
/// Turns a profile of (radius, y), given from the top down, about y. A radius of 0 closes an end. u runs
/// round from -z through +x, and v along the profile by its length.
TShape Lathe(const std::vector<Vec2>& profile, int segments = 24, float creaseDegrees = 50);
/// Closed, and standing on the origin.
TShape Cylinder(float radius, float height, int segments = 16);
/// About y.
TShape Torus(float radius, float thicknessRadius, int segments = 24, int sides = 8);
/// An open tube along `centre(t)` with `radius(t)`, t in 0..1. u runs round it and v is t.
TShape Tube(const std::function<Vec3(float t)>& centre, const std::function<float(float t)>& radius,
            int segments = 8, int sides = 8);
/// A straight open tube: a rope, a spar or a rail.
TShape Rod(Vec3 from, Vec3 to, float radius, int sides = 6);
