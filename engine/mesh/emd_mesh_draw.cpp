// TEMDMesh: animation and drawing.
#include "engine/mesh/animation.h"
#include "engine/mesh/emd_mesh.h"
#include "engine/render/effect_manager.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"

namespace {

// Vertex buffers are locked as TEMDVertex, so the same bytes can be read through the
// TSkinnedVertex layout only while the size and these offsets agree.
static_assert(sizeof(TEMDVertex) == sizeof(TSkinnedVertex) &&
              offsetof(TEMDVertex, normal) == offsetof(TSkinnedVertex, normal) &&
              offsetof(TEMDVertex, uv) == offsetof(TSkinnedVertex, uv0));

// Affects stage 0 alone. False means mirror, not clamp, so the texture still repeats: a coordinate
// of 1.25 samples 0.25 when wrapped and 0.75 when mirrored.
void SetAddressing(bool wrapU, bool wrapV)
{
    g_RenderDevice.SetSamplerState(0, D3DSAMP_ADDRESSU, wrapU ? D3DTADDRESS_WRAP : D3DTADDRESS_MIRROR);
    g_RenderDevice.SetSamplerState(0, D3DSAMP_ADDRESSV, wrapV ? D3DTADDRESS_WRAP : D3DTADDRESS_MIRROR);
}

/// The fixed pipeline skips a stage without a texture, but a pixel shader reads black from it.
void SetTextured(const TEffectRef& effect, bool textured)
{
    g_EffectManager.SetFloat(effect, "Untextured", textured ? 0.0f : 1.0f);
    // This runs between the draws of a pass, where a new value reaches the shader only through a
    // commit.
    g_EffectManager.CommitChanges(effect);
}

} // namespace

// The pointer is kept and used by later draws, so the graph has to live until another graph or
// null is attached. The mesh's inverse bind matrices are written into the graph's own bones by
// index; with unequal counts the surplus on either side is left alone.
void TEMDMesh::AttachAnimGraph(TAnimation* graph)
{
    graph_ = graph;
    if (!graph)
        return;
    const std::span<TAnimBone> bones = graph->Bones();
    for (size_t i = 0; i < std::min(bones.size(), inverseBind_.size()); ++i)
        bones[i].inverseBind = inverseBind_[i];
}

// Needs a graph. The palette keeps its own length: with 5 entries and a graph of 3 bones, entries
// 3 and 4 get a default Mat4, and bones beyond the palette are ignored.
void TEMDMesh::UpdatePalette()
{
    graph_->EvaluateBones();
    const std::span<const TAnimBone> bones = graph_->Bones();
    for (size_t i = 0; i < palette_.size(); ++i)
        palette_[i] = i < bones.size() ? bones[i].skinning : Mat4();
}

// Rewrites positions only; normals and texture coordinates stay as they are in the buffer.
// buffers_ and file_.objects run in parallel, so index i means the same object in both.
void TEMDMesh::UpdateVertices()
{
    for (size_t i = 0; i < buffers_.size(); ++i) {
        const TEMDObject& object = file_.objects[i];
        const int row = graph_ ? graph_->FindObject(object.name) : -1;
        // An object that was last drawn with another user's animation goes back to rest.
        const bool wasMorphed = std::exchange(buffers_[i].morphed, row >= 0);
        // The buffer already holds the rest pose. An object that loses its animation gets past
        // this test once, because the old flag was true, is written back to rest, and is skipped
        // from the next call on.
        if (row < 0 && !wasMorphed)
            continue;
        const auto vertices = g_VertexPool.LockVertexBuffer<TEMDVertex>(buffers_[i].vertexSlot);
        for (size_t v = 0; v < vertices.size(); ++v)
            vertices[v].position =
                row >= 0 ? graph_->GetObjectPosition(row, object.sources[v]) : object.vertices[v].position;
    }
}

// Has to run before the technique is begun: it may change the technique's name, and the palette
// must be set by the time a pass uploads its constants.
void TEMDMesh::UpdateAnimation(const TEffectRef& effect, std::string& technique)
{
    if (graph_) {
        // Without bones of its own the mesh would be skinned by those of the mesh drawn before it.
        if (!palette_.empty())
            graph_->AddTechniqueSuffix(technique);
        UpdatePalette();
        g_EffectManager.SetMatrixArray(effect, "Bones", palette_);
    }
    // Runs without a graph too, so that objects morphed by an earlier one return to rest.
    UpdateVertices();
}

