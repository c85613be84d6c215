/*
 * Gives a path node its preview flight and its form in XML. SavePoints and LoadPoints use the same
 * names for the values of a point, and kind_ decides whether the camera settings take part. While
 * the node is selected, Update flies the preview along the path and restarts it at the end.
 * Loading replaces the whole path, so it resets the selection and the preview too.
 */
#include "scene/nodes/paths/path_node.h"

#include "engine/base/log.h"
#include "engine/base/text.h"
#include "engine/base/xml_writer.h"
#include "engine/render/vertex_pool.h"
#include "scene/scene.h"

namespace {

constexpr int kPointLevel = kPropertyLevel + 1;
/// The preview of a plain track turns lazily; its anchors have no turning speed of their own.
constexpr float kTrackPreviewRotSpeed = 0.1f;

using TAxisNames = std::array<const char*, 3>;
constexpr TAxisNames kPositionNames{"x", "y", "z"};
constexpr TAxisNames kTargetNames{"tx", "ty", "tz"};

void WriteVector(TXmlWriter& writer, const TAxisNames& names, Vec3 value)
{
    for (int axis = 0; axis < 3; ++axis)
        WriteXmlFloat(writer, kPointLevel, names[axis], value[axis]);
}

void ReadVector(TXmlElement element, const TAxisNames& names, Vec3& value)
{
    for (int axis = 0; axis < 3; ++axis)
        ReadXmlFloat(element, names[axis], value[axis]);
}

/// These flags are set by the value 1 only.
bool IsOne(TXmlElement parent, const char* name)
{
    int value = 0;
    ReadXmlInt(parent, name, value);
    return value == 1;
}

void ReadCameraValues(TXmlElement element, TPathPoint& point)
{
    ReadXmlFloat(element, "FreezeTime", point.FreezeTime);
    ReadXmlFloat(element, "RotSpeed", point.RotSpeed);
    point.UseTPoint = IsOne(element, "UseTPoint");
    // SavePoints writes the target under the same condition; otherwise the point keeps its default
    // one.
    if (point.UseTPoint)
        ReadVector(element, kTargetNames, point.target);
    ReadXmlBool(element, "autoGenTangent", point.autoGenTangent);
}

} // namespace

void TPathNode::Init()
{
    // RegisterRender is passed the layer, so it has to be set first.
    Layer = RenderLayer::Paths;
    HasBox = false;
    RegisterRender(*this, Layer);
    AddNodeToGroup(*this, GetDesc()->GetTypeName());
    path_.Assign({{.position = CameraPosition(), .autoGenTangent = kind_ == Kind::Camera}}, false);
}

void TPathNode::CopyFrom(const TNode& source)
{
    TNode::CopyFrom(source);
    // lineSlot_ is left out of the copy, because each node releases its own vertex buffer.
    const auto& other = static_cast<const TPathNode&>(source);
    path_ = other.path_;
    preview_ = other.preview_;
    selected_ = other.selected_;
    targetSelected_ = other.targetSelected_;
}

void TPathNode::Release()
{
    UnregisterRender(*this);
    RemoveNodeFromGroup(*this, GetDesc()->GetTypeName());
    g_VertexPool.ReleaseVertexBuffer(lineSlot_);
}

void TPathNode::Update(float dt)
{
    TNode::Update(dt);
    // An empty value lets each anchor's RotSpeed count. A plain track turns by 0.1 * 10 a second,
    // so a step of 0.05 seconds closes 5% of the gap to the aim.
    const auto rotSpeed = kind_ == Kind::Plain ? std::optional(kTrackPreviewRotSpeed) : std::nullopt;
    // A path of one anchor ends in every step, so its preview restarts each time.
    if (Selected && preview_.Advance(path_, dt, rotSpeed))
        RestartPreview();
}

void TPathNode::SavePoints(TXmlWriter& writer) const
{
    const bool camera = kind_ == Kind::Camera;
    for (const TPathPoint& point : path_.Points()) {
        const TXmlScope element(writer, kPropertyLevel, "Point");
        WriteVector(writer, kPositionNames, point.position);
        if (camera) {
            WriteXmlBool(writer, kPointLevel, "UseTPoint", point.UseTPoint);
            if (point.UseTPoint)
                WriteVector(writer, kTargetNames, point.target);
        }
        WriteXmlFloat(writer, kPointLevel, "Speed", point.Speed);
        if (camera) {
            WriteXmlFloat(writer, kPointLevel, "FreezeTime", point.FreezeTime);
            WriteXmlFloat(writer, kPointLevel, "RotSpeed", point.RotSpeed);
            WriteXmlBool(writer, kPointLevel, "autoGenTangent", point.autoGenTangent);
        }
    }
}

void TPathNode::LoadPoints(TXmlElement properties)
{
    std::vector<TPathPoint> points;
    for (const TXmlElement element : properties.Children("Point")) {
        // The first point starts from the node's present anchor and the others from the origin,
        // before the element's coordinates are read over them.
        TPathPoint point{.position = points.empty() ? path_.Anchor(0).position : Vec3{}};
        ReadVector(element, kPositionNames, point.position);
        ReadXmlFloat(element, "Speed", point.Speed);
        if (kind_ == Kind::Camera)
            ReadCameraValues(element, point);
        points.push_back(point);
    }
    if (points.empty())
        points.push_back(path_.Anchor(0));
    // Dropped points are logged but do not stop the load: of 9 points 7 remain, and the message
    // gives that number.
    if (!path_.Assign(std::move(points), IsOne(properties, "Loped")))
        g_TextLog.Write("Path %s: only its first %d points are used", Name.c_str(), path_.LastPoint() + 1);
    // The old indices may lie beyond the end of the new path.
    selected_ = 0;
    targetSelected_ = false;
    RestartPreview();
}

std::string PathRefusal(TXmlElement properties)
{
    const size_t count = properties.Children("Point").size();
    // An anchor, then two handles and an anchor for each further one, as TBezierPath::Assign keeps them. None
    // loses nothing: the path starts with one point of its own.
    constexpr int kMost = TBezierPath::kMaxPoints - (TBezierPath::kMaxPoints - 1) % 3;
    // 7 points pass, as 6 % 3 is 0; 8 leave a remainder of 1 and are refused, and 151 fit the
    // pattern but exceed 148. An empty text means that the points are accepted.
    if (count == 0 || (count <= size_t(kMost) && (count - 1) % 3 == 0))
        return {};
    return Format("its %zu points are refused: a path has 1, 4, 7 and so on, up to %d", count, kMost);
}
