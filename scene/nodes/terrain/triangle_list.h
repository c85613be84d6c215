#pragma once

#include "engine/render/vertex_layouts.h"

struct TResourceRef;

/// Triangles that change now and then, in a slot of the vertex pool which it owns.
class TTriangleList {
public:
    TTriangleList() = default;
    TTriangleList(TTriangleList&& other) noexcept { *this = std::move(other); }
    TTriangleList& operator=(TTriangleList&& other) noexcept;
    ~TTriangleList();

    /// Makes a new buffer only when the old one is too small.
    void Reserve(size_t vertexCount);
    void Assign(std::span<const TLitVertex> vertices);

    int TriangleCount() const { return triangleCount_; }
    /// With the current effect pass, and `texture` on stage 0.
    void Draw(const TResourceRef& texture) const;

private:
    int slot_ = -1;
    int triangleCount_ = 0;
};
