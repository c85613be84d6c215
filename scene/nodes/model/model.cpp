/*
 * Loads, places, animates, draws and saves a mesh node. While Dirty is above zero, Update calls
 * Rebuild, which refreshes the world matrix, the box and its corners; Render then culls by those
 * corners and draws with that matrix. The mesh itself is shared, so a model sets its own placement
 * or graph on it just before using it and does not count on finding them there later.
 */
#include "scene/nodes/model/model.h"

#include "engine/base/math.h"
#include "engine/base/xml_writer.h"
#include "engine/mesh/anim_graph.h"
#include "engine/mesh/anim_manager.h"
#include "engine/mesh/mesh_manager.h"
#include "engine/render/effect_manager.h"
#include "engine/render/render_device.h"
#include "scene/camera.h"
#include "scene/marker.h"
#include "scene/scene.h"

namespace {

constexpr char kMeshFolder[] = "Data/Meshes/";
constexpr TFileElement kNamedFiles[] = {
    {.name = "FileName", .folder = kMeshFolder, .kind = TFileKind::Mesh, .folderElement = "Path"},
    {.name = "AnimGraphName", .folder = kMeshFolder, .kind = TFileKind::Graph},
};

} // namespace

constinit const TNode_Desc TNode_Model_Desc({
    .typeName = "Model",
    .category = "Geometry",
    .menuName = "Model",
    .guiStem = "Model",
    .hasPosition = true,
    .hasScale = true,
    .make = MakeNode<TNode_Model>,
    .files = kNamedFiles,
});

namespace {

constexpr size_t kMaxEffectName = 63;
constexpr float kFaintestDrawn = 0.05f;

/// The handler of a graph's "command" events: a target, a verb and the verb's parameters.
void SendEventAsCommand(const TAnimEventParameters& parameters)
{
    // The graph also runs in the editor, but its events become commands only during play. Of the
    // parameters "Door", "Link", "Open", the first names the target, the second is the verb, and
    // the span from index 2 passes on "Open".
    if (IsScenePlaying())
        DeliverCommand(parameters[0], parameters[1], TCommandParams(parameters).subspan(2));
}

} // namespace

TNode_Model::TNode_Model() = default;
TNode_Model::~TNode_Model() = default;

void TNode_Model::Init()
{
    Layer = RenderLayer::Models;
    RegisterRender(*this, Layer);
    // Gives a new node something to show until LoadXML or the panel sets another mesh.
    SetMesh("Sphere.EMD", kEditorMeshFolder);
    AddNodeToGroup(*this, "Model");
}

void TNode_Model::CopyFrom(const TNode& source)
{
    TNode::CopyFrom(source);
    const auto& model = static_cast<const TNode_Model&>(source);
    mesh_ = model.mesh_;
    corners_ = model.corners_;
    R = model.R;
    G = model.G;
    B = model.B;
    Alpha = model.Alpha;
    AlphaRef = model.AlphaRef;
    EffectName = model.EffectName;
    fade_ = model.fade_;
    alphaBeforePlay_ = model.alphaBeforePlay_;
    // The graph is loaded again by name, not shared: each model owns its graph, so a copy plays
    // independently of its source.
    SetGraph(model.graphName_);
}

void TNode_Model::Release()
{
    UnregisterRender(*this);
    RemoveNodeFromGroup(*this, "Model");
}

TEMDMesh* TNode_Model::Mesh() const
{
    return g_MeshManager.GetMesh(mesh_);
}

void TNode_Model::SetMesh(std::string_view name, std::string_view folder)
{
    mesh_ = g_MeshManager.Load(Cut(name, TResourceRef::kMaxText), Cut(folder, TResourceRef::kMaxText));
    // Update takes one off each time, so the next two updates rebuild the placement with the new
    // mesh.
    Dirty = 2;
}

void TNode_Model::SetGraph(std::string_view name)
{
    // The name may be a view of graphName_ itself, as when LoadXML calls this, so the lines below
    // read the member and not the parameter.
    graphName_ = Cut(name, TResourceRef::kMaxText);
    // Dropped before the test for an empty name, which is how an empty name removes the graph.
    graph_.reset();
    if (graphName_.empty())
        return;
    graph_ = std::make_unique<TAnimGraph>();
    graph_->RegisterEvent("command", SendEventAsCommand);
    g_AnimManager.LoadGraph(graphName_, kMeshFolder, *graph_);
}

void TNode_Model::SaveXML(TXmlWriter& writer) const
{
    WriteXmlRotation(writer, kPropertyLevel, Mat_Rotate);
    WriteXmlString(writer, kPropertyLevel, "FileName", mesh_.name);
    WriteXmlString(writer, kPropertyLevel, "Path", mesh_.folder);
    WriteXmlString(writer, kPropertyLevel, "AnimGraphName", graphName_);
    // This spelling is the element's name in scene files. LoadXML reads the same one, and changing
    // it would lose the effect of scenes already saved.
    WriteXmlString(writer, kPropertyLevel, "Techique", EffectName);
    WriteXmlFloat(writer, kPropertyLevel, "R", R);
    WriteXmlFloat(writer, kPropertyLevel, "G", G);
    WriteXmlFloat(writer, kPropertyLevel, "B", B);
    WriteXmlFloat(writer, kPropertyLevel, "Alpha", Alpha);
    WriteXmlFloat(writer, kPropertyLevel, "AlphaRef", AlphaRef);
}

