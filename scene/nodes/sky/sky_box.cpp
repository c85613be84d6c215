/*
 * Draws six textured faces around the camera, with an opacity that commands can change over time.
 * Init builds one vertex buffer holding the faces in the order of sides_, and Render relies on
 * that order to pair each texture with its vertices. SetSide keeps a side's file name and texture
 * in step, for loading as well as for the panel. Play works on power itself, so the value from
 * before is kept and put back afterwards.
 */
#include "scene/nodes/sky/sky_box.h"

#include "engine/base/xml_writer.h"
#include "engine/render/effect_manager.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "scene/scene.h"
#include "scene/value_container.h"

struct TNode_SkyBox::TpowerValueContainer : TValueContainer {
    TpowerValueContainer() : TValueContainer({{"power", "Properties", kField<&TNode_SkyBox::power>}}) {}
};

namespace {

constexpr char kSideFolder[] = "Data\\Textures\\SkyBox\\";
constexpr size_t kMaxFileName = 119;
// The folder and the length limit are the ones SetSide uses, so both must change together.
constexpr TFileElement kNamedFiles[] = {{.name = "Side",
                                         .folder = kSideFolder,
                                         .maxLength = kMaxFileName,
                                         .noFile = TNode_SkyBox::kNoFile.data()}};

} // namespace

constinit const TNode_Desc TNode_SkyBox_Desc({
    .typeName = "SkyBox",
    .category = "Enviroment",
    .menuName = "SkyBox",
    .guiStem = "SkyBox",
    .dialogName = "IDD_SkyBox",
    .make = MakeNode<TNode_SkyBox>,
    .values = ValueContainerOf<TNode_SkyBox::TpowerValueContainer>,
    .files = kNamedFiles,
});

namespace {

constexpr Vec3 kHalfSize{1000, 750, 1000};

/// A face of the box: the corner where its texture starts, and the edges along u and v, in half sizes.
struct TFace {
    Vec3 origin, alongU, alongV;
};

/// In the order of the sides. Seen from inside, every texture is mirrored, as scenes expect.
constexpr TFace kFaces[TNode_SkyBox::kSideCount] = {
    {{1, 1, 1}, {-2, 0, 0}, {0, -2, 0}}, {{-1, 1, -1}, {2, 0, 0}, {0, -2, 0}},
    {{1, 1, -1}, {0, 0, 2}, {0, -2, 0}}, {{-1, 1, 1}, {0, 0, -2}, {0, -2, 0}},
    {{-1, 1, -1}, {0, 0, 2}, {2, 0, 0}}, {{-1, -1, 1}, {2, 0, 0}, {0, 0, -2}},
};

// Gives six vertices for each face. For the first face, uv (0, 0) lands on (1000, 750, 1000) and
// uv (1, 1) on (-1000, -750, 1000).
std::vector<TLitVertex> BoxVertices()
{
    std::vector<TLitVertex> vertices;
    for (const TFace& face : kFaces) {
        // The order of the factors decides the direction: for the first face, at positive z, the
        // product gives (0, 0, -1), towards the camera.
        const Vec3 inwards = Normalize(CrossProduct(face.alongV, face.alongU));
        for (const Vec2 uv : {Vec2{0, 0}, {0, 1}, {1, 0}, {1, 1}, {1, 0}, {0, 1}}) {
            const Vec3 corner = face.origin + face.alongU * uv.x + face.alongV * uv.y;
            vertices.push_back({.position = corner * kHalfSize, .normal = inwards, .uv = uv});
        }
    }
    return vertices;
}

} // namespace

void TNode_SkyBox::Init()
{
    Layer = RenderLayer::Sky;
    HasBox = false;
    RegisterRender(*this, Layer);
    AddNodeToGroup(*this, "SkyBox");
    g_VertexPool.UploadVertices(boxSlot_, g_LayoutLit, BoxVertices());
}

