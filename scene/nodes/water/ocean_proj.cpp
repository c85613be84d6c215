/*
 * Lays one or two textures over an ocean as a square that can be turned, by drawing parts of the
 * wave patch again with a projecting technique. Init puts the square at the camera and loads the
 * default textures; LoadXML replaces both place and textures. Render passes the square to the
 * effect, works out for nine tiles which cells it can touch, and draws those. It shares the
 * ocean's vertices, tiling and largest sideways shift, so the picture follows the waves.
 */
#include "scene/nodes/water/ocean_proj.h"

#include "engine/base/math.h"
#include "engine/base/xml_writer.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "scene/nodes/water/ocean.h"
#include "scene/scene.h"

namespace {

constexpr size_t kMaxFileText = 255;
constexpr TFileElement kNamedFiles[] = {
    {.name = "first_layer_name",
     .folder = TNode_GFX_OceanProj::kFirstLayerFolder,
     .folderElement = "first_layer_path",
     .maxLength = kMaxFileText},
    {.name = "second_layer_name",
     .folder = TNode_GFX_OceanProj::kSecondLayerFolder,
     .folderElement = "second_layer_path",
     .maxLength = kMaxFileText},
};

} // namespace

constinit const TNode_GFX_Desc TNode_GFX_OceanProj_Desc({
    .name = "ProjTexture",
    .guiStem = "GFX_OceanProj",
    .parentTypes = {"Ocean"},
    .make = MakeGFX<TNode_GFX_OceanProj>,
    .files = kNamedFiles,
});

namespace {

struct TCellRange {
    int first, count;
};

/// The cells of a patch that lie within `reach` of `centre` along one axis.
TCellRange CellsNear(float centre, float reach)
{
    // Clamping comes before the conversion, so that a far-off position cannot overflow the int.
    const auto toCell = [](float cells) { return TruncToInt(Clamp(cells, 0, TWaveSpectrum::kCells)); };
    const int first = toCell((centre - reach) / TWaveSpectrum::kCellLength);
    // The end is exclusive, hence the 1. A centre at 5 cells with a reach of 1.5 gives first 3 and
    // end 7: cells 3 to 6. Off the patch both ends clamp to the same value, and the count is 0.
    return {first, toCell((centre + reach) / TWaveSpectrum::kCellLength + 1) - first};
}

} // namespace

void TNode_GFX_OceanProj::TLayer::Load()
{
    texture = g_TextureManager.Load(file.name, file.folder);
}

void TNode_GFX_OceanProj::Init(TNode* owner)
{
    TNode_GFX::Init(owner);
    RegisterRender(*this, RenderLayer::OnWater);
    // A new square appears where the user is looking from; a loaded one gets its stored place
    // afterwards.
    x = g_CameraX;
    z = g_CameraZ;
    FirstLayer.Load();
    SecondLayer.Load();
}

void TNode_GFX_OceanProj::Release()
{
    UnregisterRender(*this);
}

void TNode_GFX_OceanProj::SaveXML(TXmlWriter& writer) const
{
    WriteXmlString(writer, kPropertyLevel, "first_layer_name", FirstLayer.file.name);
    WriteXmlString(writer, kPropertyLevel, "first_layer_path", FirstLayer.file.folder);
    WriteXmlString(writer, kPropertyLevel, "second_layer_name", SecondLayer.file.name);
    WriteXmlString(writer, kPropertyLevel, "second_layer_path", SecondLayer.file.folder);
    WriteXmlBool(writer, kPropertyLevel, "use_secondLayer", use_secondLayer);
    WriteXmlFloat(writer, kPropertyLevel, "x", x);
    WriteXmlFloat(writer, kPropertyLevel, "z", z);
    WriteXmlFloat(writer, kPropertyLevel, "size", size);
    WriteXmlFloat(writer, kPropertyLevel, "angle", angle);
    WriteXmlFloat(writer, kPropertyLevel, "sec_layer_tile", sec_layer_tile);
    // Must carry the same value as the element above, because LoadXML lets this second one win.
    WriteXmlBool(writer, kPropertyLevel, "use_secondLayer", use_secondLayer);
}

