/*
 * Plays one sound effect per node, flat or placed in the scene. OnPlayStart loads the file into
 * sample_, Play starts it, and OnPlayStop stops and frees it. For a 3D sound the node works out
 * the fall-off itself: FollowCamera turns the distance to the camera into a volume and leaves the
 * library only the direction. Play calls it once, and Update calls it again while the scene plays.
 */
#include "scene/nodes/sound/sound.h"

#include "engine/base/xml_writer.h"
#include "engine/render/render_device.h"
#include "engine/sound/sound_manager.h"
#include "scene/camera.h"
#include "scene/nodes/sound/sound_file.h"
#include "scene/scene.h"

constinit const TNode_Desc TNode_Sound_Desc({
    .typeName = "Sound",
    .category = "Sound",
    .menuName = "SFX",
    .guiStem = "Sound",
    .drawnInPlay = false,
    .hasPosition = true,
    .make = MakeNode<TNode_Sound>,
    .soundFiles = {"SFX"},
});

namespace {

/// The library is told only the direction, at unit distance: well inside this, so it adds no fall-off.
constexpr TSound3DAttributes kNoFallOff{.minDistance = 100, .maxDistance = 100, .outsideVolume = 0};
constexpr D3DCOLOR kOuterCircleColor = 0x0FFFFF00, kInnerCircleColor = 0xFF00FF00;

// Falls in a straight line between the two distances: with 10 and 30, a distance of 20 gives (30 -
// 20) / (30 - 10) = 0.5. Equal or swapped distances never reach the division, because whatever
// lies beyond fullUpTo then lies beyond silentFrom too and gives 0.
float GainAt(float distance, float fullUpTo, float silentFrom)
{
    if (distance <= fullUpTo)
        return 1;
    return distance <= silentFrom ? (silentFrom - distance) / (silentFrom - fullUpTo) : 0;
}

void DrawCircles(Vec3 centre, float radius, D3DCOLOR color)
{
    for (const CirclePlane plane : {CirclePlane::YZ, CirclePlane::XZ, CirclePlane::XY})
        g_RenderDevice.DrawDebugCircle(centre, radius, plane, color, color, false);
}

} // namespace

void TNode_Sound::Init()
{
    Layer = RenderLayer::Markers;
    RegisterRender(*this, Layer);
    AddNodeToGroup(*this, kSoundGroup);
    marker_.Load("speaker.EMD");
}

void TNode_Sound::CopyFrom(const TNode& source)
{
    TNode::CopyFrom(source);
    const auto& sound = static_cast<const TNode_Sound&>(source);
    SFX = sound.SFX;
    SND3D = sound.SND3D;
    Looped = sound.Looped;
    Distance = sound.Distance;
    DistToFall = sound.DistToFall;
    Volume = sound.Volume;
}

void TNode_Sound::Release()
{
    // A node can be released in the middle of a play, so its sample is stopped and freed here too.
    OnPlayStop();
    RemoveNodeFromGroup(*this, kSoundGroup);
    UnregisterRender(*this);
}

void TNode_Sound::SaveXML(TXmlWriter& writer) const
{
    WriteXmlString(writer, kPropertyLevel, "SFX", SFX);
    WriteXmlBool(writer, kPropertyLevel, "SND3D", SND3D);
    WriteXmlBool(writer, kPropertyLevel, "Looped", Looped);
    WriteXmlFloat(writer, kPropertyLevel, "Distance", Distance);
    WriteXmlFloat(writer, kPropertyLevel, "DistToFall", DistToFall);
    WriteXmlFloat(writer, kPropertyLevel, "Volume", Volume);
}

void TNode_Sound::LoadXML(TXmlElement properties)
{
    ReadXmlString(properties, "SFX", SFX, kMaxSoundPath);
    ReadXmlBool(properties, "SND3D", SND3D);
    ReadXmlBool(properties, "Looped", Looped);
    ReadXmlFloat(properties, "Distance", Distance);
    ReadXmlFloat(properties, "DistToFall", DistToFall);
    ReadXmlFloat(properties, "Volume", Volume);
}

void TNode_Sound::OnPlayStart()
{
    g_SoundManager.FreeSample(sample_);
    sample_ = g_SoundManager.LoadSample(SFX, SND3D ? SoundFlags::Positional : SoundFlags::None);
    // A 3D sample starts at volume 0 because its gain depends on the camera; FollowCamera sets it.
    g_SoundManager.SetSampleDefaults(sample_, {.volume = SND3D ? 0 : VolumePercent(Volume)});
    // The scene activates a node before it starts it, when there was nothing to play yet.
    if (Active)
        Play();
}

void TNode_Sound::OnPlayStop()
{
    g_SoundManager.StopSample(sample_);
    g_SoundManager.FreeSample(sample_);
}

void TNode_Sound::SetActive(bool active)
{
    Active = active;
    if (active)
        Play();
    else
        g_SoundManager.StopSample(sample_);
}

void TNode_Sound::Play()
{
    // Looped is read only here, so a change to it is heard the next time the sound starts.
    g_SoundManager.PlaySample(sample_, Looped);
    // A 3D sound starts silent, and would lose its attack waiting for the next update.
    if (SND3D)
        FollowCamera();
}

void TNode_Sound::Update(float)
{
    marker_.Place(*this);
    if (IsScenePlaying() && SND3D)
        FollowCamera();
}

void TNode_Sound::FollowCamera() const
{
    // Not the device's view matrix: before the first frame it is nobody's, and a far sound would blare.
    const Vec3 seen = TransformPoint(Position(), CameraViewMatrix());
    const float gain = GainAt(Length(seen), DistToFall, Distance);
    // In view space the camera is the origin, so the normalized position is the direction to the
    // sound.
    g_SoundManager.SetSample3DPosition(sample_, Normalize(seen), {});
    g_SoundManager.SetSample3DAttributes(sample_, kNoFallOff);
    // A gain of 0.5 and a Volume of 0.5 give 25 percent.
    g_SoundManager.SetSampleAttributes(sample_, {.volume = VolumePercent(gain * Volume)});
}

void TNode_Sound::Render()
{
    if (Selected) {
        DrawCircles(Position(), Distance, kOuterCircleColor);
        DrawCircles(Position(), DistToFall, kInnerCircleColor);
    }
    marker_.Draw(*this);
}
