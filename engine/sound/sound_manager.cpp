/*
 * Plays samples and streams through the BASS library, addressing them by index into two tables.
 * Init loads the library from the program's own resources, the load functions append entries, and
 * the other calls look an entry up and pass its handle on. Without a library no entry has a
 * handle, so those calls quietly do nothing. Stream ends arrive through one static callback, which
 * passes them to the registered listeners under callbackMutex_. Shutdown empties the entries but
 * keeps them, so indices stay valid.
 */
#include "engine/sound/sound_manager.h"

#include "engine/base/log.h"
#include "engine/sound/audio_library.h"
#include "engine/system/media_pack.h"

#include <algorithm>
#include <utility>

TSoundManager g_SoundManager;

namespace {

constexpr char kLibraryResourceType[] = "BASS";
constexpr int kLibraryResourceId = 471;
constexpr int kDefaultDevice = 1, kOutputRate = 44100, kNormal3DMode = 0;

// The flags are cast and handed to the library unchanged, so the enum must use the library's own
// bits.
static_assert(uint32_t(SoundFlags::Loop) == BASS_SAMPLE_LOOP);
static_assert(uint32_t(SoundFlags::Positional) == BASS_SAMPLE_3D);

template <class Entry>
Entry* EntryAt(std::span<Entry> table, int index)
{
    return index >= 0 && size_t(index) < table.size() ? &table[size_t(index)] : nullptr;
}

std::optional<Bytes> ReadPackedSound(const std::string& path)
{
    auto image = ReadMediaFile(path, true);
    if (!image)
        g_TextLog.Write("Sound %s is not in the media pack", path.c_str());
    return image;
}

// Returns the handle unchanged, so it can wrap a load inside an expression. A handle of 0 means
// failure.
AudioHandle LoggedIfRefused(AudioHandle handle, const std::string& name)
{
    if (!handle)
        g_TextLog.Write("Sound %s is not a PCM WAV or Ogg Vorbis file that can be read", name.c_str());
    return handle;
}

/// The flag comes first: the mixing thread could otherwise finish a short sound before it learns to loop.
void Restart(const TAudioLibrary& library, AudioHandle channel, bool loop)
{
    library.ChannelSetFlags(channel, loop ? BASS_SAMPLE_LOOP : 0);
    library.ChannelPlay(channel, true);
}

} // namespace

// Defined here, where TAudioLibrary is a complete type, because library_ has to be able to delete
// it.
TSoundManager::TSoundManager() = default;

TSoundManager::~TSoundManager()
{
    Shutdown();
}

void TSoundManager::Init(HWND window)
{
    const ByteView image = ReadOwnResource(kLibraryResourceType, kLibraryResourceId);
    // A second call leaves the running library alone.
    if (library_ || image.empty())
        return;
    auto library = std::make_unique<TAudioLibrary>(image);
    if (!library->Ok())
        return;
    // On failure the local pointer unloads the library on return, and library_ stays null. The
    // error code is read before that happens.
    if (!library->Init(kDefaultDevice, kOutputRate, BASS_DEVICE_3D, window, nullptr)) {
        g_TextLog.Write("No sound: audio library error %d", int(library->ErrorGetCode()));
        return;
    }

    library_ = std::move(library);
    library_->Start();
    // Read before the first change: it is the base for SetMasterVolume and the value that Shutdown
    // restores.
    systemVolume_ = library_->GetVolume();
    SetMasterVolume(100);
    // Negative factors leave the library's setting as it is, so only the rolloff, the middle one,
    // is set.
    library_->Set3DFactors(-1, 1, -1);
    library_->Apply3D();
}

void TSoundManager::Shutdown()
{
    if (!library_)
        return;
    {
        // Waits for a callback in progress. One that comes later finds no listeners, so the
        // streams can be freed below without the mutex.
        const std::lock_guard lock(callbackMutex_);
        listeners_.clear();
    }
    for (TSampleEntry& sample : samples_) {
        // The handle is zeroed as it is taken, so later calls treat the entry as not loaded and
        // never reach the null library_.
        if (const AudioHandle handle = std::exchange(sample.handle, 0)) {
            library_->SampleStop(handle);
            library_->SampleFree(handle);
        }
    }
    for (TStreamEntry& stream : streams_) {
        if (const AudioHandle handle = std::exchange(stream.handle, 0))
            library_->StreamFree(handle);
        // The library plays a memory stream straight from this image, so it may go only after
        // StreamFree.
        stream.image = Bytes();
    }
    // Only now that all is silent, or the last moment would be heard at full volume.
    library_->SetVolume(systemVolume_);
    library_->Stop();
    library_->Free();
    library_.reset();
}

