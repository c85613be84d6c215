/*
 * Keeps, saves and draws layers of grass, each with a texture, blade sizes and one intensity for
 * each grid point. The intensities are the source: BuildLayer scatters blades from them, then
 * turns the blades into triangles. Only intensities and sizes are saved, so loading scatters new
 * random blades. Update advances the wind's clock and follows changes of the ground, and Render
 * hands that clock to the effect that draws the layers.
 */
#include "scene/nodes/terrain/grass.h"

#include "engine/base/log.h"
#include "engine/base/xml_writer.h"
#include "engine/render/render_device.h"
#include "engine/render/texture_manager.h"
#include "scene/scene.h"

#include <algorithm>

namespace {

constexpr char kGrassFolder[] = "Data/Textures/Grass/";
constexpr TFileElement kNamedFiles[] = {{.name = "TexName", .folder = kGrassFolder, .parent = "Grass"}};

} // namespace

constinit const TNode_GFX_Desc TNode_GFX_TerraGrass_Desc({
    .name = "Grass",
    .guiStem = "GFX_TerraGrass",
    .parentTypes = {"Terrain"},
    .make = MakeGFX<TNode_GFX_TerraGrass>,
    .files = kNamedFiles,
});

namespace {

// SaveXML and LoadXML both walk this table, so a size added here is written and read at once.
// Files already saved are matched by these names.
constexpr std::pair<const char*, float TGrassSizes::*> kSizes[] = {
    {"MinHgt", &TGrassSizes::MinHgt},
    {"MaxHgt", &TGrassSizes::MaxHgt},
    {"MinWd", &TGrassSizes::MinWd},
    {"MaxWd", &TGrassSizes::MaxWd},
};

/// The motion of Grass.fx repeats after this many seconds. A clock that ran on for days would get too coarse.
constexpr float kWindPeriod = 1000;

} // namespace

void TNode_GFX_TerraGrass::Init(TNode* owner)
{
    TNode_GFX::Init(owner);
    RegisterRender(*this, RenderLayer::GroundCover);
}

void TNode_GFX_TerraGrass::Release()
{
    UnregisterRender(*this);
}

TResourceRef TNode_GFX_TerraGrass::LoadTexture(std::string_view fileName)
{
    return g_TextureManager.Load(Cut(fileName, TResourceRef::kMaxText), kGrassFolder);
}

// The reference holds only until the next layer is added or one is erased.
TNode_GFX_TerraGrass::TGrassLayer& TNode_GFX_TerraGrass::AddLayer(std::string_view fileName)
{
    TGrassLayer& layer = layers_.emplace_back();
    layer.texture = LoadTexture(fileName);
    FitToGrid(layer);
    return layer;
}

// Must run before intensities are indexed by a point of the terrain's grid, which may have been
// reshaped since. Values stay with their column and row, and new points get 0.
void TNode_GFX_TerraGrass::FitToGrid(TGrassLayer& layer) const
{
    layer.shape = Grid().Shape();
    layer.intensities.Resize(layer.shape.NumX, layer.shape.NumZ);
}

void TNode_GFX_TerraGrass::BuildLayer(TGrassLayer& layer) const
{
    FitToGrid(layer);
    layer.blades = ScatterBlades(layer.intensities, layer, Grid());
    // ScatterBlades never returns more than the limit, so reaching it is what shows that the layer
    // was full.
    if (layer.blades.size() == kMaxGrassBlades)
        g_TextLog.Write("Grass \"%s\": the layer stops at %zu blades", layer.texture.name.c_str(),
                        kMaxGrassBlades);
    layer.triangles.Assign(BladeTriangles(layer.blades, Grid()));
}

void TNode_GFX_TerraGrass::SaveXML(TXmlWriter& writer) const
{
    for (const TGrassLayer& layer : layers_) {
        const TXmlScope element(writer, kPropertyLevel, "Grass");
        WriteXmlString(writer, kPropertyLevel + 1, "TexName", layer.texture.name);
        for (const auto& [name, size] : kSizes)
            WriteXmlFloat(writer, kPropertyLevel + 1, name, layer.*size);
        // By the terrain's grid, which may have been rebuilt since the last update.
        for (int row = 0; row < Grid().Rows(); ++row)
            for (int column = 0; column < Grid().Columns(); ++column)
                WriteXmlInt(writer, kPropertyLevel + 1, "Intencity",
                            layer.intensities.ValueAt({column, row}));
    }
}

void TNode_GFX_TerraGrass::LoadXML(TXmlElement properties)
{
    for (const TXmlElement element : properties.Children("Grass")) {
        const char* fileName = element.Child("TexName").Value();
        TGrassLayer& layer = AddLayer(fileName ? fileName : "none");
        for (const auto& [name, size] : kSizes)
            ReadXmlFloat(element, name, layer.*size);
        // The values carry no position and are taken row by row, as SaveXML writes them. The
        // terrain must therefore already have the shape they were saved with, or they land on
        // other points. Surplus values are ignored and missing ones stay 0.
        auto intensity = layer.intensities.begin();
        for (const TXmlElement value : element.Children("Intencity"))
            if (intensity != layer.intensities.end())
                *intensity++ =
                    uint8_t(std::clamp(value.Value() ? ParseCInt(value.Value()) : 0, 0, UINT8_MAX));
        BuildLayer(layer);
    }
    selected_ = layers_.empty() ? -1 : 0;
}

void TNode_GFX_TerraGrass::Update(float dt)
{
    // Comes before the early return, so that the wind blows over unchanged ground too. A step of
    // 0.5 from 999.75 leads to 0.25.
    time_ = std::fmod(time_ + dt, kWindPeriod);
    if (!HasGroundChanged())
        return;
    for (TGrassLayer& layer : layers_) {
        // On ground that was only sculpted the blades keep their places, and rise or sink with it.
        if (layer.shape == Grid().Shape())
            layer.triangles.Assign(BladeTriangles(layer.blades, Grid()));
        else
            BuildLayer(layer);
    }
}

void TNode_GFX_TerraGrass::Render()
{
    const TEffectRef effect = g_EffectManager.Find("Grass");
    g_EffectManager.SetMatrix(effect, "matWorldViewProj", Owner->World * g_RenderDevice.GetViewProjection());
    g_EffectManager.SetFloat(effect, "fTime", time_);
    // The layers share one matrix and one clock, so these are set once and each pass draws all
    // layers.
    for (TEffectPasses passes(effect, "Grass"); passes.Next();)
        for (const TGrassLayer& layer : layers_)
            layer.triangles.Draw(layer.texture);
    if (Selected && picked_)
        Terrain().DrawMarker(*picked_);
}
