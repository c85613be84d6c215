#pragma once

#include "engine/base/bytes.h"
#include "engine/base/vector.h"
#include "engine/base/win32.h"

#include <mutex>

class TAudioLibrary;

/// How a sample or stream is opened.
enum class SoundFlags : uint32_t { None = 0, Loop = 4, Positional = 8 };

/// A change of a sound's playback. A value of -1, or one outside its range, keeps what was set before.
struct TSoundAttributes {
    int frequency = -1; ///< 100 to 100000 Hz
    int volume = -1;    ///< 0 to 100
    int pan = -1;       ///< -100 (left) to 100 (right)
};

/// How the audio library itself attenuates a positional sample. A negative value keeps what was set before.
struct TSound3DAttributes {
    float minDistance = -1, maxDistance = -1;
    int insideAngle = -1, outsideAngle = -1, outsideVolume = -1;
};

/// Plays streams (music, decoded as it plays) and samples (effects, decoded once) through the audio library,
/// which the program carries as its resource "BASS" 471; see veil_embed_audio in audio/CMakeLists.txt.
///
/// Samples and streams are named by indices that are never reused; -1 names nothing. Without the library or
/// a sound device the manager stays disabled: loading gives -1 and all else does nothing. So does an
/// operation on an index that names nothing or a file that could not be decoded.
///
/// Main thread only, but for PlayStream, which an end-of-stream callback may call.
class TSoundManager {
public:
    /// Runs on the audio library's thread. A stream that it starts follows the ended one without a gap.
    using StreamEndCallback = void (*)(void* user);

    TSoundManager();
    ~TSoundManager();

    /// Does nothing when already enabled. A failure is silent and leaves no temporary file.
    void Init(HWND window);
    /// Stops and frees every sound, unloads the library and deletes its temporary file.
    void Shutdown();
    bool Enabled() const { return library_ != nullptr; }

    /// Each from 0 to 100. The master volume is a share of the output volume that Init found.
    void SetMasterVolume(int percent);
    void SetStreamVolume(int volume);
    void SetSampleVolume(int volume);

    /// Every call makes a new entry. -1 for an empty path or one that the media pack lacks.
    int LoadSample(const std::string& path, SoundFlags flags = SoundFlags::None);
    int LoadSampleFromMemory(ByteView image, SoundFlags flags = SoundFlags::None);
    /// As LoadSample, except that a loose file that is already open gives its existing index.
    int LoadStream(const std::string& path, SoundFlags flags = SoundFlags::None);
    int LoadStreamFromMemory(Bytes image, SoundFlags flags = SoundFlags::None);

    int SampleCount() const { return int(samples_.size()); }
    int StreamCount() const { return int(streams_.size()); }
    /// The path of a loose file, else "Sample" or "Stream"; empty for an index that names nothing.
    std::string SampleName(int index) const;
    std::string StreamName(int index) const;

    /// A sample that is still playing is not restarted.
    void PlaySample(int index, bool loop);
    void StopSample(int index);
    /// What each later PlaySample starts with.
    void SetSampleDefaults(int index, TSoundAttributes attributes);
    /// These three change the current playback only.
    void SetSampleAttributes(int index, TSoundAttributes attributes);
    void SetSample3DAttributes(int index, TSound3DAttributes attributes);
    /// Relative to the listener: +x is to the right, +z ahead.
    void SetSample3DPosition(int index, Vec3 position, Vec3 velocity);
    /// Sets `index` to -1. The entry keeps its name.
    void FreeSample(int& index);

    /// Always from the beginning.
    void PlayStream(int index, bool loop);
    void StopStream(int index);
    void SetStreamAttributes(int index, TSoundAttributes attributes);
    void ChangeStreamAttributes(int index, TSoundAttributes attributes)
    {
        SetStreamAttributes(index, attributes);
    }

    /// Calls `callback` whenever the stream plays to its end. A `user` has at most one callback: a second
    /// call replaces the first.
    void SetStreamSync(int index, StreamEndCallback callback, void* user);
    /// On return the callback of `user` is not running and will not run again.
    void ClearStreamSync(const void* user);

    /// Load from the media pack instead of loose files.
    bool UsePack = false;

private:
    struct TSampleEntry {
        uint32_t handle; ///< 0 when refused or freed
        std::string name;
        uint32_t channel = 0;
    };
    struct TStreamEntry {
        uint32_t handle; ///< 0 when refused or freed
        std::string name;
        Bytes image; ///< what the library plays from, unless it read a file itself
    };
    struct TStreamListener {
        uint32_t stream;
        StreamEndCallback callback;
        void* user;
    };

    TSampleEntry* LoadedSample(int index);
    TStreamEntry* LoadedStream(int index);
    int AddStream(TStreamEntry entry);
    static void WINAPI OnStreamEnded(uint32_t stream, void* manager);

    std::unique_ptr<TAudioLibrary> library_;
    int systemVolume_ = 100;
    std::vector<TSampleEntry> samples_;
    std::vector<TStreamEntry> streams_;
    std::vector<TStreamListener> listeners_;
    /// Held while callbacks run, and wherever the main thread changes what they read: the last two tables.
    std::mutex callbackMutex_;
};

extern TSoundManager g_SoundManager;