void TSoundManager::SetMasterVolume(int percent)
{
    // A share of the volume found at Init: if that was 80, 50 percent gives 80 * 50 / 100 = 40.
    if (library_)
        library_->SetVolume(systemVolume_ * std::clamp(percent, 0, 100) / 100);
}

void TSoundManager::SetStreamVolume(int volume)
{
    if (library_)
        library_->SetConfig(BASS_CONFIG_GVOL_STREAM, std::clamp(volume, 0, 100));
}

void TSoundManager::SetSampleVolume(int volume)
{
    if (library_)
        library_->SetConfig(BASS_CONFIG_GVOL_SAMPLE, std::clamp(volume, 0, 100));
}

int TSoundManager::LoadSample(const std::string& path, SoundFlags flags)
{
    if (!library_ || path.empty())
        return -1;
    // A sound missing from the pack gives -1 and no entry. A loose file that fails below still
    // gets an entry, with handle 0, and its index is returned.
    if (UsePack) {
        const auto image = ReadPackedSound(path);
        return image ? LoadSampleFromMemory(*image, flags) : -1;
    }
    const AudioHandle handle =
        // A loose file is opened by the audio library, which would take a network path as it stands.
        IsRefusedAsOutside(path)
            ? AudioHandle{}
            : LoggedIfRefused(library_->SampleLoad(false, path.c_str(), 0, 0, 1, uint32_t(flags)), path);
    samples_.push_back({handle, path});
    return SampleCount() - 1;
}

int TSoundManager::LoadSampleFromMemory(ByteView image, SoundFlags flags)
{
    if (!library_)
        return -1;
    // The library copies the data of a sample, so the caller may drop the image afterwards. The 1
    // after the size is the number of simultaneous playbacks, which is why an entry needs only one
    // channel.
    const auto size = uint32_t(image.size());
    samples_.push_back({library_->SampleLoad(true, image.data(), 0, size, 1, uint32_t(flags)), "Sample"});
    return SampleCount() - 1;
}

int TSoundManager::LoadStream(const std::string& path, SoundFlags flags)
{
    if (!library_ || path.empty())
        return -1;
    if (UsePack) {
        auto image = ReadPackedSound(path);
        return image ? LoadStreamFromMemory(std::move(*image), flags) : -1;
    }

    const auto open = [&] {
        if (IsRefusedAsOutside(path))
            return AudioHandle{};
        return LoggedIfRefused(library_->StreamCreateFile(false, path.c_str(), 0, 0, uint32_t(flags)), path);
    };
    // Loading the same loose file again returns the existing index. If that stream is still open,
    // the new flags are ignored.
    const auto known = std::ranges::find(streams_, path, &TStreamEntry::name);
    if (known == streams_.end())
        return AddStream({open(), path});
    if (!known->handle) { // the file may have been put right since
        const std::lock_guard lock(callbackMutex_);
        *known = {open(), path};
    }
    return int(known - streams_.begin());
}

int TSoundManager::LoadStreamFromMemory(Bytes image, SoundFlags flags)
{
    if (!library_)
        return -1;
    const auto size = uint32_t(image.size());
    // The library keeps this address while the stream lives. The image is therefore moved into the
    // entry, not copied, so that its data stays in place.
    const AudioHandle handle = library_->StreamCreateFile(true, image.data(), 0, size, uint32_t(flags));
    return AddStream({handle, "Stream", std::move(image)});
}

int TSoundManager::AddStream(TStreamEntry entry)
{
    // Appending can relocate the table. The mutex keeps that from happening while a listener's
    // callback runs on another thread.
    const std::lock_guard lock(callbackMutex_);
    streams_.push_back(std::move(entry));
    return StreamCount() - 1;
}

std::string TSoundManager::SampleName(int index) const
{
    const TSampleEntry* sample = EntryAt(std::span(samples_), index);
    return sample ? sample->name : "";
}

std::string TSoundManager::StreamName(int index) const
{
    const TStreamEntry* stream = EntryAt(std::span(streams_), index);
    return stream ? stream->name : "";
}

// The gate for the calls that use a sample: a non-null result means a valid index and a live
// handle, and therefore also that library_ is set.
TSoundManager::TSampleEntry* TSoundManager::LoadedSample(int index)
{
    TSampleEntry* sample = EntryAt(std::span(samples_), index);
    return sample && sample->handle ? sample : nullptr;
}

TSoundManager::TStreamEntry* TSoundManager::LoadedStream(int index)
{
    TStreamEntry* stream = EntryAt(std::span(streams_), index);
    return stream && stream->handle ? stream : nullptr;
}

