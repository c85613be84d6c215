/*
 * Builds a scene as a tree of XML elements in memory and writes it out at the end. TStage::Add
 * appends a node to the object list, stamped with the current folder, and gives a TStageNode
 * through which properties and sub-nodes follow; the other builders go through it, so the order of
 * calls is the order in the file. Circuits and flights share one Bezier path builder. A plain
 * still has to be added before Write, which takes the editor's viewpoint from the last one.
 */
#include "content/bake/show/stage.h"

#include "content/bake/kit/daylight.h"
#include "engine/base/xml_writer.h"

namespace {

constexpr float kPathSpeedUnit = 10; ///< units a second at a path's speed of 1
constexpr char kSoundFolder[] = "Data\\Sound\\";

/// The anchors and handles of a smooth Bezier path through `way`.
std::vector<Vec3> PathThrough(std::vector<Vec3> way, bool closed)
{
    // Needs at least two points. The outer neighbours are worked out before `way` grows, because
    // the insertions below shift its indices. A closed path borrows them from its other end; an
    // open one mirrors the second point through the first, so that the curve sets off straight
    // along its first span, and likewise at the end.
    const size_t last = way.size() - 1;
    const Vec3 before = closed ? way[last] : way[0] * 2 - way[1];
    const Vec3 after = closed ? way[1] : way[last] * 2 - way[last - 1];
    if (closed)
        way.push_back(way[0]);
    way.insert(way.begin(), before);
    way.push_back(after);

    // After the padding, way[1] is the first real point. Each span adds two handles and its end
    // anchor, so four points give 10 entries when open and 13 when closed.
    std::vector<Vec3> points = {way[1]};
    for (size_t i = 1; i + 2 < way.size(); ++i) {
        // The two handles about an anchor lie on one line, parallel to that between its
        // neighbours, so the curve has no kink there. They reach a little over a third of the
        // span: 3.45 for a span of 10.
        const float reach = Length(way[i + 1] - way[i]) * 0.345f;
        points.push_back(way[i] + Normalize(way[i + 1] - way[i - 1]) * reach);
        points.push_back(way[i + 1] - Normalize(way[i + 2] - way[i]) * reach);
        points.push_back(way[i + 1]);
    }
    return points;
}

TStageNode AddEmitterNode(TStage& stage, const std::string& kind, const std::string& name, Vec3 position,
                          Vec3 box, bool active)
{
    // A zero box means a point source. The box also decides the node's type: "Particale" with one
    // becomes "ParticaleBoxEmmiter".
    const bool boxed = box != Vec3{};
    const TStageNode node = stage.Add((kind + (boxed ? "BoxEmmiter" : "Emmiter")).c_str(), name, active);
    node->SetPoint(position);
    if (boxed)
        node->SetPoint(box, "s");
    return node;
}

void SetRange(const TStageNode& node, const char* first, const char* second, Vec2 range)
{
    node->Set(first, range.x).Set(second, range.y);
}

Mat4 PlacementOf(const TStill& still)
{
    // The look-at matrix takes the world into the camera's view, so its inverse places the camera
    // in the world. The target must differ from the eye and not lie straight above or below it, or
    // +y could not serve as the up direction.
    return Inverse(*BuildLookAtMatrix(still.eye, still.target, {0, 1, 0}));
}

TStageNode AddStill(TStage& stage, const TStill& still)
{
    const TStageNode camera = stage.Add("StaticCamera", still.name);
    camera->SetPoint(still.eye).Set("time", still.seconds).Set("FOV", still.fov);
    camera->Add("Mat_Rotate").SetRotation(PlacementOf(still));
    return camera;
}

} // namespace

Mat4 Tilt(Vec3 up)
{
    // Row 1 is where +y ends up. An `up` of +y gives the identity: y cross z is x, and x cross y
    // is z. It must not be parallel to z, or the first cross product vanishes.
    Mat4 rotation;
    rotation.SetRow(1, Normalize(up));
    rotation.SetRow(0, Normalize(CrossProduct(up, {0, 0, 1})));
    rotation.SetRow(2, CrossProduct(rotation.Row(0), rotation.Row(1)));
    return rotation;
}

TElement& TStageNode::AddGFX(const char* type) const
{
    return node_.Add("GFX").Set("Type", type).Add("Properties");
}

void TStageNode::Ride(const std::string& track) const
{
    AddGFX("Track").Set("TrackName", track);
}

