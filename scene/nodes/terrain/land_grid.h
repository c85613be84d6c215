// The points of a terrain and the geometry that follows from them, all in the terrain's own coordinates.
#pragma once

#include "engine/base/geometry.h"

#include <vector>

struct TLandCell {
    /// The material.
    int TextIndex = 1;
    float Height = 0;
};

/// Columns run towards +x and rows towards -z. A quad is named by its corner with the least of both.
struct TGridPoint {
    int column = 0, row = 0;
    bool operator==(const TGridPoint&) const = default;
};

using TGridTriangle = std::array<TGridPoint, 3>;

struct TGridShape {
    static constexpr int kMaxPoints = 513;
    static constexpr float kMinSize = 0.001f, kMaxSize = 1e6f;

    float sizeX = 120, sizeZ = 120;
    int NumX = 18, NumZ = 18;
    bool operator==(const TGridShape&) const = default;

    bool IsValid() const;
    float CellWidth() const { return sizeX / float(NumX - 1); }
    float CellDepth() const { return sizeZ / float(NumZ - 1); }
};

/// One value for each point of a grid.
template <class Value>
class TGridValues {
public:
    int Columns() const { return columns_; }
    int Rows() const { return rows_; }
    bool Contains(TGridPoint p) const
    {
        return p.column >= 0 && p.column < columns_ && p.row >= 0 && p.row < rows_;
    }

    Value& operator[](TGridPoint p) { return values_[IndexOf(p)]; }
    const Value& operator[](TGridPoint p) const { return values_[IndexOf(p)]; }
    /// The default value for a point outside the grid.
    Value ValueAt(TGridPoint p) const { return Contains(p) ? (*this)[p] : Value{}; }

    // Row by row.
    auto begin() { return values_.begin(); }
    auto end() { return values_.end(); }
    auto begin() const { return values_.begin(); }
    auto end() const { return values_.end(); }

    /// Values keep their row and column; new points get the default.
    void Resize(int columns, int rows)
    {
        std::vector<Value> values;
        values.reserve(size_t(columns) * size_t(rows));
        for (int row = 0; row < rows; ++row)
            for (int column = 0; column < columns; ++column)
                values.push_back(ValueAt({column, row}));
        values_ = std::move(values);
        columns_ = columns;
        rows_ = rows;
    }

private:
    size_t IndexOf(TGridPoint p) const { return size_t(p.row) * size_t(columns_) + size_t(p.column); }

    std::vector<Value> values_;
    int columns_ = 0, rows_ = 0;
};

/// Always has a valid shape, centred on the origin.
class TLandGrid : public TGridValues<TLandCell> {
public:
    TLandGrid() { Reshape({}); }

    const TGridShape& Shape() const { return shape_; }
    /// False, changing nothing, when the shape is not valid.
    bool Reshape(const TGridShape& shape);

    Vec3 Position(TGridPoint point) const;
    Vec3 VertexNormal(TGridPoint point) const;
    /// The quad that lies at x and z, or the nearest one.
    TGridPoint QuadAt(float x, float z) const;
    /// The height of the triangle in which the ground is drawn there (SplitQuad); beyond the border, the
    /// height of the border.
    float GetHeightAt(float x, float z) const;
    /// The nearest quad that the ray meets ahead of its origin, at a parameter below `reach`.
    std::optional<TGridPoint> PickQuad(const TRay& ray, const Mat4& world, float reach) const;

private:
    using TGridValues::Resize;

    TGridShape shape_;
};

/// Whether the quad is cut from its first corner to its last, or else from (column, row + 1) to
/// (column + 1, row). The cuts alternate, making diamonds.
bool IsCutFromFirstCorner(TGridPoint quad);
/// The two triangles in which a quad is drawn, clockwise from above.
std::array<TGridTriangle, 2> SplitQuad(TGridPoint quad);
