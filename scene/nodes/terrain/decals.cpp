/*
 * Drapes textured rectangles over a terrain by drawing the grid cells under each one again with
 * the decal's texture. DecalQuads picks the cells and DecalTriangles copies their ground with new
 * texture coordinates; BuildDecal stores the result within a limit on decals and on cells. Loading
 * and adding build single decals, and a change of the ground rebuilds them all in order. Decals
 * over the limit stay in the list and are saved, but have no triangles.
 */
#include "scene/nodes/terrain/decals.h"

#include "engine/base/math.h"
#include "engine/base/text.h"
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

namespace {

struct TDecalFrame {
    float c, s;
    /// Half the sides of its box along x and z, once turned.
    float reachX, reachZ;
};

// Sides may be negative, which mirrors the texture, so lengths are compared without their sign.
// The negated test also turns away sides that are not numbers. For sides of 4 and 2 turned by 90
// degrees the reach is 1 along x and 2 along z.
std::optional<TDecalFrame> FrameOf(const TDecalShape& decal)
{
    if (!(std::abs(decal.dx) >= kShortestSide && std::abs(decal.dz) >= kShortestSide))
        return std::nullopt;
    const float c = std::cos(decal.angle * kDegToRad), s = std::sin(decal.angle * kDegToRad);
    return TDecalFrame{c, s, (std::abs(decal.dx * c) + std::abs(decal.dz * s)) / 2,
                       (std::abs(decal.dx * s) + std::abs(decal.dz * c)) / 2};
}

/// Whether the turned rectangle and the quad overlap: neither the rectangle's own axes nor the grid's part
/// them.
bool Overlaps(const TDecalShape& decal, const TDecalFrame& frame, const TLandGrid& grid, TGridPoint quad)
{
    const Vec3 first = grid.Position(quad), last = grid.Position({quad.column + 1, quad.row + 1});
    // The two corners are sorted because x or z may fall as columns and rows rise.
    const float left = std::min(first.x, last.x), right = std::max(first.x, last.x);
    const float near = std::min(first.z, last.z), far = std::max(first.z, last.z);
    // The cheap test along the grid's axes comes first. Alone it would accept too much: a strip of
    // 10 by 1 turned by 45 degrees has a box about 7.8 wide both ways.
    if (right < decal.x - frame.reachX || left > decal.x + frame.reachX || far < decal.z - frame.reachZ ||
        near > decal.z + frame.reachZ)
        return false;
    // The quad's corners measured along the decal's sides, as its texture coordinates are.
    const float cornersX[] = {left, right, left, right}, cornersZ[] = {near, near, far, far};
    float lowU = INFINITY, highU = -INFINITY, lowV = INFINITY, highV = -INFINITY;
    for (int corner = 0; corner < 4; ++corner) {
        // The x offset runs from the corner to the decal and the z offset the other way, just as
        // in DecalTriangles. Both places must keep the same signs, or the cells chosen would not
        // be those that the texture covers.
        const float offsetX = decal.x - cornersX[corner], offsetZ = cornersZ[corner] - decal.z;
        const float u = frame.c * offsetX - frame.s * offsetZ, v = frame.s * offsetX + frame.c * offsetZ;
        lowU = std::min(lowU, u), highU = std::max(highU, u);
        lowV = std::min(lowV, v), highV = std::max(highV, v);
    }
    const float halfU = std::abs(decal.dx) / 2, halfV = std::abs(decal.dz) / 2;
    // Touching counts as overlapping. The limits are half sides because u and v are lengths from
    // the decal's centre here, not yet fractions.
    return highU >= -halfU && lowU <= halfU && highV >= -halfV && lowV <= halfV;
}

} // namespace

std::vector<TGridPoint> DecalQuads(const TDecalShape& decal, const TLandGrid& grid)
{
    const std::optional<TDecalFrame> frame = FrameOf(decal);
    if (!frame)
        return {};
    // Rows run towards smaller z, so the first row comes from the far edge of the box and the last
    // from the near one.
    const TGridPoint first = grid.QuadAt(decal.x - frame->reachX, decal.z + frame->reachZ);
    const TGridPoint last = grid.QuadAt(decal.x + frame->reachX, decal.z - frame->reachZ);
    std::vector<TGridPoint> quads;
    for (int column = first.column; column <= last.column; ++column)
        for (int row = first.row; row <= last.row; ++row)
            if (Overlaps(decal, *frame, grid, {column, row}))
                quads.push_back({column, row});
    return quads;
}

