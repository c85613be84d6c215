/*
 * Keeps an editable ground as a grid of points with height and material, a table of materials, and
 * the triangle lists drawn for each. Changes of heights, paint or the number of materials end in
 * BuildPatches, which turns the grid into one opaque and one blended list per material and raises
 * the revision that sub-nodes compare. Index 0 of the table is the black base that Init appends,
 * so Init has to run before LoadXML or SaveXML, which both count on it. A new shape or height also
 * sets Dirty, upon which Update recomputes World and Box.
 */
#include "scene/nodes/terrain/terrain.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/xml_writer.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "scene/nodes/lights/lights.h"
#include "scene/scene.h"

namespace {

constexpr char kMaterialFolder[] = "Data/Textures/Terra/";
constexpr TFileElement kNamedFiles[] = {{.name = "TexName", .folder = kMaterialFolder, .parent = "Material"}};

/// The shape that the properties give, starting from `shape`: a size or count that is missing keeps its
/// value there. `complete` tells whether all four were there.
TGridShape ReadGridShape(TXmlElement properties, TGridShape shape, bool& complete)
{
    complete = ReadXmlFloat(properties, "sizeX", shape.sizeX);
    // The &= does not short-circuit, so the later values are still read after one is missing.
    complete &= ReadXmlFloat(properties, "sizeZ", shape.sizeZ);
    complete &= ReadXmlInt(properties, "NumX", shape.NumX);
    complete &= ReadXmlInt(properties, "NumZ", shape.NumZ);
    return shape;
}

/// A grid that cannot be made would become the default one, and materials beyond the table would be dropped
/// with the paint of their points: saving would write either over the file. A value that is no number reads
/// as 0, and so is refused too.
std::string TerrainRefusal(TXmlElement properties)
{
    bool complete = false;
    // Starts from a default shape, so a missing size or count is judged by its default and is no
    // reason to refuse; LoadGridShape only logs it.
    if (const TGridShape shape = ReadGridShape(properties, {}, complete); !shape.IsValid())
        return Format(
            "its grid of %d x %d points over %g x %g is refused: a side has 2 to %d points and is %g "
            "to %g long",
            shape.NumX, shape.NumZ, double(shape.sizeX), double(shape.sizeZ), TGridShape::kMaxPoints,
            double(TGridShape::kMinSize), double(TGridShape::kMaxSize));
    // The base takes one place in the table, so a file that names exactly kMaxTerraMaterials is
    // already one too many.
    if (const size_t materials = properties.Children("Material").size();
        materials >= size_t(kMaxTerraMaterials))
        return Format("its %zu materials are refused: a terrain has at most %d", materials,
                      kMaxTerraMaterials - 1);
    return {};
}

} // namespace

constinit const TNode_Desc TNode_Terra_Desc({
    .typeName = "Terrain",
    .category = "Geometry",
    .menuName = "Terrain",
    .guiStem = "Terra",
    .dialogName = "IDD_Terra",
    .canCopy = false,
    .hasPosition = true,
    .hasScale = true,
    .hasRotation = true,
    .make = MakeNode<TNode_Terra>,
    .files = kNamedFiles,
    .limit = &kTerrainLimit,
    .refusal = TerrainRefusal,
});

namespace {

constexpr Vec3 kDefaultAmbient{0.5f, 0.5f, 0.5f};
/// Of the box by which the editor picks the terrain.
constexpr float kHalfBoxHeight = 5;

} // namespace

void TNode_Terra::Init()
{
    Layer = RenderLayer::Ground;
    RegisterRender(*this, Layer);
    LoadBrushes();
    marker_.Load("Sphere.emd");
    // Takes index 0. LoadXML keeps this entry and SaveXML skips it with subspan(1), which needs a
    // table that is not empty.
    AppendMaterial("Black.bmp");
    BuildPatches();
}

void TNode_Terra::Release()
{
    UnregisterRender(*this);
}

TResourceRef TNode_Terra::LoadTexture(std::string_view fileName)
{
    return g_TextureManager.Load(Cut(fileName, TResourceRef::kMaxText), kMaterialFolder);
}

bool TNode_Terra::AppendMaterial(std::string_view fileName)
{
    // The count includes the base, hence the minus 1 in the message.
    if (MaterialCount() == kMaxTerraMaterials) {
        g_TextLog.Write("Terrain \"%s\": no room for more than %d materials", Name.c_str(),
                        kMaxTerraMaterials - 1);
        return false;
    }
    materials_.emplace_back().texture = LoadTexture(fileName);
    return true;
}

bool TNode_Terra::AddMaterial(std::string_view fileName)
{
    if (!AppendMaterial(fileName))
        return false;
    currentMaterial_ = MaterialCount() - 1;
    // The patches are built for a given number of materials, so a longer table needs them anew
    // even though no point has changed.
    BuildPatches();
    return true;
}