void TNode_GFX_OceanProj::LoadXML(TXmlElement properties)
{
    ReadXmlString(properties, "first_layer_name", FirstLayer.file.name, kMaxFileText);
    ReadXmlString(properties, "first_layer_path", FirstLayer.file.folder, kMaxFileText);
    ReadXmlString(properties, "second_layer_name", SecondLayer.file.name, kMaxFileText);
    ReadXmlString(properties, "second_layer_path", SecondLayer.file.folder, kMaxFileText);
    ReadXmlBool(properties, "use_secondLayer", use_secondLayer);
    ReadXmlFloat(properties, "x", x);
    ReadXmlFloat(properties, "z", z);
    ReadXmlFloat(properties, "size", size);
    ReadXmlFloat(properties, "angle", angle);
    ReadXmlFloat(properties, "sec_layer_tile", sec_layer_tile);
    // Scene files hold this value twice, and the second one counts.
    if (const auto flags = properties.Children("use_secondLayer"); flags.size() > 1 && flags[1].Value())
        use_secondLayer = ParseInt(flags[1].Value()) != 0;
    // Init has loaded textures for the default names, so the names just read need a load of their
    // own.
    FirstLayer.Load();
    SecondLayer.Load();
}

void TNode_GFX_OceanProj::Render()
{
    // The cast is unchecked and relies on the descriptor, which names Ocean as the parent type.
    const auto& ocean = static_cast<const TNode_Ocean&>(*Owner);
    if (!g_RenderDevice.SupportsVertexShader(2, 0) || size == 0 || !ocean.Patch().Bind())
        return;

    const TEffectRef effect = g_EffectManager.Find("Ocean");
    g_EffectManager.SetVector(effect, "view_position", ToVec4(CameraPosition(), 1));
    g_EffectManager.SetFloat(effect, "proj_x", x);
    g_EffectManager.SetFloat(effect, "proj_z", z);
    g_EffectManager.SetFloat(effect, "proj_size", size);
    g_EffectManager.SetFloat(effect, "proj_angle", angle);
    g_EffectManager.SetFloat(effect, "proj_tile", sec_layer_tile);
    g_TextureManager.SetTexture(0, FirstLayer.texture);
    if (use_secondLayer)
        g_TextureManager.SetTexture(1, SecondLayer.texture);
    TStateScope states;
    // Beyond its edges the first layer gives the border colour instead of repeating over the rest
    // of the drawn cells.
    states.SetSampler(0, D3DSAMP_ADDRESSU, D3DTADDRESS_BORDER);
    states.SetSampler(0, D3DSAMP_ADDRESSV, D3DTADDRESS_BORDER);

    // Only the cells under the square: the rest would fill the screen once more, with nothing.
    const TWaterTiling tiling = ocean.TilingAround(0, 0);
    // Half the diagonal of the square, which covers it at any angle, in patch units. The shift is
    // added because waves carry vertices in from cells further off. Size 20 at scale 2 with a
    // shift of 1 gives 10 * 0.707 + 1, about 8.07.
    const float reach = std::abs(size / tiling.scale) * std::sqrt(0.5f) + ocean.LargestShift();
    for (TEffectPasses passes(effect, use_secondLayer ? "OceanProj2Layer" : "OceanProj"); passes.Next();) {
        for (int number = 0; number < 9; ++number) {
            // Numbers 0 to 8 run through the tiles from (-1, -1) to (1, 1); number 5 is (0, 1).
            const Mat4 tile = tiling.TileMatrix(number / 3 - 1, number % 3 - 1);
            // Brings the square's centre from the world into the patch's own units, in which
            // CellsNear counts. The shift must come off before the scale is divided out.
            const Vec3 centre = (Vec3{x, 0, z} - tile.Translation()) / tiling.scale;
            const TCellRange alongX = CellsNear(centre.x, reach), alongZ = CellsNear(centre.z, reach);
            // The square does not reach this tile along one of the axes.
            if (alongX.count <= 0 || alongZ.count <= 0)
                continue;
            TWaterPatch::PlaceTile(effect, tile);
            // One draw call for each step along x, with the touched cells along z as a single run.
            for (int i = alongX.first; i < alongX.first + alongX.count; ++i)
                ocean.Patch().DrawCells(i, alongZ.first, alongZ.count);
        }
    }
    // Both stages are emptied, so that later drawing does not pick up these layers by accident.
    g_RenderDevice.SetTexture(0, nullptr);
    g_RenderDevice.SetTexture(1, nullptr);
}