std::vector<TLitVertex> DecalTriangles(const TDecalShape& decal, const TLandGrid& grid,
                                       std::span<const TGridPoint> quads)
{
    const std::optional<TDecalFrame> frame = FrameOf(decal);
    if (!frame)
        return {};
    std::vector<TLitVertex> vertices;
    // Two triangles of three corners for each quad.
    vertices.reserve(quads.size() * 6);
    for (const TGridPoint quad : quads)
        for (const TGridTriangle& triangle : SplitQuad(quad))
            for (const TGridPoint corner : triangle) {
                TLitVertex& vertex = vertices.emplace_back(GroundVertex(grid, corner));
                const Vec2 offset{decal.x - vertex.position.x, vertex.position.z - decal.z};
                vertex.color = PackColor({1, 1, 1, decal.alpha});
                // The decal's centre gets 0.5 and its edges 0 and 1. Without a turn, a vertex half
                // of dx to the left has offset.x = dx / 2 and so u = 1. Cells reach past the
                // rectangle, so their outer corners get values outside 0 to 1, which Render's
                // border addressing handles.
                vertex.uv = {0.5f + (frame->c * offset.x - frame->s * offset.y) / decal.dx,
                             0.5f + (frame->s * offset.x + frame->c * offset.y) / decal.dz};
            }
    return vertices;
}

std::vector<TLitVertex> DecalTriangles(const TDecalShape& decal, const TLandGrid& grid)
{
    return DecalTriangles(decal, grid, DecalQuads(decal, grid));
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
    // Cut before the search, so that the name looked for and the name loaded are the same.
    fileName = fileName.substr(0, TResourceRef::kMaxText);
    const auto known = std::ranges::find(textures_, fileName, &TResourceRef::name);
    if (known != textures_.end() && g_TextureManager.IsLoaded(*known))
        return *known;
    // Goes in at the front, so that the search meets it before an older entry of the same name
    // that is not loaded.
    return *textures_.insert(textures_.begin(), g_TextureManager.Load(fileName, kDecalFolder, false));
}

void TNode_GFX_TerraDecal::AddDecal(const TDecalShape& shape, TResourceRef texture)
{
    decals_.push_back({shape, std::move(texture)});
    BuildDecal(decals_.back());
}

// Builds one decal and keeps quadsDrawn_ equal to the sum of all the decals' quads. The decal must
// be an element of decals_, because its place in the list is worked out from its address.
void TNode_GFX_TerraDecal::BuildDecal(TDecal& decal)
{
    // Its old share is given back first, so rebuilding a decal does not count it twice.
    quadsDrawn_ -= decal.quads;
    decal.quads = 0;
    std::vector<TGridPoint> quads;
    if (size_t(&decal - decals_.data()) < kMaxDrawnDecals)
        quads = DecalQuads(decal, Grid());
    // A decal is drawn whole or not at all. With room left for 10 quads, one of 12 is left out,
    // while a later one of 8 still fits.
    if (quadsDrawn_ + quads.size() > kMaxDecalQuads)
        quads.clear();
    decal.quads = quads.size();
    quadsDrawn_ += decal.quads;
    if (quads.empty())
        decal.triangles = {}; // and with it its buffer
    else
        decal.triangles.Assign(DecalTriangles(decal, Grid(), quads));
}

void TNode_GFX_TerraDecal::BuildDecals()
{
    // All shares are cleared before the first decal is built. Otherwise the old counts of later
    // decals would take room from earlier ones, and the order in the list would no longer decide
    // which are drawn.
    for (TDecal& decal : decals_) {
        quadsDrawn_ -= decal.quads;
        decal.quads = 0;
    }
    for (TDecal& decal : decals_)
        BuildDecal(decal);
}

size_t TNode_GFX_TerraDecal::UndrawnDecals() const
{
    return size_t(std::ranges::count_if(decals_, [&](const TDecal& decal) {
        // Decals that cover no cell, being off the grid or without area, have no quads either but
        // are not counted.
        return decal.quads == 0 && !DecalQuads(decal, Grid()).empty();
    }));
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
    // Asked only after the loop, so one warning covers the whole list.
    if (const size_t undrawn = UndrawnDecals(); undrawn > 0)
        WarnAtLoad(
            Format("The Terrain node \"%s\" has %zu decals that are not drawn: a terrain draws at most "
                   "%zu decals, which together cover at most %zu cells of its grid. They are kept, and "
                   "saving keeps them.",
                   Owner->GetName().c_str(), undrawn, kMaxDrawnDecals, kMaxDecalQuads));
}

void TNode_GFX_TerraDecal::Update(float)
{
    // The triangles hold copies of the ground's vertices, so they would float or sink if the
    // ground moved without a rebuild.
    if (HasGroundChanged())
        BuildDecals();
}

void TNode_GFX_TerraDecal::Render()
{
    const TMatrixScope matrices;
    g_RenderDevice.SetWorldMatrix(Owner->World);
    TStateScope states;
    // Outside 0 to 1 the border colour is used instead of a repeated texture, which would fill the
    // cells around the rectangle with copies of the decal. The scopes put the states and matrices
    // back at the end.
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