void TNode_Terra::DeleteMaterial()
{
    // The current material is -1 or at least 1, so this check also keeps the base from being
    // erased.
    if (currentMaterial_ < 0)
        return;
    materials_.erase(materials_.begin() + currentMaterial_);
    // Points above the deleted index move down with the table, and its own points go to the one
    // before. Deleting 2 turns the indices 1, 2, 3 into 1, 1, 2. Deleting 1 would give 0, the
    // base, so the result is held at 1 or more.
    for (TLandCell& cell : grid_)
        cell.TextIndex = std::max(cell.TextIndex - (cell.TextIndex >= currentMaterial_), 1);
    currentMaterial_ = currentMaterial_ > 1 ? currentMaterial_ - 1 : -1;
    BuildPatches();
}

// Leaves the triangle lists as they were: the caller has to run BuildPatches, as CreateGrid does
// at once and LoadXML does after reading the points.
bool TNode_Terra::Reshape(const TGridShape& shape)
{
    if (!grid_.Reshape(shape)) {
        g_TextLog.Write("Terrain \"%s\": refused a grid of %d x %d points over %g x %g", Name.c_str(),
                        shape.NumX, shape.NumZ, double(shape.sizeX), double(shape.sizeZ));
        return false;
    }
    // These items name points of the old grid, which may lie outside the new one.
    brushItems_.clear();
    // Box depends on the grid's size, so Update has to compute it again.
    Dirty = 2;
    return true;
}

bool TNode_Terra::CreateGrid(const TGridShape& shape)
{
    if (!Reshape(shape))
        return false;
    BuildPatches();
    return true;
}

void TNode_Terra::BuildPatches()
{
    patch_.Build(grid_, MaterialCount());
    // Copies the lists by index: patch_ was just built for MaterialCount() materials, so each
    // entry has its pair there.
    for (size_t i = 0; i < materials_.size(); ++i) {
        materials_[i].opaque.Assign(patch_.opaque[i]);
        materials_[i].blended.Assign(patch_.blended[i]);
    }
    // Also rises when only paint or materials changed, so a sub-node may see a change although the
    // heights are the same.
    ++revision_;
}

void TNode_Terra::SaveXML(TXmlWriter& writer) const
{
    for (const TTerraMaterial& material : std::span(materials_).subspan(1)) {
        const TXmlScope element(writer, kPropertyLevel, "Material");
        WriteXmlString(writer, kPropertyLevel + 1, "TexName", material.texture.name);
    }
    const TGridShape& shape = grid_.Shape();
    WriteXmlFloat(writer, kPropertyLevel, "sizeX", shape.sizeX);
    WriteXmlFloat(writer, kPropertyLevel, "sizeZ", shape.sizeZ);
    WriteXmlInt(writer, kPropertyLevel, "NumX", shape.NumX);
    WriteXmlInt(writer, kPropertyLevel, "NumZ", shape.NumZ);
    // The elements carry no row or column. LoadCells hands them out in the same iteration order,
    // so that order is part of the file format.
    for (const TLandCell& cell : grid_) {
        const TXmlScope element(writer, kPropertyLevel, "LandCell");
        WriteXmlInt(writer, kPropertyLevel + 1, "TextIndex", cell.TextIndex);
        WriteXmlFloat(writer, kPropertyLevel + 1, "Height", cell.Height);
    }
    WriteXmlFloat(writer, kPropertyLevel, "fgR1", FogColor.x);
    WriteXmlFloat(writer, kPropertyLevel, "fgG1", FogColor.y);
    WriteXmlFloat(writer, kPropertyLevel, "fgB1", FogColor.z);
    WriteXmlFloat(writer, kPropertyLevel, "fgDistance", fgDistance);
    WriteXmlBool(writer, kPropertyLevel, "isFogged", isFogged);
}

void TNode_Terra::LoadXML(TXmlElement properties)
{
    // Drops everything but the base, so loading a second time does not append to the earlier
    // table.
    materials_.resize(1);
    for (const TXmlElement element : properties.Children("Material")) {
        // A material without a name still takes its place; skipping it would shift the indices
        // that the points store.
        const char* fileName = element.Child("TexName").Value();
        // Once the table is full the rest would be refused too, so stopping here logs it once.
        if (!AppendMaterial(fileName ? fileName : "none"))
            break;
    }
    currentMaterial_ = MaterialCount() > 1 ? 1 : -1;
    // The order matters: LoadCells checks the points against the materials and walks the grid in
    // its new shape.
    LoadGridShape(properties);
    LoadCells(properties);
    ReadXmlFloat(properties, "fgR1", FogColor.x);
    ReadXmlFloat(properties, "fgG1", FogColor.y);
    ReadXmlFloat(properties, "fgB1", FogColor.z);
    ReadXmlFloat(properties, "fgDistance", fgDistance);
    ReadXmlBool(properties, "isFogged", isFogged);
    BuildPatches();
}