void TNode_Model::LoadXML(TXmlElement properties)
{
    ReadXmlRotation(properties, Mat_Rotate);
    // Without a FileName the present mesh stays. A FileName without a Path is looked for in the
    // default folder.
    if (const char* fileName = properties.Child("FileName").Value()) {
        const char* folder = properties.Child("Path").Value();
        SetMesh(fileName, folder ? folder : kMeshFolder);
    }
    // Without its mesh the model plays no graph, but keeps the name for the next save.
    if (ReadXmlString(properties, "AnimGraphName", graphName_, TResourceRef::kMaxText) && Mesh())
        SetGraph(graphName_);
    ReadXmlString(properties, "Techique", EffectName, kMaxEffectName);
    ReadXmlFloat(properties, "R", R);
    ReadXmlFloat(properties, "G", G);
    ReadXmlFloat(properties, "B", B);
    ReadXmlFloat(properties, "Alpha", Alpha);
    ReadXmlFloat(properties, "AlphaRef", AlphaRef);
}

void TNode_Model::Rebuild()
{
    // Without a mesh the last matrix, box and corners stay as they are.
    TEMDMesh* mesh = Mesh();
    if (!mesh)
        return;
    // Another model may place the shared mesh next, so its world matrix is copied out straight
    // after this.
    mesh->Place(sx, Mat_Rotate, Position());
    World = mesh->World();
    // The box stays relative to the position, which is added only for the corners, because culling
    // needs them in the world.
    Box = TransformBox(mesh->HalfExtents(), Mat_Rotate);
    corners_ = Box.MovedBy(Position()).Corners();
}

void TNode_Model::Update(float dt)
{
    if (Dirty > 0) {
        --Dirty;
        Rebuild();
    }
    // The fade writes into Alpha, which in the editor is the setting that SaveXML stores, so it
    // advances only during play.
    if (IsScenePlaying())
        fade_.Advance(Alpha, dt);
    if (graph_)
        graph_->Update(dt);
}

std::optional<Mat4> TNode_Model::LocatorMatrix(int locator) const
{
    TEMDMesh* mesh = Mesh();
    if (!mesh)
        return std::nullopt;
    // Another model with this mesh may have left its own pose and place in it, so both are set
    // here before the helper is read. That also makes the result independent of Dirty and of the
    // last Rebuild.
    const TAttachedGraph attached(*mesh, graph_.get());
    mesh->Place(sx, Mat_Rotate, Position());
    return mesh->GetHelperWorldMatrix(locator);
}

void TNode_Model::Render()
{
    // The corners date from the last Rebuild, so a model that was moved has to be updated before
    // it is culled correctly.
    if (Alpha < kFaintestDrawn || !g_RenderDevice.IsBoxVisible(corners_))
        return;
    TEffectRef effect = g_EffectManager.Find(EffectName);
    // An unknown effect name, or a device without vertex shader 2.0, falls back to "Single".
    if (!effect || !g_RenderDevice.SupportsVertexShader(2, 0))
        effect = g_EffectManager.Find("Single");

    g_EffectManager.SetVector(effect, "view_position", ToVec4(CameraPosition(), 1));
    g_EffectManager.SetMatrix(effect, "mWorld", World);
    g_EffectManager.SetMatrix(effect, "mView", g_RenderDevice.GetViewMatrix());
    g_EffectManager.SetMatrix(effect, "mInvView", g_RenderDevice.GetInverseViewMatrix());
    RenderWithEffect(effect);
}

void TNode_Model::RenderWithEffect(const TEffectRef& effect) const
{
    TEMDMesh* mesh = Mesh();
    if (!mesh)
        return;
    g_EffectManager.SetVector(effect, "Color", Color());
    g_EffectManager.SetMatrix(effect, "matWorldViewProj", World * g_RenderDevice.GetViewProjection());
    g_EffectManager.SetMatrix(effect, "mRot", Mat_Rotate);
    g_RenderDevice.SetWorldMatrix({});
    const TAttachedGraph attached(*mesh, graph_.get());
    mesh->RenderWithEffect(effect, "RenderEMD", int(ColorByte(AlphaRef)));
}

void TNode_Model::OnPlayStart()
{
    // Fades and power commands change Alpha during play; OnPlayStop puts this value back.
    alphaBeforePlay_ = Alpha;
    fade_.Hold(Alpha);
    if (graph_)
        graph_->Restart();
}

void TNode_Model::OnPlayStop()
{
    Alpha = alphaBeforePlay_;
    SetVisible(true);
    if (graph_)
        graph_->Restart();
}

void TNode_Model::Command(std::string_view verb, TCommandParams params)
{
    // "Link" ends here even when there is no graph or no parameter, and then does nothing. Other
    // verbs are offered to the fade first, and what it does not take goes to the base class.
    if (EqualsNoCase(verb, "Link")) {
        if (graph_ && !params.empty())
            graph_->TriggerLink(params[0]);
    } else if (!fade_.HandlePowerCommand(verb, params, Alpha)) {
        TNode::Command(verb, params);
    }
}
