/*
 * Turns an emitter's living particles into textured squares that face the camera, and describes
 * the point and box emitters to the scene and its editor. Init reserves one vertex buffer; on a
 * draw, DrawParticles has BuildVertices refill it and then draws as many sprites as were written.
 * Update only advances the clock that the effect receives and leaves motion to the base class.
 * UseAlpha picks both the vertex colours and the effect's technique, so the two must change
 * together.
 */
#include "scene/nodes/particles/sprite_emitter.h"

#include "engine/base/math.h"
#include "engine/base/xml_writer.h"
#include "engine/render/effect_manager.h"
#include "engine/render/render_device.h"
#include "engine/render/texture_manager.h"
#include "engine/render/vertex_pool.h"
#include "scene/sprite.h"
#include "scene/value_container.h"

namespace {

/// The strength of a sprite that has fully faded in.
constexpr float kFullStrength = 0.6f;

template <auto Field>
constexpr TFieldAccess kSpawn = kField<&TEmitterNode::Spawn, Field>;

// The element name is the one SaveXML writes and LoadXML reads, and the folder is the one
// SetTexture loads from.
constexpr TFileElement kNamedFiles[] = {{.name = "TexName", .folder = kSpriteTextureFolder}};

} // namespace

// Every field of TSpawnSettings has a row; a new field stays out of the list until it gets one.
// The texture and UseAlpha have none, so SaveXML, LoadXML and CopyFrom must handle them by hand.
struct TNode_ParticaleEmmiter::TfMaxRotSpeedValueContainer : TValueContainer {
    TfMaxRotSpeedValueContainer()
        : TValueContainer({
              {"Gravity", "Gravity", kSpawn<&TSpawnSettings::Gravity>},
              {"TimeToSpawn", "Spawn properties", kSpawn<&TSpawnSettings::TimeToSpawn>},
              {"NumPerSpawn", "Spawn properties", kSpawn<&TSpawnSettings::NumPerSpawn>},
              {"SpawnMinConus", "Spawn properties", kSpawn<&TSpawnSettings::SpawnMinConus>},
              {"SpawnMaxConus", "Spawn properties", kSpawn<&TSpawnSettings::SpawnMaxConus>},
              {"WhenBlend", "Spawn properties", kSpawn<&TSpawnSettings::WhenBlend>},
              {"InitSize", "Spawn properties", kSpawn<&TSpawnSettings::InitSize>},
              {"FinalSize", "Spawn properties", kSpawn<&TSpawnSettings::FinalSize>},
              {"MinSpeed", "Spawn properties", kSpawn<&TSpawnSettings::MinSpeed>},
              {"MaxSpeed", "Spawn properties", kSpawn<&TSpawnSettings::MaxSpeed>},
              {"MinTimeLife", "Spawn properties", kSpawn<&TSpawnSettings::MinTimeLife>},
              {"MaxTimeLife", "Spawn properties", kSpawn<&TSpawnSettings::MaxTimeLife>},
              {"MinRotSpeed", "Rotation", kSpawn<&TSpawnSettings::MinRotSpeed>},
              {"MaxRotSpeed", "Rotation", kSpawn<&TSpawnSettings::MaxRotSpeed>},
          })
    {
    }
};

/// The same rows, in a list of their own: a list remembers its panel's controls.
struct TNode_ParticaleBoxEmmiter::TfMaxRotSpeedValueContainer
    : TNode_ParticaleEmmiter::TfMaxRotSpeedValueContainer {};

constinit const TNode_Desc TNode_ParticaleEmmiter_Desc({
    .typeName = "ParticaleEmmiter",
    .category = "Particals",
    .menuName = "Point",
    .guiStem = "ParticaleEmmiter",
    .dialogName = "IDD_ParticaleEmmiter",
    .hasPosition = true,
    .make = MakeNode<TNode_ParticaleEmmiter>,
    .values = ValueContainerOf<TNode_ParticaleEmmiter::TfMaxRotSpeedValueContainer>,
    .files = kNamedFiles,
    .limit = &kEmitterLimit,
});

// The class made here overrides just GetDesc, so a box emitter loads, saves and draws with the
// point emitter's code.
constinit const TNode_Desc TNode_ParticaleBoxEmmiter_Desc({
    .typeName = "ParticaleBoxEmmiter",
    .category = "Particals",
    .menuName = "Box",
    .guiStem = "ParticaleBoxEmmiter",
    .dialogName = "IDD_ParticaleBoxEmmiter",
    .hasPosition = true,
    .hasScale = true,
    .make = MakeNode<TNode_ParticaleBoxEmmiter>,
    .values = ValueContainerOf<TNode_ParticaleBoxEmmiter::TfMaxRotSpeedValueContainer>,
    .files = kNamedFiles,
    .limit = &kEmitterLimit,
});

