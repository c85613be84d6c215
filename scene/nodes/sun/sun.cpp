/*
 * Draws a sun that stays at a fixed distance from the camera, in the direction of the node's
 * rotated y axis. Render finds where it falls on the screen, MeasureVisibility finds how much of
 * it the scene hides, and DrawSprites adds the corona and flares on top of the picture. During
 * play, Update moves colour and power towards the targets that Command sets. OnPlayStart saves
 * both values and OnPlayStop puts them back, so a play leaves no trace in them.
 */
#include "scene/nodes/sun/sun.h"

#include "engine/base/math.h"
#include "engine/base/xml_writer.h"
#include "engine/mesh/emd_mesh.h"
#include "engine/render/scopes.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "scene/camera.h"
#include "scene/scene.h"
#include "scene/value_container.h"

struct TNode_Sun::TSun_SizeMaxValueContainer : TValueContainer {
    TSun_SizeMaxValueContainer()
        : TValueContainer({
              {"sun_color", "Properties", kField<&TNode_Sun::sun_color>},
              {"sun_pow", "Properties", kField<&TNode_Sun::sun_pow>},
              {"Sun_SizeMin", "Properties", kField<&TNode_Sun::Sun_SizeMin>},
              {"Sun_SizeMax", "Properties", kField<&TNode_Sun::Sun_SizeMax>},
          })
    {
    }
};

constinit const TNode_Desc TNode_Sun_Desc({
    .typeName = "Sun",
    .category = "Enviroment",
    .menuName = "Sun",
    .guiStem = "Sun",
    .dialogName = "IDD_Sun",
    .hasPosition = true,
    .make = MakeNode<TNode_Sun>,
    .values = ValueContainerOf<TNode_Sun::TSun_SizeMaxValueContainer>,
});

namespace {

constexpr float kDistance = 350;
constexpr float kProxyHeight = 25;
/// Degrees from the line of sight within which the corona grows, and beyond which nothing is drawn.
constexpr float kCoronaAngle = 22;
constexpr float kCutOffAngle = 35;

constexpr const char* kTextures[] = {"corona.tga", "coronacircle.tga", "coronaringa.tga", "coronaringa.tga"};
constexpr size_t kCoronaTexture = 0;

// The colour parts run from 0 to 255; the alpha is added when drawing, from the sun's power and
// visibility.
struct TFlareElement {
    /// On the line through the sun and the screen's centre: -1 is the sun, 0 the centre.
    float offset;
    size_t texture;
    /// A fraction of the screen's height.
    float size;
    uint32_t r, g, b;
};

constexpr TFlareElement kFlares[] = {
    {-0.75f, 3, 0.12f, 50, 30, 5}, {-0.25f, 2, 0.17f, 128, 50, 50}, {0.05f, 1, 0.21f, 64, 25, 25},
    {0.5f, 2, 0.17f, 128, 50, 50}, {0.65f, 3, 0.12f, 60, 30, 60},   {0.95f, 1, 0.15f, 50, 20, 35},
};

} // namespace

void TNode_Sun::Init()
{
    meter_.Create();
    Layer = RenderLayer::Sun;
    RegisterRender(*this, Layer);
    marker_.Load("arrow.EMD");
    g_VertexPool.CreateVertexBuffer(quadSlot_, g_LayoutScreen, 4);
    for (size_t i = 0; i < textures_.size(); ++i)
        textures_[i] = g_TextureManager.Load(kTextures[i], "Data/Textures/Sun/");
    AddNodeToGroup(*this, "Sun");
    OnPlayStart(); // a sun that is added during play holds its values too
}

void TNode_Sun::CopyFrom(const TNode& source)
{
    TNode::CopyFrom(source);
    const auto& sun = static_cast<const TNode_Sun&>(source);
    sun_color = sun.sun_color;
    sun_pow = sun.sun_pow;
    Sun_SizeMin = sun.Sun_SizeMin;
    Sun_SizeMax = sun.Sun_SizeMax;
    R = sun.R;
    G = sun.G;
    B = sun.B;
    // Takes over the saved values and the running changes as well; a later Init or OnPlayStart
    // replaces them.
    play_ = sun.play_;
}

void TNode_Sun::Release()
{
    UnregisterRender(*this);
    RemoveNodeFromGroup(*this, "Sun");
    meter_.Release();
    g_VertexPool.ReleaseVertexBuffer(quadSlot_);
}

void TNode_Sun::SaveXML(TXmlWriter& writer) const
{
    // Colour, power and the two sizes are not written here; they are listed in the value container
    // that the descriptor names.
    WriteXmlRotation(writer, kPropertyLevel, Mat_Rotate);
    WriteXmlFloat(writer, kPropertyLevel, "R", R);
    WriteXmlFloat(writer, kPropertyLevel, "G", G);
    WriteXmlFloat(writer, kPropertyLevel, "B", B);
}

void TNode_Sun::LoadXML(TXmlElement properties)
{
    ReadXmlRotation(properties, Mat_Rotate);
    ReadXmlFloat(properties, "R", R);
    ReadXmlFloat(properties, "G", G);
    ReadXmlFloat(properties, "B", B);
}

