/*
 * Registers the billboard type and carries its nodes through loading, play, drawing and saving.
 * LoadXML fills the list and sizes the vertex buffer to match; Render then has BuildVertices write
 * camera-facing squares into that buffer and draws as many as were written. Two powers run through
 * it: init_overall_power is the stored setting, while power is the live value that commands change
 * during play and that starting or stopping play resets. Whatever changes the number of billboards
 * must call ResizeVertexBuffer before the next drawing.
 */
#include "scene/nodes/billboards/billboards.h"

#include "engine/base/math.h"
#include "engine/base/xml_writer.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "scene/scene.h"
#include "scene/sprite.h"

#include <algorithm>

namespace {

constexpr TFileElement kNamedFiles[] = {{.name = "TexName", .folder = kSpriteTextureFolder}};

} // namespace

constinit const TNode_Desc TNode_BillBoards_Desc({
    .typeName = "BillBoards",
    .category = "Geometry",
    .menuName = "BillBoards",
    .guiStem = "BillBoards",
    .canCopy = false,
    .hasPosition = true,
    .make = MakeNode<TNode_BillBoards>,
    .files = kNamedFiles,
});

namespace {

bool TurnsItsOwner(const TGFXPtr& gfx)
{
    return gfx->GetDesc() == &TNode_GFX_Attach_Desc || gfx->GetDesc() == &TNode_GFX_Track_Desc;
}

} // namespace

void TNode_BillBoards::Init()
{
    Layer = RenderLayer::BillBoards;
    RegisterRender(*this, Layer);
    SetScale({});
    SetTexture(kDefaultSpriteTexture);
}

void TNode_BillBoards::Release()
{
    UnregisterRender(*this);
    g_VertexPool.ReleaseVertexBuffer(vertexSlot_);
}

void TNode_BillBoards::SetTexture(std::string_view fileName)
{
    // The cut name is kept for both loading and saving, so the scene file names the same texture
    // that was asked for here.
    texName_ = Cut(fileName, TResourceRef::kMaxText);
    texture_ = g_TextureManager.Load(texName_, kSpriteTextureFolder);
}

void TNode_BillBoards::ResizeVertexBuffer()
{
    // Room is made for the whole list, though BuildVertices may write fewer. Render draws two
    // triangles, or six vertices, for a billboard, so ten billboards need 60 vertices.
    g_VertexPool.CreateVertexBuffer(vertexSlot_, g_LayoutLit,
                                    int(billBoards_.size() * std::size(kSpriteCorners)));
}

Vec3 TNode_BillBoards::WorldPosition(const TBillBoard& billBoard) const
{
    // TransformNormal turns the offset without moving it, so the node's position is added
    // separately. ToNodeCoordinates is the inverse and must change along with this.
    return TransformNormal(billBoard.position, Mat_Rotate) + Position();
}

void TNode_BillBoards::SaveXML(TXmlWriter& writer) const
{
    WriteXmlString(writer, kPropertyLevel, "TexName", texName_);
    WriteXmlFloat(writer, kPropertyLevel, "init_overall_power", init_overall_power);
    // The file has no place for the node's rotation, so it goes into the positions; but not one that comes
    // from a sub-node, which would apply it a second time after loading.
    const Mat4 rotation = std::ranges::any_of(GFX, TurnsItsOwner) ? Mat4{} : Mat_Rotate;
    for (const TBillBoard& billBoard : billBoards_) {
        const TXmlScope element(writer, kPropertyLevel, "BillBoard");
        const Vec3 offset = TransformNormal(billBoard.position, rotation);
        WriteXmlFloat(writer, kPropertyLevel + 1, "x", offset.x);
        WriteXmlFloat(writer, kPropertyLevel + 1, "y", offset.y);
        WriteXmlFloat(writer, kPropertyLevel + 1, "z", offset.z);
        WriteXmlFloat(writer, kPropertyLevel + 1, "size", billBoard.size);
        WriteXmlFloat(writer, kPropertyLevel + 1, "power", billBoard.power);
    }
}

