#pragma once

#include "engine/render/screen_quad.h"

#include <algorithm>
#include <span>
#include <vector>

/// The elements of a locked buffer, as a span that unlocks when it goes out of scope. Empty when the slot
/// has no buffer or holds another kind of vertex, so check it before indexing.
template <class Element, class Buffer = IDirect3DVertexBuffer9>
class TBufferLock : public std::span<Element> {
public:
    TBufferLock(Buffer* buffer, int count)
    {
        void* data = nullptr;
        if (buffer && SUCCEEDED(buffer->Lock(0, 0, &data, 0))) {
            buffer_ = buffer;
            std::span<Element>::operator=({static_cast<Element*>(data), size_t(count)});
        }
    }
    TBufferLock(const TBufferLock&) = delete;
    ~TBufferLock()
    {
        if (buffer_)
            buffer_->Unlock();
    }

    explicit operator bool() const { return buffer_ != nullptr; }

private:
    Buffer* buffer_ = nullptr;
};

/// Owns every vertex and index buffer. A caller keeps a slot number that starts as -1; an operation on a slot
/// without a buffer does nothing. Buffers are managed, so they survive a device reset. Main thread only.
class TVertexPool {
public:
    /// After the device is created or reset. Keeps the buffers.
    void Init();

    /// Replaces the slot's buffer, or appends a slot and stores its number. False, with the slot left empty,
    /// when the count is not positive or the device refuses.
    bool CreateVertexBuffer(int& slot, const TVertexLayout& layout, int vertexCount);
    /// The same for 16-bit indices, which have slot numbers of their own.
    bool CreateIndexBuffer(int& slot, int indexCount);

    /// Creates a buffer that holds a copy of `vertices` (a vector, array or span).
    template <class Vertices>
    bool UploadVertices(int& slot, const TVertexLayout& layout, const Vertices& vertices)
    {
        return CreateVertexBuffer(slot, layout, int(std::size(vertices))) && WriteVertices(slot, vertices);
    }
    bool UploadIndices(int& slot, std::span<const uint16_t> indices);

    /// Copies to the start of the slot's buffer; false when `vertices` do not fit.
    template <class Vertices>
    bool WriteVertices(int slot, const Vertices& vertices)
    {
        const auto lock = LockVertexBuffer<std::ranges::range_value_t<Vertices>>(slot);
        if (!lock || lock.size() < std::size(vertices))
            return false;
        std::ranges::copy(vertices, lock.begin());
        return true;
    }

    /// Free the buffer and set `slot` to -1; its number is given out again.
    void ReleaseVertexBuffer(int& slot);
    void ReleaseIndexBuffer(int& slot);
    void ReleaseAll();

    template <class Vertex>
    TBufferLock<Vertex> LockVertexBuffer(int slot)
    {
        return {BufferOfStride(slot, sizeof(Vertex)), VertexCount(slot)};
    }
    TBufferLock<uint16_t, IDirect3DIndexBuffer9> LockIndexBuffer(int slot);
    /// 0 for a slot without a buffer.
    int VertexCount(int slot) const;
    int LayoutCount() const { return int(layouts_.size()); }

    /// Bind the buffer, and the vertex format with it. A slot without a buffer unbinds and gives false.
    bool SetStreamSource(int stream, int slot) const;
    bool SetIndexBuffer(int slot) const;

    // These write a strip of two triangles at the start of a g_LayoutScreen buffer, rhw included.
    void WriteQuad(int slot, const TScreenQuad& quad);
    void WriteQuadCorners(int slot, const TScreenQuad& quad, const TCornerColors& colors);
    void WriteRotatedQuad(int slot, float degrees, const TScreenQuad& quad);
    /// Binds the slot to stream 0 and draws the strip that was written last.
    void DrawQuad(int slot) const;
    /// WriteQuad, then DrawQuad.
    void DrawQuad(int slot, const TScreenQuad& quad);

private:
    friend class TQuadBatch;

    struct TRegisteredLayout {
        DWORD fvf;
        int stride;
        /// With the end marker.
        std::vector<D3DVERTEXELEMENT9> elements;
        ComPtr<IDirect3DVertexDeclaration9> declaration;
    };
    struct TVertexSlot {
        ComPtr<IDirect3DVertexBuffer9> buffer;
        size_t layout = 0;
        int count = 0;
    };
    struct TIndexSlot {
        ComPtr<IDirect3DIndexBuffer9> buffer;
        int count = 0;
    };

    size_t RegisterLayout(const TVertexLayout& layout);
    IDirect3DVertexBuffer9* BufferOfStride(int slot, size_t stride) const;

    std::vector<TRegisteredLayout> layouts_;
    std::vector<TVertexSlot> vertexSlots_;
    std::vector<TIndexSlot> indexSlots_;
    std::vector<int> releasedVertexSlots_, releasedIndexSlots_;
};

extern TVertexPool g_VertexPool;

/// Many quads in few draw calls, through a g_LayoutScreen buffer of six vertices a quad. They are drawn, with
/// the texture and states of that moment, whenever the buffer is full and when the batch goes out of scope.
class TQuadBatch {
public:
    explicit TQuadBatch(int slot);
    TQuadBatch(const TQuadBatch&) = delete;
    ~TQuadBatch() { Flush(); }

    void AddQuad(const TScreenQuad& quad);
    void Flush();

private:
    int slot_;
    TViewport viewport_;
    std::optional<TBufferLock<TScreenVertex>> vertices_;
    size_t used_ = 0;
};