void TNode_Sun::Update(float dt)
{
    marker_.Place(*this);
    if (!IsScenePlaying())
        return;
    play_.color[0].Advance(sun_color.x, dt);
    play_.color[1].Advance(sun_color.y, dt);
    play_.color[2].Advance(sun_color.z, dt);
    play_.power.Advance(sun_pow, dt);
}

void TNode_Sun::Render()
{
    marker_.Draw(*this);

    const Vec3 offset = TransformNormal({0, kDistance, 0}, Mat_Rotate);
    // Turned but not moved: the offset counts from the camera, so the sun never comes nearer and
    // the node's position does not affect it.
    const Vec3 inView = TransformNormal(offset, g_RenderDevice.GetViewMatrix());
    const float angle = std::atan2(Length(Vec2{inView.x, inView.y}), inView.z) * kRadToDeg;
    // Stated as what is accepted and then negated, so that an angle that is not a number is
    // rejected too. The division by clip.w below needs a point in front of the camera.
    if (!(inView.z > 0 && angle <= kCutOffAngle))
        return;

    const Vec4 clip = TransformHomogeneous(inView, g_RenderDevice.GetProjectionMatrix());
    // Maps -1 to 1 onto 0 to 1 and turns y over, since screen fractions grow downwards: a y of 1
    // becomes 0, the top edge.
    const Vec2 centre = {(clip.x / clip.w + 1) / 2, (1 - clip.y / clip.w) / 2};
    DrawSprites(centre, angle, MeasureVisibility(offset));
}

float TNode_Sun::MeasureVisibility(Vec3 offset)
{
    // The mesh is the marker's own and is moved here, after Render has drawn the marker. Without a
    // mesh nothing can be measured, and the sun counts as fully in sight.
    TEMDMesh* proxy = marker_.Mesh();
    if (!proxy)
        return 1;
    // The arrow points away from the camera, so what is measured is a disc.
    proxy->Place(kProxyHeight, Mat_Rotate, CameraPosition() + offset);
    return meter_.Measure(*proxy);
}

void TNode_Sun::DrawSprites(Vec2 centre, float angle, float visibility) const
{
    const TStateScope states({{D3DRS_ZENABLE, FALSE},
                              {D3DRS_ALPHABLENDENABLE, TRUE},
                              {D3DRS_SRCBLEND, D3DBLEND_SRCALPHA},
                              {D3DRS_DESTBLEND, D3DBLEND_ONE}});
    // Is 1 when looking straight at the sun and 0 from 22 degrees on. At 11 degrees it is 0.5,
    // which with the default sizes gives a height of 0.35 + 0.75 * 0.5 = 0.725.
    const float growth = std::max(kCoronaAngle - angle, 0.0f) / kCoronaAngle;
    // Blending multiplies the colour by the alpha, so half hidden would leave a quarter if both were dimmed.
    Vec4 corona = sun_color * sun_pow;
    corona.w *= visibility;
    DrawSprite(kCoronaTexture, centre, Sun_SizeMin + Sun_SizeMax * growth, PackColor(corona));

    constexpr Vec2 kScreenCentre = {0.5f, 0.5f};
    // The offset's sign is turned because Lerp runs from the centre to the sun. With the sun at x
    // = 0.9, an offset of -0.75 lands at 0.5 + 0.75 * 0.4 = 0.8; positive offsets lie on the far
    // side of the centre.
    for (const TFlareElement& flare : kFlares)
        DrawSprite(flare.texture, Lerp(kScreenCentre, centre, -flare.offset), flare.size,
                   Argb(ColorByte(sun_pow * visibility), flare.r, flare.g, flare.b));
}

void TNode_Sun::DrawSprite(size_t texture, Vec2 centre, float height, uint32_t color) const
{
    // Round on a 4:3 screen, for which the projection is made too.
    const Vec2 size = {0.75f * height, height};
    g_TextureManager.SetTexture(0, textures_[texture]);
    g_VertexPool.DrawQuad(quadSlot_, {.position = centre - size * 0.5f, .size = size, .color = color});
}

void TNode_Sun::OnPlayStart()
{
    // Must run before Update first advances the changes, as these overwrite the fields with what
    // they hold. Init calls it too, so OnPlayStop has values to restore even for a sun added
    // during play.
    play_.savedColor = sun_color;
    play_.savedPower = sun_pow;
    for (int channel = 0; channel < 3; ++channel)
        play_.color[size_t(channel)].Hold(sun_color.xyz()[channel]);
    play_.power.Hold(sun_pow);
}

void TNode_Sun::OnPlayStop()
{
    sun_color = play_.savedColor;
    sun_pow = play_.savedPower;
}

void TNode_Sun::Command(std::string_view verb, TCommandParams params)
{
    // Each channel starts from its present value, so a command given during a fade carries on from
    // there. "255 51 0 2" leads to 1, 0.2 and 0 in two seconds; alpha stays as it is. With fewer
    // than four parameters the command does nothing, and it is not passed on to TNode either.
    if (EqualsNoCase(verb, "setColor")) {
        for (size_t channel = 0; channel < 3 && params.size() >= 4; ++channel)
            play_.color[channel].Begin(sun_color.xyz()[int(channel)], ParseFloat(params[channel]) / 255,
                                       ParseFloat(params[3]));
    } else if (!play_.power.HandlePowerCommand(verb, params, sun_pow)) {
        TNode::Command(verb, params);
    }
}
