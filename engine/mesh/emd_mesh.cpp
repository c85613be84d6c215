// TEMDMesh: loading and placement.
#include "engine/mesh/emd_mesh.h"

#include "engine/base/text.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"

namespace {

/// The scale for each unit of height asked of a mesh that has none.
constexpr float kFlatMeshScale = 0.019996002f;

TResourceRef LoadLayer(const std::string& name, const std::string& folder)
{
    // The fallback's result is returned unchecked, so each layer name keeps its place in the list
    // even when neither folder has the texture.
    const TResourceRef texture = g_TextureManager.Load(name, folder);
    return g_TextureManager.IsLoaded(texture) ? texture
                                              : g_TextureManager.Load(name, kMeshTextureFallbackFolder);
}

} // namespace

bool TEMDMesh::Load(std::string_view path, ByteView image)
{
    // Parsed before anything is reset, so a damaged file leaves the old mesh whole.
    std::optional<TEMDFile> file = ParseEMD(image);
    if (!file)
        return false;

    *this = {};
    // The reset has put placement, scale and attached animation back to their defaults. The steps
    // below build on each other: the textures need folder_, the bounds need the entries that
    // CreateBuffers adds, and the world matrix needs the bounds.
    file_ = std::move(*file);
    folder_ = FolderOf(path);
    for (const TEMDBone& bone : file_.bones)
        inverseBind_.push_back(Inverse(bone.bind.Matrix()));
    palette_.resize(file_.bones.size());
    ResolveTextures();
    CreateBuffers();
    ComputeBounds();
    UpdateWorldMatrix();
    return true;
}

void TEMDMesh::ResolveTextures()
{
    textures_.clear();
    for (const TEMDMaterial& material : file_.materials) {
        std::vector<TResourceRef>& layers = textures_.emplace_back();
        for (const std::string& name : material.layers)
            layers.push_back(LoadLayer(name, folder_));
    }
}

void TEMDMesh::ReleaseTextures()
{
    // The references stay in textures_ until ResolveTextures replaces them.
    for (const std::vector<TResourceRef>& layers : textures_)
        for (const TResourceRef& layer : layers)
            g_TextureManager.Release(layer);
}

void TEMDMesh::CreateBuffers()
{
    for (const TEMDObject& object : file_.objects) {
        // An object without vertices gets an entry as well, because buffers_ and file_.objects are
        // matched by index.
        TObjectBuffers& buffers = buffers_.emplace_back();
        if (object.vertices.empty())
            continue;
        g_VertexPool.UploadVertices(buffers.vertexSlot, g_LayoutSkinned, object.vertices);
        for (const TEMDFaceGroup& group : object.groups)
            g_VertexPool.UploadIndices(buffers.indexSlots.emplace_back(-1), group.indices);
    }
}

void TEMDMesh::ComputeBounds()
{
    bool first = true;
    for (size_t i = 0; i < buffers_.size(); ++i) {
        const std::vector<Vec3>& positions = file_.objects[i].positions;
        if (positions.empty())
            continue;
        // The box starts at the first vertex, not at the origin, which may lie outside the mesh.
        TBoundBox& box = buffers_[i].bounds = TBoundBox::Between(positions[0], positions[0]);
        for (const Vec3 position : positions)
            box.Include(position);
        // For the same reason the first object that has vertices replaces the whole box, and later
        // ones only widen it.
        if (std::exchange(first, false))
            bounds_ = box;
        bounds_.Include(box.Min());
        bounds_.Include(box.Max());
    }
}

void TEMDMesh::SetPosition(Vec3 position)
{
    position_ = position;
    UpdateWorldMatrix();
}

void TEMDMesh::SetRotation(Vec3 degrees)
{
    SetMatrix(EulerToMatrix(degrees, EulerOrder::XYZ));
}

void TEMDMesh::SetMatrix(const Mat4& rotation)
{
    // The translation is dropped because UpdateWorldMatrix puts position_ in its place.
    rotation_ = WithTranslation(rotation, {});
    UpdateWorldMatrix();
}

void TEMDMesh::SetScale(Vec3 scale)
{
    // A factor of 0 would flatten the mesh and leave a world matrix that has no inverse.
    for (int axis = 0; axis < 3; ++axis)
        scale_[axis] = scale[axis] != 0 ? scale[axis] : 1;
    UpdateWorldMatrix();
}

float TEMDMesh::ScaleToHeight(float height)
{
    // A mesh 2 units high that is asked to be 5 gets a scale of 2.5. One with no height cannot be
    // divided by, so a fixed factor stands in: 100 gives about 2.
    const float modelled = bounds_.Size().y;
    const float scale = modelled != 0 ? height / modelled : height * kFlatMeshScale;
    SetScale({scale, scale, scale});
    return scale;
}

void TEMDMesh::Place(float height, const Mat4& rotation, Vec3 position)
{
    // The fields are set directly, so that the world matrix is rebuilt once, at the end of
    // ScaleToHeight.
    position_ = position;
    rotation_ = WithTranslation(rotation, {});
    ScaleToHeight(height);
}

Mat4 TEMDMesh::ScaleMatrix() const
{
    // The translation acts after the scaling, so the centre has to be scaled as well: a centre at
    // 3 with scale 2 lands on 6, and -6 takes it to 0.
    return WithTranslation(ScalingMatrix(scale_), -(scale_ * bounds_.Centre()));
}

void TEMDMesh::UpdateWorldMatrix()
{
    // Scaling and centring come first, so the mesh turns about the centre of its bounds and not
    // about the model's origin.
    world_ = ScaleMatrix() * WithTranslation(rotation_, position_);
}

TBoundBox TEMDMesh::HalfExtents() const
{
    const Vec3 half = scale_ * bounds_.Size() / 2;
    return TBoundBox::Between(-half, half);
}

void TEMDMesh::GetWorldBoxes(std::vector<TBoxCorners>& boxes) const
{
    boxes.clear();
    for (const TObjectBuffers& buffers : buffers_)
        boxes.push_back(TransformBox(buffers.bounds, world_).Corners());
}

std::optional<Mat4> TEMDMesh::GetHelperWorldMatrix(int index)
{
    if (index < 0 || index >= std::ssize(file_.helpers))
        return std::nullopt;
    const TEMDHelper& helper = file_.helpers[size_t(index)];
    Mat4 pose = helper.placement.Matrix();
    // A negative bone means that the helper hangs on none and keeps its modelled place.
    if (graph_ && helper.bone >= 0) {
        // The mesh is shared, so the palette may still hold another animation's pose.
        UpdatePalette();
        pose = pose * palette_[size_t(helper.bone)];
    }
    // The axes take only the rotation, while the point goes through the whole world matrix, so
    // that scale and centring move the helper along with the mesh.
    return WithTranslation(pose * rotation_, TransformPoint(pose.Translation(), world_));
}
