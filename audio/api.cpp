/*
 * Puts the exported functions on top of one global session, which joins a mixer to the output
 * device that is built on it. Most calls pass a small lambda through WithVoice or WithSettings,
 * which check that there is a session, run the lambda under the mixer's lock and leave the outcome
 * in g_Error. Sounds come in through Load, which turns a file or a memory image into a decoder and
 * hands it to the mixer. BASS_Init must have succeeded before the other calls can do anything, and
 * BASS_Free ends the session.
 */
#include "audio/api.h"

#include "audio/wave_output.h"

#include <algorithm>

namespace {

// 512 MiB. GetFileSize reports failure as 0xFFFFFFFF, which is above this too, so it also ends in
// an empty buffer.
constexpr DWORD kMaxFileSize = 1 << 29;

struct TSession {
    explicit TSession(int rate) : mixer(rate), output(mixer, rate) {}

    // The mixer must be declared before the output: members are destroyed in reverse, so the
    // output is gone before the mixer it refers to.
    TMixer mixer;
    TWaveOutput output;
};

/// Not a smart pointer: should the process end without BASS_Free, the mixing thread has been killed by the
/// time that static objects are destroyed, and the device may not be closed under the loader's lock.
TSession* g_Session = nullptr;
// Shared by all threads, hence atomic; a call on another thread can replace the code before it is
// read.
std::atomic<AudioError> g_Error = AudioError::None;

// Passes its condition through, so that checks can be chained with &&. The first one to fail stops
// the chain and its code stays; a success clears the code of an earlier call.
bool Report(bool succeeded, AudioError otherwise)
{
    g_Error = succeeded ? AudioError::None : otherwise;
    return succeeded;
}

bool Started()
{
    return Report(g_Session != nullptr, AudioError::NotStarted);
}

template <class Use>
bool WithSettings(Use use)
{
    // The session pointer itself is read without a lock, which is why no other call may overlap
    // with BASS_Init or BASS_Free.
    if (!Started())
        return false;
    g_Session->mixer.WithSettings(use);
    return true;
}

// `use` runs while the mixer's mutex is held. That mutex is not recursive, so `use` must not call
// another entry point that takes it, and it should be short because mixing waits for it.
template <class Use>
bool WithVoice(AudioHandle handle, Use use)
{
    return Started() && Report(g_Session->mixer.WithVoice(handle, use), AudioError::BadHandle);
}

bool Free(AudioHandle handle)
{
    return Started() && Report(g_Session->mixer.Remove(handle), AudioError::BadHandle);
}

/// Empty when the file cannot be read.
std::vector<uint8_t> ReadWholeFile(const char* path)
{
    const HANDLE file = CreateFileA(path, GENERIC_READ, FILE_SHARE_READ, nullptr, OPEN_EXISTING, 0, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return {};
    const DWORD size = GetFileSize(file, nullptr);
    std::vector<uint8_t> bytes(size <= kMaxFileSize ? size : 0);
    DWORD read = 0;
    ReadFile(file, bytes.data(), DWORD(bytes.size()), &read, nullptr);
    CloseHandle(file);
    // `read` stays 0 when nothing could be read, and a short read drops the unused tail.
    bytes.resize(read);
    return bytes;
}

AudioHandle Load(VoiceKind kind, bool fromMemory, const void* source, uint32_t offset, uint32_t length,
                 uint32_t flags)
{
    if (!Started() || !Report(source != nullptr, AudioError::BadArgument))
        return 0;

    std::vector<uint8_t> file;
    TSoundImage image;
    if (fromMemory) {
        // The caller vouches for the range here: nothing can check `offset` and `length` against
        // the size of the memory.
        image = {static_cast<const uint8_t*>(source) + offset, length};
    } else {
        file = ReadWholeFile(static_cast<const char*>(source));
        // The offset is clamped because a subspan from beyond the end is undefined. With a file of
        // 1000 bytes and offset 200, a length of 300 selects bytes 200 to 499, while 0 or 900
        // selects the remaining 800.
        image = TSoundImage(file).subspan(std::min<size_t>(offset, file.size()));
        if (length > 0 && length < image.size())
            image = image.first(length);
    }

    TMixer& mixer = g_Session->mixer;
    // A sample is decoded completely here, so the file's bytes can go when this function returns.
    // A stream's decoder keeps pointing into them, so they move into the mixer along with it;
    // moving a vector keeps its buffer where it is, and the pointers stay valid.
    const AudioHandle handle = kind == VoiceKind::Sample
                                   ? mixer.Add(kind, DecodeWhole(image), flags)
                                   : mixer.Add(kind, OpenDecoder(image), flags, std::move(file));
    Report(handle != 0, AudioError::BadFile);
    return handle;
}

bool IsVolume(int value)
{
    return Report(value >= 0 && value <= 100, AudioError::BadArgument);
}

} // namespace

bool AUDIO_CALL BASS_Init(int, uint32_t frequency, uint32_t, void*, const void*)
{
    if (!Report(!g_Session, AudioError::AlreadyStarted) ||
        !Report(frequency >= kMinRate && frequency <= kMaxRate, AudioError::BadArgument))
        return false;
    // Until the output is known to work the session belongs to this pointer, so a failed start
    // destroys it on return and a later BASS_Init can try again.
    auto session = std::make_unique<TSession>(int(frequency));
    if (session->output.Ok())
        g_Session = session.release();
    return Report(g_Session != nullptr, AudioError::NoDevice);
}

bool AUDIO_CALL BASS_Start()
{
    return WithSettings([](TMixerSettings& settings) { settings.paused = false; });
}

bool AUDIO_CALL BASS_Stop()
{
    return WithSettings([](TMixerSettings& settings) { settings.paused = true; });
}

bool AUDIO_CALL BASS_Free()
{
    if (!Started())
        return false;
    // In this order: until its thread has ended, a callback may still use the session.
    std::unique_ptr<TSession>(g_Session).reset();
    g_Session = nullptr;
    return true;
}

AudioError AUDIO_CALL BASS_ErrorGetCode()
{
    return g_Error;
}

int AUDIO_CALL BASS_GetVolume()
{
    // Also the result without a session; BASS_ErrorGetCode tells that apart from a volume of 0.
    int volume = 0;
    WithSettings([&](const TMixerSettings& settings) { volume = settings.volume; });
    return volume;
}

bool AUDIO_CALL BASS_SetVolume(int volume)
{
    return IsVolume(volume) && WithSettings([&](TMixerSettings& settings) { settings.volume = volume; });
}

bool AUDIO_CALL BASS_SetConfig(uint32_t option, int value)
{
    // The option is checked before the value, and both before the session, so that is the order in
    // which errors win.
    const bool samples = option == BASS_CONFIG_GVOL_SAMPLE;
    return Report(samples || option == BASS_CONFIG_GVOL_STREAM, AudioError::BadArgument) && IsVolume(value) &&
           WithSettings([&](TMixerSettings& settings) {
               (samples ? settings.sampleVolume : settings.streamVolume) = value;
           });
}

bool AUDIO_CALL BASS_Set3DFactors(float, float rollOff, float)
{
    // The new roll-off is stored at once but waits for BASS_Apply3D to be heard.
    return WithSettings([&](TMixerSettings& settings) {
        if (rollOff >= 0)
            settings.rollOff = rollOff;
    });
}

void AUDIO_CALL BASS_Apply3D()
{
    if (Started())
        g_Session->mixer.Apply3D();
}

AudioHandle AUDIO_CALL BASS_SampleLoad(bool fromMemory, const void* source, uint32_t offset, uint32_t length,
                                       uint32_t, uint32_t flags)
{
    return Load(VoiceKind::Sample, fromMemory, source, offset, length, flags);
}

bool AUDIO_CALL BASS_SampleGetInfo(AudioHandle sample, TAudioAttributes* defaults)
{
    return Report(defaults != nullptr, AudioError::BadArgument) &&
           WithVoice(sample, [&](const TVoice& voice) { *defaults = voice.Defaults; });
}

bool AUDIO_CALL BASS_SampleSetInfo(AudioHandle sample, const TAudioAttributes* defaults)
{
    // Changes the defaults and leaves the channel's current attributes alone;
    // BASS_SampleGetChannel copies them over. Values are judged one by one: {0, 50, -1} sets the
    // volume and keeps frequency and pan.
    return Report(defaults != nullptr, AudioError::BadArgument) &&
           WithVoice(sample, [&](TVoice& voice) { ChangeAttributes(voice.Defaults, *defaults); });
}

AudioHandle AUDIO_CALL BASS_SampleGetChannel(AudioHandle sample, bool onlyNew)
{
    // Having only one playback, a sample serves as its own channel.
    AudioHandle channel = 0;
    // A refusal because of `onlyNew` returns 0 with no error set, since the handle was found; a
    // stale handle gives 0 with BadHandle. The reset leaves the loop flag, the placement and the
    // end callback as they were.
    WithVoice(sample, [&](TVoice& voice) {
        if (onlyNew && voice.Playing())
            return;
        voice.Reset();
        channel = sample;
    });
    return channel;
}

bool AUDIO_CALL BASS_SampleStop(AudioHandle sample)
{
    // Playback halts where it is: BASS_ChannelPlay without `restart` goes on from there.
    return BASS_ChannelStop(sample);
}

bool AUDIO_CALL BASS_SampleFree(AudioHandle sample)
{
    return Free(sample);
}

AudioHandle AUDIO_CALL BASS_StreamCreateFile(bool fromMemory, const void* source, uint32_t offset,
                                             uint32_t length, uint32_t flags)
{
    return Load(VoiceKind::Stream, fromMemory, source, offset, length, flags);
}

bool AUDIO_CALL BASS_StreamFree(AudioHandle stream)
{
    return Free(stream);
}

bool AUDIO_CALL BASS_ChannelPlay(AudioHandle channel, bool restart)
{
    return WithVoice(channel, [&](TVoice& voice) { voice.Play(restart); });
}

bool AUDIO_CALL BASS_ChannelStop(AudioHandle channel)
{
    return WithVoice(channel, [](TVoice& voice) { voice.Stop(); });
}

bool AUDIO_CALL BASS_ChannelIsActive(AudioHandle channel)
{
    // Stays true while the whole output is paused, because pausing does not touch the voices.
    bool playing = false;
    WithVoice(channel, [&](const TVoice& voice) { playing = voice.Playing(); });
    return playing;
}

bool AUDIO_CALL BASS_ChannelSetFlags(AudioHandle channel, uint32_t flags)
{
    // Without the loop bit looping is switched off. Whether a sound is positional was settled when
    // it was loaded.
    return WithVoice(channel, [&](TVoice& voice) { voice.Loop = flags & BASS_SAMPLE_LOOP; });
}

bool AUDIO_CALL BASS_ChannelSetAttributes(AudioHandle channel, int frequency, int volume, int pan)
{
    return WithVoice(channel, [&](TVoice& voice) {
        ChangeAttributes(voice.Attributes, {frequency, volume, pan});
    });
}

bool AUDIO_CALL BASS_ChannelSet3DAttributes(AudioHandle channel, int, float minDistance, float maxDistance,
                                            int, int, int)
{
    // These values, like the position below, are pending until BASS_Apply3D copies them to what is
    // heard.
    return WithVoice(channel, [&](TVoice& voice) {
        if (minDistance > 0)
            voice.Placement.minDistance = minDistance;
        if (maxDistance > 0)
            voice.Placement.maxDistance = maxDistance;
    });
}

bool AUDIO_CALL BASS_ChannelSet3DPosition(AudioHandle channel, const TAudioVector* position,
                                          const TAudioVector*, const TAudioVector*)
{
    return WithVoice(channel, [&](TVoice& voice) {
        if (position)
            voice.Placement.position = *position;
    });
}

bool AUDIO_CALL BASS_ChannelSetSync(AudioHandle channel, uint32_t type, uint64_t, AudioSyncProc callback,
                                    void* user)
{
    // A null callback removes the earlier one. An ending that the mixer has already queued carries
    // its own copy and still calls the old one.
    return Report(type == BASS_SYNC_END, AudioError::BadArgument) && WithVoice(channel, [&](TVoice& voice) {
               voice.OnEnd = callback;
               voice.OnEndUser = user;
           });
}
