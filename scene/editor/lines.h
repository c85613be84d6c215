// Coloured lines in the scene: what the grid, the boxes and the manipulator are made of.
#pragma once

#include "engine/render/vertex_pool.h"

/// The vertices of exactly `Count` lines, for a g_LayoutLit buffer.
template <int Count>
class TLineList {
public:
    void Add(Vec3 from, Vec3 to, D3DCOLOR color)
    {
        for (const Vec3 end : {from, to})
            vertices_[used_++] = {.position = end, .color = color};
    }
    const auto& Vertices() const { return vertices_; }

private:
    std::array<TLitVertex, 2 * Count> vertices_;
    size_t used_ = 0;
};

/// Draws some of a slot's lines, untextured, and leaves the world matrix at the identity.
void DrawLines(int slot, int firstLine, int lineCount, const Mat4& world = {});
