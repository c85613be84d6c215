// The audio library's entry points. The engine binds them by name at run time (engine/sound).
//
// Sounds are named by handles, which are never 0 and never reused. A channel is a stream, or the one playback
// of a sample. An entry point that is given a stale handle fails. All but BASS_Init and BASS_Free may be
// called from any thread, and from a callback too.
#pragma once

#include <cstdint>

#ifdef _WIN32
#define AUDIO_CALL __stdcall
#else
#define AUDIO_CALL
#endif

using AudioHandle = uint32_t;

inline constexpr uint32_t BASS_DEVICE_3D = 4;
inline constexpr uint32_t BASS_SAMPLE_LOOP = 4;
inline constexpr uint32_t BASS_SAMPLE_3D = 8;
inline constexpr uint32_t BASS_CONFIG_GVOL_SAMPLE = 4;
inline constexpr uint32_t BASS_CONFIG_GVOL_STREAM = 5;
inline constexpr uint32_t BASS_SYNC_END = 2;

enum class AudioError : int { None, NotStarted, AlreadyStarted, NoDevice, BadFile, BadHandle, BadArgument };

struct TAudioVector {
    float x, y, z;
};

/// Every entry point that sets these does so by ChangeAttributes.
struct TAudioAttributes {
    int frequency; ///< 100 to 100000 Hz
    int volume;    ///< 0 to 100
    int pan;       ///< -100 (left) to 100 (right)
};

/// Takes over those values of `change` that are in range and not -1.
constexpr void ChangeAttributes(TAudioAttributes& attributes, TAudioAttributes change)
{
    if (change.frequency >= 100 && change.frequency <= 100000)
        attributes.frequency = change.frequency;
    if (change.volume >= 0 && change.volume <= 100)
        attributes.volume = change.volume;
    if (change.pan >= -100 && change.pan <= 100 && change.pan != -1)
        attributes.pan = change.pan;
}

/// Called on the mixing thread. A channel that it starts sounds from the frame after the ended one's last.
using AudioSyncProc = void(AUDIO_CALL*)(AudioHandle channel, void* user);

extern "C" {

/// Opens the default output at `frequency`. That is the only device, and positional sound is always on.
bool AUDIO_CALL BASS_Init(int device, uint32_t frequency, uint32_t flags, void* window, const void* classId);
/// Resume and pause the whole output.
bool AUDIO_CALL BASS_Start();
bool AUDIO_CALL BASS_Stop();
/// Frees every sound and ends the mixing thread. Required before the library is unloaded.
bool AUDIO_CALL BASS_Free();
/// The outcome of the last call.
AudioError AUDIO_CALL BASS_ErrorGetCode();

/// The library's own output gain, 0 to 100. The system's volume is never touched.
int AUDIO_CALL BASS_GetVolume();
bool AUDIO_CALL BASS_SetVolume(int volume);
/// The volume, 0 to 100, of all samples or of all streams.
bool AUDIO_CALL BASS_SetConfig(uint32_t option, int value);

/// A negative factor is kept. The other two scale a Doppler shift, which this library does not apply.
bool AUDIO_CALL BASS_Set3DFactors(float distance, float rollOff, float doppler);
/// Makes the changes of positions, distances and factors since the last call heard, all at once.
void AUDIO_CALL BASS_Apply3D();

// `source` is a path or, with `fromMemory`, the image of a PCM WAV or Ogg Vorbis file. `offset` and `length`
// choose a part of it; for a path a length of 0 means the rest. The result is 0 when it cannot be decoded.

/// Decodes the whole sound now. A sample has one playback, whatever `playbacks` says.
AudioHandle AUDIO_CALL BASS_SampleLoad(bool fromMemory, const void* source, uint32_t offset, uint32_t length,
                                       uint32_t playbacks, uint32_t flags);
/// What a sample's channel starts with.
bool AUDIO_CALL BASS_SampleGetInfo(AudioHandle sample, TAudioAttributes* defaults);
bool AUDIO_CALL BASS_SampleSetInfo(AudioHandle sample, const TAudioAttributes* defaults);
/// The sample's channel, stopped and set to the defaults. With `onlyNew`, 0 while that channel is playing.
AudioHandle AUDIO_CALL BASS_SampleGetChannel(AudioHandle sample, bool onlyNew);
bool AUDIO_CALL BASS_SampleStop(AudioHandle sample);
bool AUDIO_CALL BASS_SampleFree(AudioHandle sample);

/// Decodes as it plays. An image in memory is not copied and must outlive the stream.
AudioHandle AUDIO_CALL BASS_StreamCreateFile(bool fromMemory, const void* source, uint32_t offset,
                                             uint32_t length, uint32_t flags);
bool AUDIO_CALL BASS_StreamFree(AudioHandle stream);

bool AUDIO_CALL BASS_ChannelPlay(AudioHandle channel, bool restart);
bool AUDIO_CALL BASS_ChannelStop(AudioHandle channel);
bool AUDIO_CALL BASS_ChannelIsActive(AudioHandle channel);
/// BASS_SAMPLE_LOOP or 0.
bool AUDIO_CALL BASS_ChannelSetFlags(AudioHandle channel, uint32_t flags);
bool AUDIO_CALL BASS_ChannelSetAttributes(AudioHandle channel, int frequency, int volume, int pan);
/// A sound fades from `minDistance` outwards and no further beyond `maxDistance`; one that is not positive is
/// kept. Sounds radiate evenly, so the mode and the three values of the cone have no effect.
bool AUDIO_CALL BASS_ChannelSet3DAttributes(AudioHandle channel, int mode, float minDistance,
                                            float maxDistance, int insideAngle, int outsideAngle,
                                            int outsideVolume);
/// Relative to the listener, with +x to the right; null keeps the position. Only the position is heard.
bool AUDIO_CALL BASS_ChannelSet3DPosition(AudioHandle channel, const TAudioVector* position,
                                          const TAudioVector* orientation, const TAudioVector* velocity);
/// `type` is BASS_SYNC_END: the channel, not looping, has played to its end. Replaces an earlier callback.
bool AUDIO_CALL BASS_ChannelSetSync(AudioHandle channel, uint32_t type, uint64_t parameter,
                                    AudioSyncProc callback, void* user);
}