void TNode_BillBoards::LoadXML(TXmlElement properties)
{
    // Without a TexName element the node keeps the texture that it has, which after Init is the
    // default one.
    if (const char* fileName = properties.Child("TexName").Value())
        SetTexture(fileName);
    ReadXmlFloat(properties, "init_overall_power", init_overall_power);
    power = init_overall_power;

    // The selection is an index into the list, so it is dropped together with the old billboards;
    // kept, it could point past the end of a shorter list.
    billBoards_.clear();
    selected_ = -1;
    for (const TXmlElement element : properties.Children("BillBoard")) {
        TBillBoard& billBoard = billBoards_.emplace_back();
        ReadXmlFloat(element, "x", billBoard.position.x);
        ReadXmlFloat(element, "y", billBoard.position.y);
        ReadXmlFloat(element, "z", billBoard.position.z);
        ReadXmlFloat(element, "size", billBoard.size);
        ReadXmlFloat(element, "power", billBoard.power);
    }
    // One resize after the loop is enough, since nothing is written to the buffer while the list
    // is being read.
    ResizeVertexBuffer();
}

void TNode_BillBoards::Update(float dt)
{
    // Timed changes stand still outside play, so the editor's power stays as OnEditorChange sets
    // it.
    if (IsScenePlaying())
        powerChange_.Advance(power, dt);
}

int TNode_BillBoards::BuildVertices() const
{
    const auto vertices = g_VertexPool.LockVertexBuffer<TLitVertex>(vertexSlot_);
    // A buffer that cannot be locked counts as no billboards, and Render then draws nothing.
    if (!vertices)
        return 0;

    const Mat4& camera = g_RenderDevice.GetInverseViewMatrix();
    int count = 0;
    // Vertices are packed without gaps, because a skipped billboard does not move this iterator.
    // If the second of three is skipped, the first and third lie side by side, the count is 2 and
    // Render draws four triangles from the start of the buffer.
    auto next = vertices.begin();
    for (const TBillBoard& billBoard : billBoards_) {
        const Vec3 centre = WorldPosition(billBoard);
        if (IsInCameraPlane(centre, g_RenderDevice.GetViewMatrix()))
            continue;
        // The two powers multiply: a billboard at 0.5 in a node at 0.5 is drawn with 0.25.
        const D3DCOLOR color = PackColor({1, 1, 1, 1}, billBoard.power * power);
        for (const TSpriteCorner& corner : kSpriteCorners) {
            // The inverse view matrix turns the corner from the camera's axes to the world's, so
            // the square faces the camera whatever the node's rotation; that rotation affects just
            // the centre.
            const Vec3 offset = TransformNormal(corner.position * (billBoard.size / 2), camera);
            *next++ = {centre + offset, camera.Row(2), color, corner.uv};
        }
        ++count;
    }
    return count;
}

void TNode_BillBoards::Render()
{
    const int count = BuildVertices();
    if (count == 0)
        return;
    // Depth writes are off so that a square, transparent parts included, does not hide what is
    // drawn behind it later.
    const TStateScope states({{D3DRS_ZWRITEENABLE, FALSE},
                              {D3DRS_ALPHABLENDENABLE, TRUE},
                              {D3DRS_COLORWRITEENABLE, kColorWithoutAlpha}});
    g_VertexPool.SetStreamSource(0, vertexSlot_);
    g_TextureManager.SetTexture(0, texture_);
    g_RenderDevice.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2 * count);
}

void TNode_BillBoards::OnPlayStart()
{
    power = init_overall_power;
    powerChange_.Hold(power);
}

void TNode_BillBoards::OnPlayStop()
{
    // Puts back the starting power and shows the node again, whatever state play ended in.
    power = init_overall_power;
    SetVisible(true);
}

void TNode_BillBoards::Command(std::string_view verb, TCommandParams params)
{
    if (!powerChange_.HandlePowerCommand(verb, params, power))
        TNode::Command(verb, params);
    else if (!EqualsNoCase(verb, "setPower") && !params.empty()) {
        // Unlike other nodes' "appear" and "vanish", these name the time of a whole change from 0 to 1.
        const float seconds = ParseFloat(params[0]);
        // Replaces the rate that HandlePowerCommand left: 4 seconds give 0.25 a second. Zero or a
        // negative time gives 1, which also avoids dividing by zero.
        powerChange_.rate = seconds > 0 ? 1 / seconds : 1;
    }
}
