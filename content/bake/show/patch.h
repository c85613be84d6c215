// Everything in the show is modelled as patches: curved rectangles with a painter. Each gets texels of its
// own, into which its paint and, if it stands still, the light on it are baked.
#pragma once

#include "content/bake/kit/daylight.h"
#include "engine/base/matrix.h"

#include <functional>
#include <vector>

/// A point on a patch, before the patch is placed.
struct TSpot {
    Vec3 position, normal;
    Vec2 uv;
    Vec2 size; ///< of the whole patch, in metres

    Vec2 Metres() const { return {uv.x * size.x, uv.y * size.y}; }
};

struct TFinish {
    Vec3 albedo;
    float relief = 0; ///< metres outwards: it shapes the light, but not the mesh
    Vec3 glow = {};
    float fuzz = 0; ///< 1 for grass and leaves, which catch a grazing light
};

using TPaint = std::function<TFinish(const TSpot&)>;

struct TPatch {
    /// Over the unit square. It is seen from the side on which u runs right and v down.
    std::function<Vec3(float u, float v)> point;
    int columns, rows; ///< of its mesh
    TPaint paint;
    Mat4 placement = {};
    float sharpness = 1; ///< its share of texels per metre
};

struct TPatches {
    std::vector<TPatch> list;

    TPatches& operator+=(const TPatches& other);
    TPatches& operator+=(TPatch patch);
    TPatches Placed(const Mat4& placement) const;
    TPatches Moved(Vec3 offset) const { return Placed(TranslationMatrix(offset)); }
    TPatches Sharpened(float factor) const;
};

/// A turn that takes +z to the bearing `degrees`, then a move to `position`.
Mat4 Standing(Vec3 position, float degrees);

/// The corners run clockwise from the top left.
TPatch Face(Vec3 topLeft, Vec3 topRight, Vec3 bottomRight, Vec3 bottomLeft, const TPaint& paint);
/// The same patch seen from behind.
TPatch Reversed(TPatch patch, const TPaint& paint);
/// A box without a bottom.
TPatches Block(Vec3 low, Vec3 high, const TPaint& paint);
/// Turns a profile of (radius, y), from the top down, about y. The seam is towards -z.
TPatches Turned(const std::vector<Vec2>& profile, int segments, const TPaint& paint);
/// An open tube along `centre(t)`, t in 0..1; v is t. It must not bend by a right angle or more.
TPatch Limb(const std::function<Vec3(float)>& centre, const std::function<float(float)>& radius, int sides,
            int segments, const TPaint& paint);
TPatch Strut(Vec3 from, Vec3 to, float radius, const TPaint& paint, int sides = 4);
/// A straight Limb whose middle hangs down by `sag`.
TPatch Rope(Vec3 from, Vec3 to, float sag, float radius, const TPaint& paint);