void TNode_SkyBox::CopyFrom(const TNode& source)
{
    TNode::CopyFrom(source);
    const auto& sky = static_cast<const TNode_SkyBox&>(source);
    power = sky.power;
    // The sides bring their textures along, but boxSlot_ is left out because each node uploads and
    // releases its own buffer.
    sides_ = sky.sides_;
    selectedSide_ = sky.selectedSide_;
    powerBeforePlay_ = sky.powerBeforePlay_;
    powerChange_ = sky.powerChange_;
}

void TNode_SkyBox::Release()
{
    UnregisterRender(*this);
    RemoveNodeFromGroup(*this, "SkyBox");
    g_VertexPool.ReleaseVertexBuffer(boxSlot_);
}

// `side` must lie in 0 to kSideCount - 1, as it is not checked here. The stored, shortened name is
// also the one that is loaded.
void TNode_SkyBox::SetSide(int side, std::string_view fileName)
{
    TSide& chosen = sides_[side];
    chosen.fileName = Cut(fileName, kMaxFileName);
    chosen.texture =
        chosen.fileName == kNoFile ? TResourceRef() : g_TextureManager.Load(chosen.fileName, kSideFolder);
}

void TNode_SkyBox::SaveXML(TXmlWriter& writer) const
{
    // Sides without a file are written too, as kNoFile, because LoadXML tells the sides apart only
    // by their order.
    for (const TSide& side : sides_)
        WriteXmlString(writer, kPropertyLevel, "Side", side.fileName);
}

void TNode_SkyBox::LoadXML(TXmlElement properties)
{
    const std::vector<TXmlElement> elements = properties.Children("Side");
    // Elements beyond the sixth are ignored, and missing ones leave their sides unchanged. An
    // empty element still counts, so the third always goes to side 2.
    for (int side = 0; side < std::min(int(elements.size()), kSideCount); ++side)
        if (const char* fileName = elements[side].Value())
            SetSide(side, fileName);
}

void TNode_SkyBox::Update(float dt)
{
    if (IsScenePlaying())
        powerChange_.Advance(power, dt);
}

void TNode_SkyBox::Render()
{
    const TMatrixScope matrices;
    // Without its translation the view keeps the box centred on the camera. This must come before
    // the combined matrix is read for the effect.
    g_RenderDevice.SetViewMatrix(WithTranslation(g_RenderDevice.GetViewMatrix(), {}));
    TStateScope states;
    // Clamping keeps filtering from mixing in the opposite edge of a texture, which would show as
    // seams along the box.
    states.SetSampler(0, D3DSAMP_ADDRESSU, D3DTADDRESS_CLAMP);
    states.SetSampler(0, D3DSAMP_ADDRESSV, D3DTADDRESS_CLAMP);

    const TEffectRef effect = g_EffectManager.Find("SkyBox");
    g_EffectManager.SetMatrix(effect, "mWorldViewProj", g_RenderDevice.GetWorldViewProjection());
    g_EffectManager.SetVector(effect, "Color", Vec4{1, 1, 1, power});
    g_VertexPool.SetStreamSource(0, boxSlot_);
    // Full opacity takes the technique without blending; any other power takes the one that
    // blends, with the opacity in the fourth component of Color.
    for (TEffectPasses passes(effect, power == 1 ? "SkyBox" : "SkyBoxBlend"); passes.Next();) {
        for (int side = 0; side < kSideCount; ++side) {
            g_TextureManager.SetTexture(0, sides_[side].texture);
            // Matches BoxVertices: side 3 starts at vertex 18 and has two triangles.
            g_RenderDevice.DrawPrimitive(D3DPT_TRIANGLELIST, 6 * side, 2);
        }
    }
}

void TNode_SkyBox::OnPlayStart()
{
    powerBeforePlay_ = power;
    // Holding the present value keeps a change left from an earlier play from going on in this
    // one.
    powerChange_.Hold(power);
}

void TNode_SkyBox::OnPlayStop()
{
    power = powerBeforePlay_;
}

void TNode_SkyBox::Command(std::string_view verb, TCommandParams params)
{
    if (!powerChange_.HandlePowerCommand(verb, params, power))
        TNode::Command(verb, params);
}
