/*
 * Keeps Direct3D vertex and index buffers in tables and hands callers plain slot numbers. Creating
 * a vertex buffer claims a slot and registers its layout, writing goes through a lock that is
 * checked against the stride of that layout, and binding sets format and stream together. The quad
 * functions build on these steps, while TQuadBatch holds one lock open over many quads and draws
 * them together. A slot's layout number means something only while the slot has a buffer.
 */
#include "engine/render/vertex_pool.h"

#include "engine/base/log.h"

#include <cstring>

TVertexPool g_VertexPool;

namespace {

// Keeps count * stride, which is computed in int, from overflowing. The limit is divided by the
// stride instead of multiplying first: with a stride of 28 the highest count is 38347922.
constexpr int kMaxBufferBytes = 1 << 30;

/// Null outside the table.
template <class Slots>
auto* SlotAt(Slots& slots, int slot)
{
    // A negative slot turns into a huge size_t, so this one comparison rejects -1 as well.
    return size_t(slot) < slots.size() ? &slots[size_t(slot)] : nullptr;
}

/// The emptied slot; a released or a new one when the number names none.
template <class Slot>
Slot& ClaimSlot(std::vector<Slot>& slots, std::vector<int>& released, int& slot)
{
    // A number that names a slot is kept, so recreating a buffer leaves the caller's number
    // unchanged. Otherwise the number released last is used before the table grows.
    if (!SlotAt(slots, slot) && !released.empty()) {
        slot = released.back();
        released.pop_back();
    }
    if (Slot* existing = SlotAt(slots, slot))
        return *existing = {};
    slot = int(slots.size());
    return slots.emplace_back();
}

// Only a number that names a slot joins the released list, so releasing -1 changes nothing.
template <class Slot>
void FreeSlot(std::vector<Slot>& slots, std::vector<int>& released, int& slot)
{
    if (Slot* existing = SlotAt(slots, slot)) {
        *existing = {};
        released.push_back(slot);
    }
    slot = -1;
}

// Comparing bytes is enough because D3DVERTEXELEMENT9 consists of two WORDs and four BYTEs,
// without padding.
bool SameElement(const D3DVERTEXELEMENT9& a, const D3DVERTEXELEMENT9& b)
{
    return std::memcmp(&a, &b, sizeof a) == 0;
}

} // namespace

void TVertexPool::Init()
{
    g_RenderDevice.CallAtShutdown([] { g_VertexPool.ReleaseAll(); });
}

// Returns the index of an equal layout if there is one, so buffers of the same format share one
// declaration. The end marker is added before the search because the stored lists contain it too.
size_t TVertexPool::RegisterLayout(const TVertexLayout& layout)
{
    std::vector<D3DVERTEXELEMENT9> elements(layout.elements.begin(), layout.elements.end());
    elements.push_back(D3DDECL_END());
    for (size_t i = 0; i < layouts_.size(); ++i)
        if (layouts_[i].fvf == layout.fvf && layouts_[i].stride == layout.stride &&
            std::ranges::equal(layouts_[i].elements, elements, SameElement))
            return i;

    ComPtr<IDirect3DVertexDeclaration9> declaration;
    g_RenderDevice.Device()->CreateVertexDeclaration(elements.data(), declaration.Put());
    layouts_.push_back({layout.fvf, layout.stride, std::move(elements), std::move(declaration)});
    return layouts_.size() - 1;
}

bool TVertexPool::CreateVertexBuffer(int& slot, const TVertexLayout& layout, int vertexCount)
{
    // Claimed before the checks, so a failed call also drops the former buffer and may give the
    // caller a number. The reference stays valid below, since RegisterLayout grows only layouts_.
    TVertexSlot& target = ClaimSlot(vertexSlots_, releasedVertexSlots_, slot);
    IDirect3DDevice9* device = g_RenderDevice.Device();
    if (!device || vertexCount <= 0 || layout.stride <= 0)
        return false;
    if (vertexCount > kMaxBufferBytes / layout.stride ||
        FAILED(device->CreateVertexBuffer(UINT(vertexCount * layout.stride), 0, layout.fvf, D3DPOOL_MANAGED,
                                          target.buffer.Put(), nullptr))) {
        g_TextLog.Write("Could not create a buffer of %i vertices", vertexCount);
        return false;
    }
    target.layout = RegisterLayout(layout);
    target.count = vertexCount;
    return true;
}

bool TVertexPool::CreateIndexBuffer(int& slot, int indexCount)
{
    TIndexSlot& target = ClaimSlot(indexSlots_, releasedIndexSlots_, slot);
    IDirect3DDevice9* device = g_RenderDevice.Device();
    if (!device || indexCount <= 0)
        return false;
    // Multiplied as UINT, in which twice the largest int still fits.
    if (FAILED(device->CreateIndexBuffer(UINT(indexCount) * UINT(sizeof(uint16_t)), 0, D3DFMT_INDEX16,
                                         D3DPOOL_MANAGED, target.buffer.Put(), nullptr))) {
        g_TextLog.Write("Could not create a buffer of %i indices", indexCount);
        return false;
    }
    target.count = indexCount;
    return true;
}

bool TVertexPool::UploadIndices(int& slot, std::span<const uint16_t> indices)
{
    if (!CreateIndexBuffer(slot, int(indices.size())))
        return false;
    const auto lock = LockIndexBuffer(slot);
    if (lock)
        std::ranges::copy(indices, lock.begin());
    return bool(lock);
}

void TVertexPool::ReleaseVertexBuffer(int& slot)
{
    FreeSlot(vertexSlots_, releasedVertexSlots_, slot);
}