void TSoundManager::PlaySample(int index, bool loop)
{
    TSampleEntry* sample = LoadedSample(index);
    // A sample that is still sounding is left to finish, and the new loop setting is not applied.
    // PlayStream, in contrast, starts over.
    if (!sample || library_->ChannelIsActive(sample->channel))
        return;
    sample->channel = library_->SampleGetChannel(sample->handle, false);
    Restart(*library_, sample->channel, loop);
}

void TSoundManager::StopSample(int index)
{
    if (const TSampleEntry* sample = LoadedSample(index))
        library_->ChannelStop(sample->channel);
}

// Changes what later channels of the sample start with, whereas SetSampleAttributes changes the
// current channel. The info is read first because SampleSetInfo writes the whole structure, and
// the other fields must keep their values.
void TSoundManager::SetSampleDefaults(int index, TSoundAttributes attributes)
{
    const TSampleEntry* sample = LoadedSample(index);
    TAudioAttributes defaults;
    if (!sample || !library_->SampleGetInfo(sample->handle, &defaults))
        return;
    ChangeAttributes(defaults, {attributes.frequency, attributes.volume, attributes.pan});
    library_->SampleSetInfo(sample->handle, &defaults);
}

void TSoundManager::SetSampleAttributes(int index, TSoundAttributes attributes)
{
    if (const TSampleEntry* sample = LoadedSample(index))
        library_->ChannelSetAttributes(sample->channel, attributes.frequency, attributes.volume,
                                       attributes.pan);
}

void TSoundManager::SetSample3DAttributes(int index, TSound3DAttributes attributes)
{
    const TSampleEntry* sample = LoadedSample(index);
    if (!sample)
        return;
    library_->ChannelSet3DAttributes(sample->channel, kNormal3DMode, attributes.minDistance,
                                     attributes.maxDistance, attributes.insideAngle, attributes.outsideAngle,
                                     attributes.outsideVolume);
    // The library holds 3D changes back until Apply3D.
    library_->Apply3D();
}

void TSoundManager::SetSample3DPosition(int index, Vec3 position, Vec3 velocity)
{
    const TSampleEntry* sample = LoadedSample(index);
    if (!sample)
        return;
    const TAudioVector where{position.x, position.y, position.z}, motion{velocity.x, velocity.y, velocity.z};
    // The null argument is the orientation, which stays as it was.
    library_->ChannelSet3DPosition(sample->channel, &where, nullptr, &motion);
    library_->Apply3D();
}

// The entry stays in the table so that the indices of other samples do not shift. Its number is
// not used again.
void TSoundManager::FreeSample(int& index)
{
    if (TSampleEntry* sample = LoadedSample(index))
        library_->SampleFree(std::exchange(sample->handle, 0));
    index = -1;
}

void TSoundManager::PlayStream(int index, bool loop)
{
    if (const TStreamEntry* stream = LoadedStream(index))
        Restart(*library_, stream->handle, loop);
}

void TSoundManager::StopStream(int index)
{
    if (const TStreamEntry* stream = LoadedStream(index))
        library_->ChannelStop(stream->handle);
}

void TSoundManager::SetStreamAttributes(int index, TSoundAttributes attributes)
{
    if (const TStreamEntry* stream = LoadedStream(index))
        library_->ChannelSetAttributes(stream->handle, attributes.frequency, attributes.volume,
                                       attributes.pan);
}

void TSoundManager::SetStreamSync(int index, StreamEndCallback callback, void* user)
{
    const TStreamEntry* stream = LoadedStream(index);
    if (!stream)
        return;
    const std::lock_guard lock(callbackMutex_);
    // One registration per user: a new one replaces the old, even if that was for another stream.
    std::erase_if(listeners_, [&](const TStreamListener& listener) { return listener.user == user; });
    listeners_.push_back({stream->handle, callback, user});
    // The library cannot take a callback back, so it only ever learns of ours.
    library_->ChannelSetSync(stream->handle, BASS_SYNC_END, 0, &OnStreamEnded, this);
}

// OnStreamEnded holds the same mutex while it calls listeners. When this returns on another
// thread, no callback with this user is running and none will start until it is registered again.
void TSoundManager::ClearStreamSync(const void* user)
{
    const std::lock_guard lock(callbackMutex_);
    std::erase_if(listeners_, [&](const TStreamListener& listener) { return listener.user == user; });
}

// Called by the library on its own thread. Listeners run with the mutex held, so a slow one delays
// calls that need it, such as AddStream.
void WINAPI TSoundManager::OnStreamEnded(uint32_t stream, void* manager)
{
    TSoundManager& self = *static_cast<TSoundManager*>(manager);
    const std::lock_guard lock(self.callbackMutex_);
    for (const TStreamListener& listener : self.listeners_) {
        if (listener.stream == stream)
            listener.callback(listener.user);
    }
}