void TStageNode::Attach(const std::string& model, int locator, const Mat4& offset) const
{
    TElement& attach =
        AddGFX("Attach").Set("AttachName", model).Set("LocatorIndex", locator).Set("AttachSize", false);
    const Vec3 shift = offset.Translation();
    attach.Add("Offset").SetRotation(offset).Set("m41", shift.x).Set("m42", shift.y).Set("m43", shift.z);
}

TStage::TStage()
{
    TElement& node = controllers_.Add("Node").Set("Name", "Director").Set("Type", "SaverController");
    TStageNode(node)->Set("ActiveOnStartUp", true).Set("ShowOnStartUp", true);
}

void TStage::BeginFolder(const std::string& name)
{
    folder_ = name;
    folders_.Add("Folder").Set("path", folder_).Set("state", 0);
}

TStageNode TStage::Add(const char* type, const std::string& name, bool active, bool shown)
{
    // The folder is read at this moment, so BeginFolder affects later nodes only.
    const TStageNode node(objects_.Add("Node").Set("Name", name).Set("TreePath", folder_).Set("Type", type));
    node->Set("ActiveOnStartUp", active).Set("ShowOnStartUp", shown);
    return node;
}

void TStage::AddSky(const std::string& climate)
{
    const TStageNode sky = Add("SkyBox", "Sky");
    for (const char* side : {"front", "back", "right", "left", "up", "down"})
        sky->Set("Side", climate + "_" + side + kUnharmedJpeg);
}

TStageNode TStage::AddModel(const std::string& name, const TProp& prop, const Mat4& placement,
                            const char* effect, bool shown)
{
    const TStageNode model = Add("Model", name, true, shown);
    // Position and size come from the prop's bounds, not its origin: with no placement, a prop
    // from y 0 to 4 stands at y 2 with a size of 4. The height serves all three axes, which keeps
    // the scale uniform.
    const float height = prop.bounds.Size().y;
    model->SetPoint(TransformPoint(prop.bounds.Centre(), placement)).SetPoint({height, height, height}, "s");
    model->Set("FileName", prop.file).Set("Path", "Data/Meshes/").Set("AnimGraphName", prop.graph);
    model->Set("Techique", effect).SetRotation(placement);
    return model;
}

TStageNode TStage::AddGlows(const std::string& name, const std::vector<Vec3>& lamps, float size)
{
    const TStageNode glows = Add("BillBoards", name);
    glows->Set("TexName", "spark.jpg");
    for (const Vec3 lamp : lamps)
        glows->Add("BillBoard").SetPoint(lamp).Set("size", size).Set("power", 0.7);
    return glows;
}

TStageNode TStage::AddEmitter(const std::string& name, Vec3 position, const TSprites& sprites, bool active)
{
    const TStageNode node = AddEmitterNode(*this, "Particale", name, position, sprites.box, active);
    node->Set("Gravity", sprites.gravity).Set("TimeToSpawn", sprites.interval).Set("NumPerSpawn", 1);
    SetRange(node, "SpawnMinConus", "SpawnMaxConus", {0, sprites.cone});
    // Here the pair is a start and an end; the other ranges run from least to greatest.
    SetRange(node, "InitSize", "FinalSize", sprites.size);
    SetRange(node, "MinSpeed", "MaxSpeed", sprites.speed);
    SetRange(node, "MinTimeLife", "MaxTimeLife", sprites.life);
    SetRange(node, "MinRotSpeed", "MaxRotSpeed", {-sprites.spin, sprites.spin});
    node->SetRotation(Tilt(sprites.axis)).Set("TexName", sprites.texture).Set("UseAlpha", sprites.covers);
    return node;
}

TStageNode TStage::AddEmitter(const std::string& name, Vec3 position, const TCopies& copies)
{
    const TStageNode node = AddEmitterNode(*this, "ParticaleModel", name, position, copies.box, true);
    node->SetRotation(Tilt(copies.axis)).Set("TimeToSpawn", copies.interval).Set("NumPerSpawn", 1);
    SetRange(node, "SpawnMinConus", "SpawnMaxConus", copies.cone);
    SetRange(node, "MinSpeed", "MaxSpeed", copies.speed);
    SetRange(node, "MinTimeLife", "MaxTimeLife", copies.life);
    node->Set("ModelName", copies.model);
    return node;
}

