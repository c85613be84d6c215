// TRenderDevice: states, drawing, matrices and occlusion queries.
#include "engine/render/render_device.h"

#include <algorithm>
#include <bit>

namespace {

// The callers keep their own copy of the matrix, so without a device only the fixed-function
// transform is left out.
void SetTransform(IDirect3DDevice9* device, D3DTRANSFORMSTATETYPE which, const Mat4& matrix)
{
    const auto converted = std::bit_cast<D3DMATRIX>(matrix);
    if (device)
        device->SetTransform(which, &converted);
}

} // namespace

HRESULT TRenderDevice::SetRenderState(D3DRENDERSTATETYPE state, DWORD value)
{
    return device_ ? device_->SetRenderState(state, value) : E_FAIL;
}

// Gives 0 without a device, which callers cannot tell from a state that is really 0.
DWORD TRenderDevice::GetRenderState(D3DRENDERSTATETYPE state) const
{
    DWORD value = 0;
    if (device_)
        device_->GetRenderState(state, &value);
    return value;
}

HRESULT TRenderDevice::SetTextureStageState(DWORD stage, D3DTEXTURESTAGESTATETYPE state, DWORD value)
{
    return device_ ? device_->SetTextureStageState(stage, state, value) : E_FAIL;
}

HRESULT TRenderDevice::SetSamplerState(DWORD sampler, D3DSAMPLERSTATETYPE state, DWORD value)
{
    return device_ ? device_->SetSamplerState(sampler, state, value) : E_FAIL;
}

HRESULT TRenderDevice::SetTexture(DWORD stage, IDirect3DBaseTexture9* texture)
{
    return device_ ? device_->SetTexture(stage, texture) : E_FAIL;
}

void TRenderDevice::SetBlend(D3DBLEND source, D3DBLEND destination)
{
    SetRenderState(D3DRS_SRCBLEND, source);
    SetRenderState(D3DRS_DESTBLEND, destination);
}

void TRenderDevice::SetDefaultStates()
{
    SetBlend(D3DBLEND_SRCALPHA, D3DBLEND_ONE);
    // Fog distances are floats, but the call takes a DWORD, so the bits are passed unchanged:
    // 2200.0f goes in as 0x45098000. A plain conversion would pass the integer 2200, which
    // Direct3D would read as a tiny float.
    SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(0.0f));
    SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(2200.0f));
    SetRenderState(D3DRS_FOGVERTEXMODE, D3DFOG_NONE);
    SetRenderState(D3DRS_FOGTABLEMODE, D3DFOG_LINEAR);
    SetRenderState(D3DRS_FOGCOLOR, 0xFFA0A0A0);
    SetRenderState(D3DRS_ALPHAREF, 48);
    // Pixels with an alpha of 48 or more pass, once the alpha test is switched on; that switch is
    // not touched here.
    SetRenderState(D3DRS_ALPHAFUNC, D3DCMP_GREATEREQUAL);
    SetRenderState(D3DRS_DITHERENABLE, TRUE);
    SetRenderState(D3DRS_SPECULARENABLE, FALSE);
    SetRenderState(D3DRS_NORMALIZENORMALS, TRUE);
    SetRenderState(D3DRS_SHADEMODE, D3DSHADE_GOURAUD);
    SetRenderState(D3DRS_ZENABLE, FALSE);
    SetRenderState(D3DRS_LIGHTING, FALSE);

    SetTextureStageState(0, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    SetTextureStageState(0, D3DTSS_COLOROP, D3DTOP_MODULATE);
    SetTextureStageState(0, D3DTSS_COLORARG2, D3DTA_DIFFUSE);
    SetTextureStageState(0, D3DTSS_ALPHAOP, D3DTOP_MODULATE);
    SetTextureStageState(0, D3DTSS_ALPHAARG1, D3DTA_TEXTURE);
    SetTextureStageState(0, D3DTSS_ALPHAARG2, D3DTA_DIFFUSE);
    SetTextureStageState(1, D3DTSS_TEXCOORDINDEX, 0);
    SetTextureStageState(1, D3DTSS_COLORARG1, D3DTA_TEXTURE);
    SetTextureStageState(1, D3DTSS_COLOROP, D3DTOP_MODULATE);
    SetTextureStageState(1, D3DTSS_COLORARG2, D3DTA_CURRENT);
    SetTextureStageState(1, D3DTSS_ALPHAOP, D3DTOP_DISABLE);

    for (DWORD sampler = 0; sampler < 4; ++sampler) {
        SetSamplerState(sampler, D3DSAMP_MINFILTER, D3DTEXF_LINEAR);
        SetSamplerState(sampler, D3DSAMP_MAGFILTER, D3DTEXF_LINEAR);
    }
    for (DWORD sampler = 0; sampler < 3; ++sampler) {
        // Samplers 0 and 1 repeat their texture and 2 clamps it; 3 gets only the filters above.
        const D3DTEXTUREADDRESS address = sampler == 2 ? D3DTADDRESS_CLAMP : D3DTADDRESS_WRAP;
        SetSamplerState(sampler, D3DSAMP_MIPFILTER, D3DTEXF_LINEAR);
        SetSamplerState(sampler, D3DSAMP_ADDRESSU, address);
        SetSamplerState(sampler, D3DSAMP_ADDRESSV, address);
    }
    SetWorldMatrix({});
}