void TEMDMesh::BindMaterial(int material) const
{
    if (!HasTexture(material))
        g_RenderDevice.SetTexture(0, nullptr);
    if (material < 0)
        return;
    // A negative material has returned by now, which leaves the addressing of the previous one in
    // force.
    SetAddressing(file_.materials[size_t(material)].wrapU, file_.materials[size_t(material)].wrapV);
    int stage = 0;
    for (const TResourceRef& layer : textures_[size_t(material)])
        g_TextureManager.SetTexture(stage++, layer);
}

// The first layer alone decides. The sign is tested first because a negative material, meaning
// none, must not be used as an index.
bool TEMDMesh::HasTexture(int material) const
{
    return material >= 0 && !textures_[size_t(material)].empty() &&
           g_TextureManager.IsLoaded(textures_[size_t(material)].front());
}

void TEMDMesh::DrawObjects(const TEffectRef& effect) const
{
    // Empty rather than -1, so that the first group drawn binds its material even when that is -1.
    std::optional<int> bound;
    // Mirrors the effect's "Untextured" value, which is taken to be 0 on entry and is put back to
    // 0 at the end. A commit is thus paid for only where textured and untextured groups meet.
    bool textured = true;
    for (size_t i = 0; i < buffers_.size(); ++i) {
        const TEMDObject& object = file_.objects[i];
        if (object.vertices.empty() || !g_VertexPool.SetStreamSource(0, buffers_[i].vertexSlot))
            continue;
        for (size_t g = 0; g < object.groups.size(); ++g) {
            const TEMDFaceGroup& group = object.groups[g];
            if (group.indices.empty() || !g_VertexPool.SetIndexBuffer(buffers_[i].indexSlots[g]))
                continue;
            if (std::exchange(bound, group.material) != group.material)
                BindMaterial(group.material);
            if (textured != HasTexture(group.material))
                SetTextured(effect, textured = !textured);
            // Indices count from the start of the object's own buffer, so the vertex range is the
            // whole object. A group of 36 indices gives 12 triangles.
            g_RenderDevice.DrawIndexedPrimitive(D3DPT_TRIANGLELIST, 0, int(object.vertices.size()), 0,
                                                int(group.indices.size() / 3));
        }
    }
    if (!textured)
        SetTextured(effect, true);
}

// Draws through the fixed pipeline. Object morphs show, since UpdateVertices writes them to the
// buffers, but the bone palette is not updated or used.
void TEMDMesh::Render(const Mat4& world, int alphaRef)
{
    TRenderDevice& device = g_RenderDevice;
    const Mat4 callersWorld = device.GetWorldMatrix();
    device.SetWorldMatrix(world);
    device.SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    device.SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    device.SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
    device.SetRenderState(D3DRS_ALPHATESTENABLE, TRUE);
    device.SetRenderState(D3DRS_ALPHAREF, DWORD(alphaRef));
    device.SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_INVSRCALPHA);

    UpdateVertices();
    DrawObjects({});

    device.SetRenderState(D3DRS_ALPHATESTENABLE, FALSE);
    device.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
    // The blend factors are not restored to the caller's: source stays at SRCALPHA and destination
    // becomes ONE.
    device.SetRenderState(D3DRS_DESTBLEND, D3DBLEND_ONE);
    SetAddressing(true, true);
    device.SetWorldMatrix(callersWorld);
    device.SetTexture(1, nullptr);
}

void TEMDMesh::RenderWithEffect(const TEffectRef& effect, std::string_view technique, int alphaRef)
{
    // "RenderEMD_Anim" fits into the string itself, so this allocates nothing.
    std::string variant(technique);
    UpdateAnimation(effect, variant);
    for (TEffectPasses passes(effect, variant.c_str()); passes.Next();) {
        // Set after the step to a pass, so that alphaRef wins over a reference value among the
        // pass's own states.
        g_RenderDevice.SetRenderState(D3DRS_ALPHAREF, DWORD(alphaRef));
        DrawObjects(effect);
    }
    SetAddressing(true, true);
    for (DWORD stage = 0; stage < 4; ++stage)
        g_RenderDevice.SetTexture(stage, nullptr);
}
