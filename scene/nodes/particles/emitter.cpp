/*
 * Keeps an emitter registered, steps its particles from the node's placement and draws its marker,
 * cone and particles. Update hands Spawn and the placement to the particle system, and Render
 * leaves the look of the particles to the derived type through DrawParticles.
 */
#include "scene/nodes/particles/emitter.h"

#include "engine/base/xml_writer.h"
#include "engine/render/render_device.h"
#include "scene/scene.h"

namespace {

constexpr char kGroup[] = "ParticaleEmmiter";
/// So that a fire is already burning when play starts.
constexpr float kPreRunSeconds = 3;
constexpr D3DCOLOR kConeColor = 0x5500FFFF;
constexpr float kConeRadius = 2;

} // namespace

void TEmitterNode::Init()
{
    Layer = RenderLayer::Particles;
    RegisterRender(*this, Layer);
    AddNodeToGroup(*this, kGroup);
    marker_.Load("arrow.EMD");
}

void TEmitterNode::CopyFrom(const TNode& source)
{
    TNode::CopyFrom(source);
    const auto& emitter = static_cast<const TEmitterNode&>(source);
    Spawn = emitter.Spawn;
    particles_ = emitter.particles_;
}

void TEmitterNode::Release()
{
    UnregisterRender(*this);
    RemoveNodeFromGroup(*this, kGroup);
}

void TEmitterNode::SaveXML(TXmlWriter& writer) const
{
    // Spawn is not written here; a derived type has to save its own settings.
    WriteXmlRotation(writer, kPropertyLevel, Mat_Rotate);
}

void TEmitterNode::LoadXML(TXmlElement properties)
{
    ReadXmlRotation(properties, Mat_Rotate);
}

void TEmitterNode::Update(float dt)
{
    // A box emitter's scale is the size of its box, so its marker keeps size 1. A scale of (4, 2,
    // 6) gives a box from (-2, -1, -3) to (2, 1, 3).
    if (marker_.Place(*this, IsBox() ? 1 : sx) && IsBox())
        Box = TBoundBox::Between(Scale() / -2, Scale() / 2);

    particles_.Update(dt, Spawn,
                      {.position = Position(),
                       .rotation = Mat_Rotate,
                       .box = IsBox() ? std::optional(Scale()) : std::nullopt,
                       .spins = ParticlesSpin(),
                       .emitting = Active || !IsScenePlaying()});
}

void TEmitterNode::Render()
{
    marker_.Draw(*this);
    // Subtracting from 180 swaps the limits, so a cone of 10 to 30 degrees is passed as 150 to
    // 170.
    if (Selected && !IsScenePlaying())
        g_RenderDevice.DrawDebugCone(Position(), 180 - Spawn.SpawnMaxConus, 180 - Spawn.SpawnMinConus,
                                     ScalingMatrix({kConeRadius, kConeRadius, kConeRadius}) * Mat_Rotate,
                                     kConeColor);
    DrawParticles();
}

void TEmitterNode::OnPlayStart()
{
    particles_.Clear();
    // One long step is enough, because the particle system splits it into bursts. An inactive
    // emitter starts empty.
    if (Active)
        Update(kPreRunSeconds);
}