void TNode_Terra::LoadGridShape(TXmlElement properties)
{
    bool complete = false;
    const TGridShape shape = ReadGridShape(properties, grid_.Shape(), complete);
    if (!complete)
        g_TextLog.Write("Terrain \"%s\": a size or count of the grid is missing and takes its default",
                        Name.c_str());
    // A refused shape leaves the present grid, and LoadCells then fills that one.
    Reshape(shape);
}

void TNode_Terra::LoadCells(TXmlElement properties)
{
    const std::vector<TXmlElement> elements = properties.Children("LandCell");
    // Points name material 1 even before there is one, so that the first to be added covers them.
    const int lastMaterial = std::max(MaterialCount() - 1, 1);
    size_t next = 0;
    int strays = 0;
    for (TLandCell& cell : grid_) {
        // Clears what an earlier load or edit left. The loop goes on after the elements run out so
        // that the remaining points are cleared too; surplus elements are ignored.
        cell = {};
        if (next == elements.size())
            continue;
        ReadXmlInt(elements[next], "TextIndex", cell.TextIndex);
        ReadXmlFloat(elements[next++], "Height", cell.Height);
        // With three materials in the file the last index is 3, so a 4 or a -1 becomes 1. An index
        // of 0 is kept and means the base.
        if (cell.TextIndex < 0 || cell.TextIndex > lastMaterial) {
            cell.TextIndex = 1;
            ++strays;
        }
    }
    if (strays > 0)
        g_TextLog.Write("Terrain \"%s\": %d points name no material and take the first", Name.c_str(),
                        strays);
}

void TNode_Terra::Update(float dt)
{
    if (Dirty > 0) {
        --Dirty;
        // Uses sx for all three axes, so the scale is uniform. The translation is taken out here
        // because Box must not contain it.
        const Mat4 turned = WithTranslation(ScalingMatrix({sx, sx, sx}) * Mat_Rotate, {});
        const Vec3 half{grid_.Shape().sizeX / 2, kHalfBoxHeight, grid_.Shape().sizeZ / 2};
        World = WithTranslation(turned, Position());
        // Box stays relative to Position(), while World includes it. A sizeX of 100 gives -50 to
        // 50 before scaling and turning.
        Box = TransformBox(TBoundBox::Between(-half, half), turned);
    }
    if (painting_)
        ApplyBrush(dt);
}

// Reads the device's view and projection at the time of the call, so these must be set first. The
// shadow's DrawMap relies on this to draw the ground as the light sees it.
TEffectRef TNode_Terra::PrepareEffect() const
{
    const TEffectRef effect = g_EffectManager.Find("Terra");
    const TSceneLights lights = CollectSceneLights();
    g_EffectManager.SetMatrix(effect, "matWorldViewProj", World * g_RenderDevice.GetViewProjection());
    g_EffectManager.SetMatrix(effect, "mRot", Mat_Rotate);
    g_EffectManager.SetMatrix(effect, "mWorldView", World * g_RenderDevice.GetViewMatrix());
    g_EffectManager.SetVector(effect, "Ambient", ToVec4(lights.ambient.value_or(kDefaultAmbient), 1));
    g_EffectManager.SetVector(effect, "FogColor", ToVec4(FogColor, 1));
    g_EffectManager.SetFloat(effect, "fgDistance", fgDistance);
    g_EffectManager.SetVectorArray(effect, "Dir", lights.directions);
    g_EffectManager.SetVectorArray(effect, "DirColor", lights.colors);
    return effect;
}

void TNode_Terra::Render()
{
    {
        // For an effect file whose passes use the fixed pipeline.
        const TMatrixScope matrices;
        g_RenderDevice.SetWorldMatrix(World);
        const TEffectRef effect = PrepareEffect();
        const bool shaded = g_RenderDevice.SupportsVertexShader(2, 0);
        // The opaque lists of all materials come first, since the blended ones mix with what is
        // already drawn.
        for (TEffectPasses passes(effect, shaded ? "Terra" : "TerraPlain"); passes.Next();)
            for (const TTerraMaterial& material : materials_)
                material.opaque.Draw(material.texture);
        for (TEffectPasses passes(effect, shaded ? "TerraBlend" : "TerraBlendPlain"); passes.Next();)
            for (const TTerraMaterial& material : materials_)
                material.blended.Draw(material.texture);
    }
    if (mode_ != EditMode::None)
        DrawBrush();
}