void TNode_ParticaleEmmiter::Init()
{
    TEmitterNode::Init();
    // Sized for the worst case: BuildVertices writes one vertex per sprite corner for at most
    // kCapacity particles, so it needs no bounds check of its own.
    g_VertexPool.CreateVertexBuffer(vertexSlot_, g_LayoutLit3Tex,
                                    TParticleSystem::kCapacity * int(std::size(kSpriteCorners)));
    SetTexture(kDefaultSpriteTexture);
}

void TNode_ParticaleEmmiter::CopyFrom(const TNode& source)
{
    TEmitterNode::CopyFrom(source);
    // vertexSlot_ stays out of the copy, because each node fills and releases its own buffer.
    // elapsed_ is copied, so the effect's time continues from the source's.
    const auto& emitter = static_cast<const TNode_ParticaleEmmiter&>(source);
    UseAlpha = emitter.UseAlpha;
    texName_ = emitter.texName_;
    texture_ = emitter.texture_;
    elapsed_ = emitter.elapsed_;
}

void TNode_ParticaleEmmiter::Release()
{
    TEmitterNode::Release();
    g_VertexPool.ReleaseVertexBuffer(vertexSlot_);
}

void TNode_ParticaleEmmiter::SetTexture(std::string_view fileName)
{
    // The name is cut before loading, so the file that is loaded is also the one SaveXML writes.
    texName_ = Cut(fileName, kMaxText);
    texture_ = g_TextureManager.Load(texName_, kSpriteTextureFolder);
}

void TNode_ParticaleEmmiter::SaveXML(TXmlWriter& writer) const
{
    TEmitterNode::SaveXML(writer);
    WriteXmlString(writer, kPropertyLevel, "TexName", texName_);
    WriteXmlBool(writer, kPropertyLevel, "UseAlpha", UseAlpha);
}

void TNode_ParticaleEmmiter::LoadXML(TXmlElement properties)
{
    TEmitterNode::LoadXML(properties);
    if (const char* fileName = properties.Child("TexName").Value())
        SetTexture(fileName);
    ReadXmlBool(properties, "UseAlpha", UseAlpha);
}

void TNode_ParticaleEmmiter::Update(float dt)
{
    elapsed_ += dt;
    TEmitterNode::Update(dt);
}

int TNode_ParticaleEmmiter::BuildVertices() const
{
    const auto vertices = g_VertexPool.LockVertexBuffer<TLit3TexVertex>(vertexSlot_);
    if (!vertices)
        return 0;

    int count = 0;
    auto next = vertices.begin();
    Particles().ForEachLiving([&](const TParticle& particle) {
        // A skipped particle neither advances `next` nor counts, so the vertices stay packed from
        // the start of the buffer, where drawing begins.
        if (IsInCameraPlane(particle.position, g_RenderDevice.GetViewMatrix()))
            return;
        // A sprite that has fully faded in gets 255 * 0.6 = 153; half-way through the fade, 127.5
        // gives 76.
        const uint32_t level = TruncToInt(particle.Alpha(Spawn.WhenBlend) * kFullStrength);
        // With UseAlpha the level goes into alpha alone and the colour stays white. When sprites
        // add to the picture it scales the colour too, so a fading sprite adds less and less.
        const D3DCOLOR color = UseAlpha ? Argb(level, 255, 255, 255) : Argb(level, level, level, level);
        const Vec2 spinAndHalfSize{particle.rotationSpeed, particle.Size() / 2};
        // The effect builds the square: the centre travels in place of a normal.
        for (const TSpriteCorner& corner : kSpriteCorners)
            *next++ = {corner.position, particle.position, color, corner.uv, spinAndHalfSize};
        ++count;
    });
    return count;
}

void TNode_ParticaleEmmiter::DrawParticles()
{
    const int count = BuildVertices();
    if (count == 0)
        return;

    g_VertexPool.SetStreamSource(0, vertexSlot_);
    g_TextureManager.SetTexture(0, texture_);
    const TEffectRef effect = g_EffectManager.Find("Particals");
    g_EffectManager.SetMatrix(effect, "matWorldViewProj", g_RenderDevice.GetWorldViewProjection());
    // The camera's rotation without its position turns the flat corners towards the viewer; the
    // sprite's centre comes separately with each vertex.
    g_EffectManager.SetMatrix(effect, "mRot", WithTranslation(g_RenderDevice.GetInverseViewMatrix(), {}));
    g_EffectManager.SetFloat(effect, "fTime", float(elapsed_));
    // A sprite is two triangles, which takes six entries in kSpriteCorners: 10 sprites draw 20
    // triangles from 60 vertices.
    for (TEffectPasses passes(effect, UseAlpha ? "ParticaleAlpha" : "ParticaleBlend"); passes.Next();)
        g_RenderDevice.DrawPrimitive(D3DPT_TRIANGLELIST, 0, 2 * count);
}
