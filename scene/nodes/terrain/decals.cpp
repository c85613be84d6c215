#include "scene/nodes/terrain/decals.h"

#include "engine/base/math.h"
#include "engine/base/xml_writer.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "scene/scene.h"

#include <algorithm>

namespace {

constexpr char kDecalFolder[] = "Data/Textures/Decals/";
constexpr TFileElement kNamedFiles[] = {{.name = "TexName", .folder = kDecalFolder, .parent = "Decal"}};

} // namespace

constinit const TNode_GFX_Desc TNode_GFX_TerraDecal_Desc({
    .name = "Decals",
    .guiStem = "GFX_TerraDecals",
    .parentTypes = {"Terrain"},
    .make = MakeGFX<TNode_GFX_TerraDecal>,
    .files = kNamedFiles,
});

namespace {

constexpr std::pair<const char*, float TDecalShape::*> kValues[] = {
    {"x", &TDecalShape::x},   {"z", &TDecalShape::z},         {"dx", &TDecalShape::dx},
    {"dz", &TDecalShape::dz}, {"angle", &TDecalShape::angle}, {"alpha", &TDecalShape::alpha},
};

/// Below this a side is as good as 0, and the texture coordinates would overflow.
constexpr float kShortestSide = 1e-6f;

} // namespace

std::vector<TLitVertex> DecalTriangles(const TDecalShape& decal, const TLandGrid& grid)
{
    if (!(std::abs(decal.dx) >= kShortestSide && std::abs(decal.dz) >= kShortestSide))
        return {};
    const float c = std::cos(decal.angle * kDegToRad), s = std::sin(decal.angle * kDegToRad);
    const float reachX = (std::abs(decal.dx * c) + std::abs(decal.dz * s)) / 2;
    const float reachZ = (std::abs(decal.dx * s) + std::abs(decal.dz * c)) / 2;
    const TGridPoint first = grid.QuadAt(decal.x - reachX, decal.z + reachZ);
    const TGridPoint last = grid.QuadAt(decal.x + reachX, decal.z - reachZ);

    std::vector<TLitVertex> vertices;
    for (int column = first.column; column <= last.column; ++column)
        for (int row = first.row; row <= last.row; ++row)
            for (const TGridTriangle& triangle : SplitQuad({column, row}))
                for (const TGridPoint corner : triangle) {
                    TLitVertex& vertex = vertices.emplace_back(GroundVertex(grid, corner));
                    const Vec2 offset{decal.x - vertex.position.x, vertex.position.z - decal.z};
                    vertex.color = PackColor({1, 1, 1, decal.alpha});
                    vertex.uv = {0.5f + (c * offset.x - s * offset.y) / decal.dx,
                                 0.5f + (s * offset.x + c * offset.y) / decal.dz};
                }
    return vertices;
}

void TNode_GFX_TerraDecal::Init(TNode* owner)
{
    TNode_GFX::Init(owner);
    RegisterRender(*this, RenderLayer::GroundCover);
}

void TNode_GFX_TerraDecal::Release()
{
    UnregisterRender(*this);
    // The pack shares every texture, whatever was asked for.
    if (!g_TextureManager.UsePack)
        for (const TResourceRef& texture : textures_)
            g_TextureManager.Release(texture);
}

TResourceRef TNode_GFX_TerraDecal::LoadTexture(std::string_view fileName)
{
    fileName = fileName.substr(0, TResourceRef::kMaxText);
    const auto known = std::ranges::find(textures_, fileName, &TResourceRef::name);
    if (known != textures_.end() && g_TextureManager.IsLoaded(*known))
        return *known;
    return *textures_.insert(textures_.begin(), g_TextureManager.Load(fileName, kDecalFolder, false));
}

void TNode_GFX_TerraDecal::AddDecal(const TDecalShape& shape, TResourceRef texture)
{
    decals_.push_back({shape, std::move(texture)});
    BuildDecal(decals_.back());
}

void TNode_GFX_TerraDecal::BuildDecal(TDecal& decal) const
{
    decal.triangles.Assign(DecalTriangles(decal, Grid()));
}

void TNode_GFX_TerraDecal::SaveXML(TXmlWriter& writer) const
{
    for (const TDecal& decal : decals_) {
        const TXmlScope element(writer, kPropertyLevel, "Decal");
        for (const auto& [name, value] : kValues)
            WriteXmlFloat(writer, kPropertyLevel + 1, name, decal.*value);
        WriteXmlString(writer, kPropertyLevel + 1, "TexName", decal.texture.name);
    }
}

void TNode_GFX_TerraDecal::LoadXML(TXmlElement properties)
{
    for (const TXmlElement element : properties.Children("Decal")) {
        TDecalShape shape;
        for (const auto& [name, value] : kValues)
            ReadXmlFloat(element, name, shape.*value);
        const char* fileName = element.Child("TexName").Value();
        AddDecal(shape, LoadTexture(fileName ? fileName : "none"));
    }
}

void TNode_GFX_TerraDecal::Update(float)
{
    if (HasGroundChanged())
        for (TDecal& decal : decals_)
            BuildDecal(decal);
}

void TNode_GFX_TerraDecal::Render()
{
    const TMatrixScope matrices;
    g_RenderDevice.SetWorldMatrix(Owner->World);
    TStateScope states;
    states.SetSampler(0, D3DSAMP_ADDRESSU, D3DTADDRESS_BORDER);
    states.SetSampler(0, D3DSAMP_ADDRESSV, D3DTADDRESS_BORDER);
    const TEffectRef effect = Terrain().PrepareEffect();
    const char* technique =
        g_RenderDevice.SupportsVertexShader(2, 0) ? "TerraBlendAlpha" : "TerraBlendAlphaPlain";
    for (const TDecal& decal : decals_) {
        // An empty stage has no border, so the decal would blacken every cell that it touches.
        if (!g_TextureManager.IsLoaded(decal.texture))
            continue;
        for (TEffectPasses passes(effect, technique); passes.Next();)
            decal.triangles.Draw(decal.texture);
    }
}