TViewport TRenderDevice::GetViewport() const
{
    D3DVIEWPORT9 viewport{};
    if (device_)
        device_->GetViewport(&viewport);
    return {float(viewport.X), float(viewport.Y), float(viewport.Width), float(viewport.Height)};
}

HRESULT TRenderDevice::Clear(DWORD flags, D3DCOLOR color, float z, DWORD stencil)
{
    return device_ ? device_->Clear(0, nullptr, flags, color, z, stencil) : E_FAIL;
}

HRESULT TRenderDevice::BeginScene()
{
    const HRESULT result = device_ ? device_->BeginScene() : E_FAIL;
    // Or-ed in, because Direct3D refuses a second BeginScene inside a scene: that failure must not
    // clear the flag while the first scene is still open.
    inScene_ |= SUCCEEDED(result);
    return result;
}

HRESULT TRenderDevice::EndScene()
{
    inScene_ = false;
    return device_ ? device_->EndScene() : E_FAIL;
}

HRESULT TRenderDevice::DrawPrimitive(D3DPRIMITIVETYPE type, int startVertex, int primitiveCount)
{
    // Direct3D rejects an empty draw, and a negative count would become huge as UINT. S_FALSE
    // still passes SUCCEEDED, so an empty batch does not look like a failure.
    if (primitiveCount <= 0)
        return S_FALSE;
    ApplyClipPlane();
    return device_ ? device_->DrawPrimitive(type, UINT(startVertex), UINT(primitiveCount)) : E_FAIL;
}

HRESULT TRenderDevice::DrawIndexedPrimitive(D3DPRIMITIVETYPE type, int baseVertex, int vertexCount,
                                            int startIndex, int primitiveCount)
{
    if (primitiveCount <= 0)
        return S_FALSE;
    ApplyClipPlane();
    // The 0 is the lowest index used, relative to baseVertex, so vertexCount has to reach from
    // baseVertex up to the highest index.
    return device_ ? device_->DrawIndexedPrimitive(type, baseVertex, 0, UINT(vertexCount), UINT(startIndex),
                                                   UINT(primitiveCount))
                   : E_FAIL;
}

HRESULT TRenderDevice::Present()
{
    presentParity_ = !presentParity_;
    return device_ ? device_->Present(nullptr, nullptr, nullptr, nullptr) : E_FAIL;
}

void TRenderDevice::ShowGDISurface()
{
    // GDI keeps drawing on the surface that was in front at the start, and each Present flips the two.
    if (presentParity_)
        Present();
}

void TRenderDevice::SetWorldMatrix(const Mat4& world)
{
    world_ = world;
    // Vectors are rows here: world is applied first, then view and projection. The frustum depends
    // only on the latter two, so a new world matrix does not rebuild it.
    worldViewProjection_ = world_ * viewProjection_;
    SetTransform(Device(), D3DTS_WORLD, world_);
}

void TRenderDevice::SetViewMatrix(const Mat4& view)
{
    view_ = view;
    inverseView_ = Inverse(view_);
    UpdateViewProjection();
    SetTransform(Device(), D3DTS_VIEW, view_);
}

void TRenderDevice::SetProjectionMatrix(const Mat4& projection)
{
    projection_ = projection;
    UpdateViewProjection();
    SetTransform(Device(), D3DTS_PROJECTION, projection_);
}

