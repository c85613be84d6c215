#include "scene/nodes/lights/flare.h"

#include "engine/base/math.h"
#include "engine/base/xml_writer.h"
#include "engine/mesh/emd_mesh.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "scene/scene.h"

namespace {

constexpr char kFlareFolder[] = "Data/Textures/";
constexpr TFileElement kNamedFiles[] = {{.name = "TexName", .folder = kFlareFolder}};

} // namespace

constinit const TNode_GFX_Desc TNode_GFX_PL_Flare_Desc({
    .name = "PtL Flare",
    .guiStem = "GFX_PL_Flare",
    .parentTypes = {"PointLight"},
    .make = MakeGFX<TNode_GFX_PL_Flare>,
    .files = kNamedFiles,
});

namespace {

/// Two triangles, by their texture coordinates.
constexpr Vec2 kCorners[] = {{0, 1}, {0, 0}, {1, 1}, {1, 0}, {1, 1}, {0, 0}};
using TSprite = std::array<TLitVertex, std::size(kCorners)>;

// Lays the corners out in the camera's plane and turns them into world space with the inverse view
// matrix. For size 3, the corner with uv (0, 1) gets the offset (-1.5, -1.5, 0), the lower left.
TSprite SpriteFacingCamera(Vec3 centre, float size, D3DCOLOR color)
{
    const Mat4& camera = g_RenderDevice.GetInverseViewMatrix();
    TSprite sprite;
    std::ranges::transform(kCorners, sprite.begin(), [&](Vec2 uv) {
        const Vec3 offset = Vec3{uv.x - 0.5f, 0.5f - uv.y, 0} * size;
        return TLitVertex{centre + TransformNormal(offset, camera), camera.Row(2), color, uv};
    });
    return sprite;
}

} // namespace

void TNode_GFX_PL_Flare::Init(TNode* owner)
{
    TNode_GFX::Init(owner);
    meter_.Create();
    RegisterRender(*this, RenderLayer::Flares);
    g_VertexPool.CreateVertexBuffer(quadSlot_, g_LayoutLit, int(std::size(kCorners)));
    SetTexture("particle.jpg");
    proxy_.Load("Sphere.emd");
}

// The vertex buffer and the queries are not taken over; each flare makes its own in Init.
void TNode_GFX_PL_Flare::CopySettings(const TNode_GFX& source)
{
    const auto& flare = static_cast<const TNode_GFX_PL_Flare&>(source);
    texture_ = flare.texture_;
    Size = flare.Size;
}

void TNode_GFX_PL_Flare::Release()
{
    UnregisterRender(*this);
    meter_.Release();
    g_VertexPool.ReleaseVertexBuffer(quadSlot_);
}

void TNode_GFX_PL_Flare::SetTexture(std::string_view fileName)
{
    texture_ = g_TextureManager.Load(Cut(fileName, TResourceRef::kMaxText), kFlareFolder);
}

void TNode_GFX_PL_Flare::SaveXML(TXmlWriter& writer) const
{
    WriteXmlString(writer, kPropertyLevel, "TexName", TexName());
    WriteXmlFloat(writer, kPropertyLevel, "Size", Size);
}

void TNode_GFX_PL_Flare::LoadXML(TXmlElement properties)
{
    // A file without this element keeps the texture set in Init.
    if (const char* fileName = properties.Child("TexName").Value())
        SetTexture(fileName);
    ReadXmlFloat(properties, "Size", Size);
}

float TNode_GFX_PL_Flare::MeasureVisibility()
{
    // Without the sphere nothing can be measured, and the flare shows at full strength.
    TEMDMesh* proxy = proxy_.Mesh();
    if (!proxy)
        return 1;
    proxy->Place(1, {}, Owner->Position());
    return meter_.Measure(*proxy);
}

void TNode_GFX_PL_Flare::Render()
{
    // Measured before the early return, so the meter's alternating queries also go on in frames
    // that draw no sprite.
    const float visibility = MeasureVisibility();
    if (TransformPoint(Owner->Position(), g_RenderDevice.GetViewMatrix()).z == 0)
        return;

    const D3DCOLOR color = PackColor({1, 1, 1, visibility});
    g_VertexPool.WriteVertices(quadSlot_, SpriteFacingCamera(Owner->Position(), Size, color));
    g_VertexPool.SetStreamSource(0, quadSlot_);
    // Adds texture times visibility to what is there, so a hidden light adds nothing. Without
    // depth writes the sprite's square cannot hide what is drawn later.
    const TStateScope states({{D3DRS_ZWRITEENABLE, FALSE},
                              {D3DRS_ALPHABLENDENABLE, TRUE},
                              {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                              {D3DRS_DESTBLEND, D3DBLEND_ONE}});
    g_TextureManager.SetTexture(0, texture_);
    g_RenderDevice.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2);
}