void TStage::AddCircuit(const std::string& name, const std::vector<Vec3>& way, float speed)
{
    const TStageNode track = Add("Track", name);
    track->Set("Loped", true);
    // Handles get the speed as well as anchors: 5 units a second is written as 0.5.
    for (const Vec3 point : PathThrough(way, true))
        track->Add("Point").SetPoint(point).Set("Speed", speed / kPathSpeedUnit);
}

void TStage::AddTrigger(const std::string& name, bool active, float delay,
                        const std::vector<std::vector<std::string>>& commands)
{
    constexpr const char* kFields[] = {"Node", "command", "p1", "p2", "p3", "p4", "p5"};
    const TStageNode trigger = Add("Triger", name, active);
    trigger->Set("TimeToSend", delay);
    for (const std::vector<std::string>& texts : commands) {
        TElement& command = trigger->Add("command");
        // The texts fill kFields by position, so a command may have at most seven. Two texts set
        // Node and command and leave the parameters out.
        for (size_t i = 0; i < texts.size(); ++i)
            command.Set(kFields[i], texts[i]);
    }
}

void TStage::AddRota(const std::string& name, const std::vector<std::string>& nodes, float pause,
                     float seconds)
{
    const TStageNode rota = Add("DualTriger", name);
    rota->Set("cmd1_name", "Activate")
        .Set("delay1", pause)
        .Set("cmd2_name", "Deactivate")
        .Set("delay2", seconds);
    rota->Set("CycleWork", true).Set("SendBothCmd", false);
    for (const std::string& node : nodes)
        rota->Add("command").Set("Node", node);
}

void TStage::AddMusic(const std::string& opening, const std::string& loop, float volume)
{
    const TStageNode music = Add("Music", "Music");
    music->Set("Start", opening.empty() ? "" : kSoundFolder + opening);
    music->Set("Loop", kSoundFolder + loop).Set("Volume", volume);
}

void TStage::AddAmbience(const std::string& name, const std::string& file, float volume)
{
    Add("Sound", name)
        ->Set("SFX", kSoundFolder + file)
        .Set("SND3D", false)
        .Set("Looped", true)
        .Set("Volume", volume);
}

void TStage::AddCamera(const TFlight& flight)
{
    const std::vector<Vec3> points = PathThrough(flight.way, false);
    // This measures the polygon through anchors and handles, which is never shorter than the
    // curve. A length of 60 in 12 seconds is 5 units a second, written as 0.5; `seconds` must not
    // be 0.
    float length = 0;
    for (size_t i = 1; i < points.size(); ++i)
        length += Length(points[i] - points[i - 1]);

    const TStageNode camera = Add("CameraTrack", flight.name);
    camera->Set("Loped", false).Set("FOV", flight.fov);
    for (const Vec3 point : points) {
        TElement& element =
            camera->Add("Point").SetPoint(point).Set("UseTPoint", true).SetPoint(flight.target, "t");
        element.Set("Speed", length / flight.seconds / kPathSpeedUnit).Set("RotSpeed", 1);
    }
}

void TStage::AddCamera(const TStill& still)
{
    AddStill(*this, still);
    // Only this overload sets the opening view, since a still on a model has no fixed place in the
    // world.
    opening_ = still;
}

void TStage::AddCamera(const TStill& still, const std::string& model)
{
    AddStill(*this, still).Attach(model, -1, PlacementOf(still));
}

void TStage::Write(const TBakeOutput& output, const std::string& name) const
{
    const Vec3 view = Normalize(opening_.target - opening_.eye);
    TElement scene("Scene");
    // Ahead of the opening camera, or the editor would start inside that camera's marker.
    const Vec3 eye = opening_.eye + view * 1.5f;
    scene.Set("xc", eye.x).Set("yc", eye.y).Set("zc", eye.z);
    // A view along +z has an alpha of 90 and a betta of 0. As `view` has unit length, its y is a
    // valid sine.
    scene.Set("alpha", WrapDegrees(std::atan2(view.z, view.x) * kRadToDeg));
    scene.Set("betta", std::asin(view.y) * kRadToDeg);
    // Each list is copied over a fresh child, name and all, so the stage itself stays unchanged.
    for (const TElement* list : {&folders_, &objects_, &controllers_})
        scene.Add("") = *list;

    TXmlWriter writer(output.PathOf("Data/Scenes/" + name + ".xml"));
    scene.Write(writer, 0);
    if (!writer.Close())
        FailBake("Cannot write the scene " + name);
}