void TVertexPool::ReleaseIndexBuffer(int& slot)
{
    FreeSlot(indexSlots_, releasedIndexSlots_, slot);
}

void TVertexPool::ReleaseAll()
{
    // The slots themselves stay: their numbers are still held by callers.
    std::ranges::fill(vertexSlots_, TVertexSlot{});
    std::ranges::fill(indexSlots_, TIndexSlot{});
    // The slots were reset first, so none refers to a layout any more. The next CreateVertexBuffer
    // registers its layout anew.
    layouts_.clear();
}

// The buffer has to be tested before the layout is looked up: after ReleaseAll, layouts_ is empty
// and even index 0 is out of range. A different stride gives null, and so an empty lock instead of
// elements of the wrong size.
IDirect3DVertexBuffer9* TVertexPool::BufferOfStride(int slot, size_t stride) const
{
    const TVertexSlot* found = SlotAt(vertexSlots_, slot);
    return found && found->buffer && size_t(layouts_[found->layout].stride) == stride ? found->buffer.Get()
                                                                                      : nullptr;
}

TBufferLock<uint16_t, IDirect3DIndexBuffer9> TVertexPool::LockIndexBuffer(int slot)
{
    const TIndexSlot* found = SlotAt(indexSlots_, slot);
    return {found ? found->buffer.Get() : nullptr, found ? found->count : 0};
}

int TVertexPool::VertexCount(int slot) const
{
    const TVertexSlot* found = SlotAt(vertexSlots_, slot);
    return found ? found->count : 0;
}

bool TVertexPool::SetStreamSource(int stream, int slot) const
{
    IDirect3DDevice9* device = g_RenderDevice.Device();
    if (!device)
        return false;
    const TVertexSlot* found = SlotAt(vertexSlots_, slot);
    if (!found || !found->buffer) {
        device->SetStreamSource(UINT(stream), nullptr, 0, 0);
        return false;
    }
    // Either call replaces the other's format. The code serves the fixed-function pipeline of any card.
    const TRegisteredLayout& layout = layouts_[found->layout];
    if (layout.fvf != 0)
        device->SetFVF(layout.fvf);
    else
        device->SetVertexDeclaration(layout.declaration.Get());
    return SUCCEEDED(device->SetStreamSource(UINT(stream), found->buffer.Get(), 0, UINT(layout.stride)));
}

// Null also goes to SetIndices, which unbinds the previous buffer; the last operand then makes the
// result false.
bool TVertexPool::SetIndexBuffer(int slot) const
{
    const TIndexSlot* found = SlotAt(indexSlots_, slot);
    IDirect3DIndexBuffer9* buffer = found ? found->buffer.Get() : nullptr;
    IDirect3DDevice9* device = g_RenderDevice.Device();
    return device && SUCCEEDED(device->SetIndices(buffer)) && buffer;
}

void TVertexPool::WriteQuad(int slot, const TScreenQuad& quad)
{
    WriteVertices(slot, QuadStrip(quad, g_RenderDevice.GetViewport()));
}

void TVertexPool::WriteQuadCorners(int slot, const TScreenQuad& quad, const TCornerColors& colors)
{
    TQuadStrip strip = QuadStrip(quad, g_RenderDevice.GetViewport());
    strip[0].color = colors.bottomLeft;
    strip[1].color = colors.topLeft;
    strip[2].color = colors.bottomRight;
    strip[3].color = colors.topRight;
    WriteVertices(slot, strip);
}

void TVertexPool::WriteRotatedQuad(int slot, float degrees, const TScreenQuad& quad)
{
    WriteVertices(slot, RotatedQuadStrip(quad, degrees, g_RenderDevice.GetViewport()));
}

void TVertexPool::DrawQuad(int slot) const
{
    if (SetStreamSource(0, slot))
        g_RenderDevice.DrawPrimitive(D3DPT_TRIANGLESTRIP, 0, 2);
}

void TVertexPool::DrawQuad(int slot, const TScreenQuad& quad)
{
    WriteQuad(slot, quad);
    DrawQuad(slot);
}

// The viewport is read once, so the quads of a batch are all placed by the one in force when it
// was constructed.
TQuadBatch::TQuadBatch(int slot) : slot_(slot), viewport_(g_RenderDevice.GetViewport()) {}

void TQuadBatch::AddQuad(const TScreenQuad& quad)
{
    // Splits the strip into separate triangles, 0-1-2 and 2-1-3. The second has the winding it
    // would have in a strip, so culling treats both alike.
    constexpr size_t kListOrder[] = {0, 1, 2, 2, 1, 3};
    if (!vertices_)
        vertices_.emplace(g_VertexPool.BufferOfStride(slot_, sizeof(TScreenVertex)),
                          g_VertexPool.VertexCount(slot_));
    // used_ never exceeds the size, so the subtraction cannot wrap. A failed lock has size 0 and
    // counts as full, which drops the quad. With 15 vertices, two quads use 12, the 3 left are too
    // few, and the batch is drawn.
    const auto full = [&] { return vertices_->size() - used_ < std::size(kListOrder); };
    if (full())
        return;
    const TQuadStrip strip = QuadStrip(quad, viewport_);
    for (const size_t corner : kListOrder)
        (*vertices_)[used_++] = strip[corner];
    if (full())
        Flush();
}

void TQuadBatch::Flush()
{
    // Unlocks before drawing, as Direct3D needs. The next AddQuad locks again and writes from the
    // start of the buffer.
    vertices_.reset();
    if (used_ > 0 && g_VertexPool.SetStreamSource(0, slot_))
        g_RenderDevice.DrawPrimitive(D3DPT_TRIANGLELIST, 0, int(used_ / 3));
    used_ = 0;
}