void TRenderDevice::UpdateViewProjection()
{
    // Has to come first, because both lines below read it.
    viewProjection_ = view_ * projection_;
    worldViewProjection_ = world_ * viewProjection_;
    frustum_ = FrustumPlanes(viewProjection_);
}

// Call it after the view and projection are set, because the clip-space form is worked out here
// from the current matrices.
void TRenderDevice::SetClipPlane(std::optional<Vec4> plane)
{
    clipPlane_.reset();
    if (plane) {
        // Planes transform by the inverse transpose. If the matrix only scaled x, y and z by 2,
        // the plane x = 4, written (1, 0, 0, -4), would become (0.5, 0, 0, -4), which is x = 8.
        const Mat4 m = Transpose(Inverse(viewProjection_));
        clipPlane_ = {*plane,
                      {Dot(*plane, m.Column(0)), Dot(*plane, m.Column(1)), Dot(*plane, m.Column(2)),
                       Dot(*plane, m.Column(3))}};
    }
    SetRenderState(D3DRS_CLIPPLANEENABLE, plane ? D3DCLIPPLANE0 : 0);
}

// Runs before each draw, since the vertex shader may have changed after the last one.
void TRenderDevice::ApplyClipPlane()
{
    if (!clipPlane_ || !device_)
        return;
    // Direct3D reads the plane in clip space after a vertex shader, and in world space without one.
    ComPtr<IDirect3DVertexShader9> shader;
    device_->GetVertexShader(shader.Put());
    const auto plane =
        std::bit_cast<std::array<float, 4>>(shader ? clipPlane_->inClipSpace : clipPlane_->inWorld);
    device_->SetClipPlane(0, plane.data());
}

int TRenderDevice::CreateOcclusionQuery()
{
    // Reuses the first free slot, so the indices of other queries do not move. With none free the
    // index equals the size, which is where emplace_back puts the new one.
    const auto index = size_t(std::ranges::find(queries_, false, &TQuery::inUse) - queries_.begin());
    TQuery& query = index < queries_.size() ? queries_[index] = {} : queries_.emplace_back();
    // If this fails, the index is still handed out; HasQuery is then false for it and its result
    // is 0.
    if (device_)
        device_->CreateQuery(D3DQUERYTYPE_OCCLUSION, query.object.Put());
    return int(index);
}

bool TRenderDevice::HasQuery(int index) const
{
    // An index of -1 becomes the largest size_t and fails the comparison, so released indices need
    // no test of their own.
    return size_t(index) < queries_.size() && queries_[size_t(index)].object;
}

void TRenderDevice::BeginQuery(int index)
{
    if (!HasQuery(index))
        return;
    TQuery& query = queries_[size_t(index)];
    query.object->Issue(D3DISSUE_BEGIN);
    query.issued = false;
}

void TRenderDevice::EndQuery(int index)
{
    if (!HasQuery(index))
        return;
    TQuery& query = queries_[size_t(index)];
    query.issued = SUCCEEDED(query.object->Issue(D3DISSUE_END));
}

DWORD TRenderDevice::GetQueryResult(int index)
{
    // A query that was never ended answers with rubbish, or not at all.
    if (!HasQuery(index) || !queries_[size_t(index)].issued)
        return 0;
    DWORD pixels = 0;
    HRESULT result;
    // Waits for the GPU: S_FALSE means not ready yet, and the flush gets the pending commands
    // sent, without which the loop might not end. A lost device gives an error, which ends the
    // loop with 0.
    while ((result = queries_[size_t(index)].object->GetData(&pixels, sizeof pixels, D3DGETDATA_FLUSH)) ==
           S_FALSE)
        SwitchToThread();
    return SUCCEEDED(result) ? pixels : 0;
}

void TRenderDevice::ReleaseQuery(int& index)
{
    // The slot is emptied but stays in the list, since erasing it would shift the indices that
    // others hold.
    if (size_t(index) < queries_.size())
        queries_[size_t(index)] = {.inUse = false};
    index = -1;
}

// Each query keeps its index, so its holder needs no new one; its result is 0 until the next
// EndQuery succeeds.
void TRenderDevice::RecreateQueries()
{
    for (TQuery& query : queries_) {
        query.issued = false;
        if (query.inUse && device_)
            device_->CreateQuery(D3DQUERYTYPE_OCCLUSION, query.object.Put());
    }
}
