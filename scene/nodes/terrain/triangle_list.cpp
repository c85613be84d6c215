/*
 * Keeps a changing list of lit triangles in one slot of the shared vertex pool. Assign makes room
 * through Reserve, writes the vertices and sets the triangle count that Draw relies on.
 */
#include "scene/nodes/terrain/triangle_list.h"

#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"

TTriangleList& TTriangleList::operator=(TTriangleList&& other) noexcept
{
    // The other list takes over this one's old slot and releases it in its destructor.
    std::swap(slot_, other.slot_);
    std::swap(triangleCount_, other.triangleCount_);
    return *this;
}

TTriangleList::~TTriangleList()
{
    g_VertexPool.ReleaseVertexBuffer(slot_);
}

void TTriangleList::Reserve(size_t vertexCount)
{
    const int capacity = g_VertexPool.VertexCount(slot_);
    // With room for 100 vertices, a request for 101 makes 150, and one for 400 makes exactly 400.
    if (int(vertexCount) <= capacity)
        return;
    // A list that has grown once is being edited, and will grow again.
    g_VertexPool.CreateVertexBuffer(slot_, g_LayoutLit, std::max(int(vertexCount), capacity + capacity / 2));
    triangleCount_ = 0;
}

void TTriangleList::Assign(std::span<const TLitVertex> vertices)
{
    Reserve(vertices.size());
    const bool written = !vertices.empty() && g_VertexPool.WriteVertices(slot_, vertices);
    // An empty or failed write leaves 0 triangles, so Draw does nothing.
    triangleCount_ = written ? int(vertices.size() / 3) : 0;
}

void TTriangleList::Draw(const TResourceRef& texture) const
{
    if (triangleCount_ == 0 || !g_VertexPool.SetStreamSource(0, slot_))
        return;
    g_TextureManager.SetTexture(0, texture);
    g_RenderDevice.DrawPrimitive(D3DPT_TRIANGLELIST, 0, triangleCount_);
}
