/*
 * Plays an optional start piece once and then a looping piece, as two streams. SetActive sets the
 * volumes and starts one of them; when the start piece ends, the sound manager calls
 * OnStartStreamEnded, which begins the loop. Update fades in a loop that has no start piece before
 * it. sounding_ marks that this node started its streams, and OnPlayStop relies on it.
 */
#include "scene/nodes/sound/music.h"

#include "engine/base/xml_writer.h"
#include "engine/sound/sound_manager.h"
#include "scene/nodes/sound/sound_file.h"
#include "scene/scene.h"

#include <utility>

constinit const TNode_Desc TNode_Music_Desc({
    .typeName = "Music",
    .category = "Sound",
    .menuName = "Music",
    .guiStem = "Music",
    .drawnInPlay = false,
    .make = MakeNode<TNode_Music>,
    .soundFiles = {"Start", "Loop"},
});

namespace {

constexpr float kFadeInSeconds = 2;

} // namespace

void TNode_Music::TPiece::Open(std::string_view newPath, bool loop)
{
    path = Cut(newPath, kMaxSoundPath);
    // The new stream is in place before the old one is stopped, so the end callback does not pick
    // up a handle already given up.
    const int old =
        stream.exchange(g_SoundManager.LoadStream(path, loop ? SoundFlags::Loop : SoundFlags::None));
    g_SoundManager.StopStream(old);
}

void TNode_Music::Init()
{
    AddNodeToGroup(*this, kSoundGroup);
}

void TNode_Music::CopyFrom(const TNode& source)
{
    TNode::CopyFrom(source);
    const auto& music = static_cast<const TNode_Music&>(source);
    Volume = music.Volume;
    // The copy opens the files itself by path instead of taking over the other node's handles.
    start_.Open(music.start_.path, false);
    loop_.Open(music.loop_.path, true);
}

void TNode_Music::Release()
{
    OnPlayStop();
    RemoveNodeFromGroup(*this, kSoundGroup);
}

void TNode_Music::SaveXML(TXmlWriter& writer) const
{
    WriteXmlString(writer, kPropertyLevel, "Start", start_.path);
    WriteXmlString(writer, kPropertyLevel, "Loop", loop_.path);
    WriteXmlFloat(writer, kPropertyLevel, "Volume", Volume);
}

void TNode_Music::LoadXML(TXmlElement properties)
{
    if (const char* path = properties.Child("Start").Value())
        start_.Open(path, false);
    if (const char* path = properties.Child("Loop").Value())
        loop_.Open(path, true);
    ReadXmlFloat(properties, "Volume", Volume);
}

void TNode_Music::SetActive(bool active)
{
    Active = active;
    if (!active)
        return;

    // The volumes are set here, before the first sample is mixed, because OnPlayStart comes after this.
    const bool hasStart = start_.stream >= 0;
    // After a start piece the loop enters at full volume. Alone it rises from silence over
    // kFadeInSeconds: after half a second fade_ is 0.25.
    fade_ = hasStart ? 1 : 0;
    ApplyVolume();
    sounding_ = true;
    if (hasStart) {
        // The callback is set before playing, so even a very short piece cannot end unnoticed.
        g_SoundManager.SetStreamSync(start_.stream, &OnStartStreamEnded, this);
        // The loop may still sound from an earlier activation and would otherwise play over the
        // start piece.
        g_SoundManager.StopStream(loop_.stream);
        g_SoundManager.PlayStream(start_.stream, false);
    } else {
        g_SoundManager.PlayStream(loop_.stream, true);
    }
}

// Gets the node as a bare pointer, so the sync must be cleared before the node goes; Release does
// so through OnPlayStop.
void TNode_Music::OnStartStreamEnded(void* music)
{
    g_SoundManager.PlayStream(static_cast<const TNode_Music*>(music)->loop_.stream, true);
}

void TNode_Music::Update(float dt)
{
    if (!sounding_ || !IsScenePlaying())
        return;
    fade_ = std::min(fade_ + dt / kFadeInSeconds, 1.0f);
    ApplyVolume();
}

void TNode_Music::ApplyVolume() const
{
    g_SoundManager.SetStreamAttributes(start_.stream, {.volume = VolumePercent(Volume)});
    // Only the loop follows fade_; the start piece keeps the full Volume.
    g_SoundManager.ChangeStreamAttributes(loop_.stream, {.volume = VolumePercent(Volume * fade_)});
}

void TNode_Music::OnPlayStop()
{
    // Streams of loose files are shared: one that this node did not start is not its to stop.
    if (!std::exchange(sounding_, false))
        return;
    // First, or a start piece that is just ending could begin the loop after it was stopped.
    g_SoundManager.ClearStreamSync(this);
    g_SoundManager.StopStream(start_.stream);
    g_SoundManager.StopStream(loop_.stream);
}
