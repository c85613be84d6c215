/*
 * Defines the point and box emitters that draw a scene model at their particles, and saves and
 * loads their settings. For each drawing, DrawParticles finds the model by name, and DrawAsModel
 * lends it to one living particle after another before restoring it. The two types differ only in
 * their descriptors: hasScale is what makes the base class emit from a box.
 */
#include "scene/nodes/particles/model_emitter.h"

#include "engine/base/math.h"
#include "engine/base/xml_writer.h"
#include "engine/render/render_device.h"
#include "scene/nodes/model/model.h"
#include "scene/scene.h"

constinit const TNode_Desc TNode_ParticaleModelEmmiter_Desc({
    .typeName = "ParticaleModelEmmiter",
    .category = "Particals",
    .menuName = "EMD Point",
    .guiStem = "ParticaleModelEmmiter",
    .hasPosition = true,
    .make = MakeNode<TNode_ParticaleModelEmmiter>,
    .limit = &kEmitterLimit,
});

constinit const TNode_Desc TNode_ParticaleModelBoxEmmiter_Desc({
    .typeName = "ParticaleModelBoxEmmiter",
    .category = "Particals",
    .menuName = "EMD Box",
    .guiStem = "ParticaleModelBoxEmmiter",
    .hasPosition = true,
    .hasScale = true,
    .make = MakeNode<TNode_ParticaleModelBoxEmmiter>,
    .limit = &kEmitterLimit,
});

namespace {

/// A model particle is fading for all of its life.
constexpr float kFadeShare = 1;

/// The values that follow TimeToSpawn and NumPerSpawn in the scene file.
constexpr struct {
    // Saving and loading walk this same table, so a new row is enough to store another float
    // setting. NumPerSpawn stays outside because it is an integer.
    const char* name;
    float TSpawnSettings::*field;
} kValues[] = {
    {"SpawnMinConus", &TSpawnSettings::SpawnMinConus},
    {"SpawnMaxConus", &TSpawnSettings::SpawnMaxConus},
    {"InitSize", &TSpawnSettings::InitSize},
    {"FinalSize", &TSpawnSettings::FinalSize},
    {"MinSpeed", &TSpawnSettings::MinSpeed},
    {"MaxSpeed", &TSpawnSettings::MaxSpeed},
    {"MinTimeLife", &TSpawnSettings::MinTimeLife},
    {"MaxTimeLife", &TSpawnSettings::MaxTimeLife},
    {"Gravity", &TSpawnSettings::Gravity},
};

void DrawAsSpheres(const TParticleSystem& particles)
{
    particles.ForEachLiving([](const TParticle& particle) {
        g_RenderDevice.DrawDebugSphere(particle.position, 0.2f,
                                       Argb(TruncToInt(particle.Alpha(kFadeShare)), 255, 255, 0));
    });
}

void DrawAsModel(const TParticleSystem& particles, TNode_Model& model)
{
    // Copied first, because the loop below changes the model itself.
    const Vec3 position = model.Position();
    const float alpha = model.Alpha;
    const int dirty = model.Dirty;
    particles.ForEachLiving([&](const TParticle& particle) {
        // Multiplies the saved opacity, not model.Alpha, which still holds the previous particle's
        // value. A model of opacity 0.8 at a particle of half the peak is drawn at 0.4.
        model.Alpha = alpha * particle.Alpha(kFadeShare) / TParticle::kPeakAlpha;
        model.SetPosition(particle.position);
        // Renews the matrix and corners that Render uses. A step of 0 passes no time, so the
        // animation and the fade do not run ahead once for each particle.
        model.Update(0);
        model.Render();
    });

    // Placed back at once: a reflection pass may draw the model again before its next update.
    model.Alpha = alpha;
    model.SetPosition(position);
    model.RefreshPlacement();
    // The updates above counted Dirty down. It is restored last, after the position is set, so
    // that rebuilds still due to the model take place.
    model.Dirty = dirty;
}

} // namespace

void TNode_ParticaleModelEmmiter::CopyFrom(const TNode& source)
{
    TEmitterNode::CopyFrom(source);
    ModelName = static_cast<const TNode_ParticaleModelEmmiter&>(source).ModelName;
}

void TNode_ParticaleModelEmmiter::SaveXML(TXmlWriter& writer) const
{
    TEmitterNode::SaveXML(writer);
    WriteXmlFloat(writer, kPropertyLevel, "TimeToSpawn", Spawn.TimeToSpawn);
    WriteXmlInt(writer, kPropertyLevel, "NumPerSpawn", Spawn.NumPerSpawn);
    for (const auto& [name, field] : kValues)
        WriteXmlFloat(writer, kPropertyLevel, name, Spawn.*field);
    WriteXmlString(writer, kPropertyLevel, "ModelName", ModelName);
}

void TNode_ParticaleModelEmmiter::LoadXML(TXmlElement properties)
{
    TEmitterNode::LoadXML(properties);
    ReadXmlFloat(properties, "TimeToSpawn", Spawn.TimeToSpawn);
    ReadXmlInt(properties, "NumPerSpawn", Spawn.NumPerSpawn);
    for (const auto& [name, field] : kValues)
        ReadXmlFloat(properties, name, Spawn.*field);
    ReadXmlString(properties, "ModelName", ModelName, kMaxText);
}

void TNode_ParticaleModelEmmiter::DrawParticles()
{
    // The cast relies on the group "Model" holding nothing but TNode_Model; a node of another type
    // must not join it. An empty name is not looked up and gives spheres.
    if (TNode* model = ModelName.empty() ? nullptr : FindNodeInGroup("Model", ModelName))
        DrawAsModel(Particles(), static_cast<TNode_Model&>(*model));
    else
        DrawAsSpheres(Particles());
}
