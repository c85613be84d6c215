// TTextureManager: the table, and textures from files.
#include "engine/render/texture_manager.h"

#include "engine/base/log.h"
#include "engine/formats/frame_list.h"
#include "engine/render/render_device.h"
#include "engine/render/texture_io.h"
#include "engine/system/media_pack.h"

#include <algorithm>

TTextureManager g_TextureManager;

namespace {

constexpr int kFallbackImageSize = 256;

// The first supported format wins, and those with interpolated alpha are tried before the others.
// With D3DFMT_UNKNOWN as the result, files keep their own format.
D3DFORMAT ChooseDxtFormat(D3DFORMAT adapterFormat)
{
    for (const D3DFORMAT format : {D3DFMT_DXT4, D3DFMT_DXT5, D3DFMT_DXT1, D3DFMT_DXT2, D3DFMT_DXT3})
        if (g_RenderDevice.IsTextureFormatSupported(adapterFormat, format))
            return format;
    return D3DFMT_UNKNOWN;
}

/// The index of the texture that a list shows now; -1 when no frame has a duration.
int CurrentFrame(const TTextureEntry& list)
{
    // `end` is the time at which the frame ends. With durations 0.5, 0.25 and 0.5 and the clock at
    // 0.6, the ends are 0.5 and 0.75, so the second frame shows. A frame of duration 0 is passed
    // over.
    float end = 0;
    for (const TIFLFrame& frame : list.frames)
        if ((end += frame.duration) > list.time)
            return frame.texture.index;
    return -1;
}

} // namespace

void TTextureManager::Init(D3DFORMAT adapterFormat)
{
    maxWidth_ = g_RenderDevice.GetMaxTextureWidth();
    fallbackFormat_ = g_RenderDevice.IsTextureFormatSupported(adapterFormat, D3DFMT_A1R5G5B5)
                          ? D3DFMT_A1R5G5B5
                          : D3DFMT_R5G6B5;
    dxtFormat_ = ChooseDxtFormat(adapterFormat);
    savedTargets_.clear();
    // PushRenderTarget refuses to go beyond this size, so the stack doesn't reallocate.
    savedTargets_.reserve(kMaxSavedTargets);
    // The manager is a global; without this its Direct3D objects would live on until static
    // destruction.
    g_RenderDevice.CallAtShutdown([] { g_TextureManager.ReleaseAll(); });
}

void TTextureManager::ReportLoadError(HRESULT code, const std::string& name)
{
    if (code == D3DERR_OUTOFVIDEOMEMORY)
        g_TextLog.Write("Not enought video memory to load %s", name.c_str());
    else if (code != S_OK)
        g_TextLog.Write("Texture %s not loaded", name.c_str());
}

D3DFORMAT TTextureManager::FormatFor(std::string_view name) const
{
    // The last letter tells TGA and DDS from JPG, BMP and PNG.
    const bool keepsItsFormat = !name.empty() && ContainsText("AaSs", name.substr(name.size() - 1));
    return keepsItsFormat ? D3DFMT_UNKNOWN : dxtFormat_;
}

// The match is exact, case included. It also finds entries that were released or failed to load,
// so callers must still check for a loaded one.
int TTextureManager::FindFile(std::string_view name, std::string_view folder) const
{
    const auto found = std::ranges::find_if(
        entries_, [&](const TTextureEntry& entry) { return entry.name == name && entry.folder == folder; });
    return found == entries_.end() ? -1 : int(found - entries_.begin());
}

// Growing may move the entries: across a call keep indices, not references or pointers.
int TTextureManager::Append()
{
    entries_.emplace_back();
    return int(entries_.size()) - 1;
}

int TTextureManager::ReleasedFileOrAppend()
{
    // Of a file loaded for one user alone, nothing is left after its release. Its entry is given out again,
    // or loading and releasing would grow the table.
    const auto released = std::ranges::find_if(entries_, [](const TTextureEntry& entry) {
        // A width of 0 leaves out released targets, which CreateRenderTarget looks for itself.
        // Shared files keep their name after a release and so keep their entry.
        return entry.name.empty() && !entry.loaded && !entry.created && entry.width == 0;
    });
    return released != entries_.end() ? int(released - entries_.begin()) : Append();
}

// An index of -1 turns into a huge size_t and fails the range check, so callers needn't test for
// it.
const TTextureEntry* TTextureManager::LoadedEntry(int index) const
{
    return size_t(index) < entries_.size() && entries_[size_t(index)].loaded ? &entries_[size_t(index)]
                                                                             : nullptr;
}

TResourceRef TTextureManager::Load(std::string_view name, std::string_view folder, bool share)
{
    return LoadFromFile(name, folder, share, FormatFor(name));
}

TResourceRef TTextureManager::LoadFromFile(std::string_view name, std::string_view folder, bool share,
                                           D3DFORMAT format)
{
    TResourceRef texture{std::string(name), std::string(folder)};
    if (name.empty() || name == "none")
        return texture;
    share |= UsePack;
    // Looking here first saves reading the file when it is already loaded. LoadEntry looks again,
    // both for images from memory and to refill a released entry.
    if (const int known = share ? FindFile(name, folder) : -1; LoadedEntry(known)) {
        // The entry may have been loaded for one user alone; from now on a release must keep its
        // name.
        entries_[size_t(known)].shared = true;
        texture.index = known;
        return texture;
    }
    const std::optional<Bytes> file = ReadMediaFile(texture.folder + texture.name, UsePack);
    // A member missing from the pack takes no entry and logs nothing. A missing loose file goes on
    // to LoadEntry, which logs it and keeps a named entry that is not loaded.
    if (!file && UsePack)
        return texture;
    return LoadEntry(std::move(texture), file, share, format);
}

TResourceRef TTextureManager::LoadFromMemory(ByteView image, std::string_view name, std::string_view folder,
                                             bool share, D3DFORMAT format)
{
    return LoadEntry({std::string(name), std::string(folder)}, image, share, format);
}

TResourceRef TTextureManager::LoadEntry(TResourceRef texture, std::optional<ByteView> file, bool share,
                                        D3DFORMAT format)
{
    // This may be an entry that was released or failed before. It is filled again in place, so
    // older handles to it work once more.
    texture.index = share ? FindFile(texture.name, texture.folder) : -1;
    if (IsLoaded(texture)) {
        entries_[size_t(texture.index)].shared = true;
        return texture;
    }
    if (texture.index < 0)
        texture.index = share ? Append() : ReleasedFileOrAppend();
    // Named at once, so that the frames of a list are not given the same entry.
    entries_[size_t(texture.index)].name = texture.name;

    // Built aside: loading the frames of a list makes the table grow.
    TTextureEntry entry{.name = texture.name, .folder = texture.folder, .shared = share};
    HRESULT result = file ? S_OK : E_FAIL;
    if (IsFrameListName(entry.name)) {
        // Frames are loaded as shared, so lists that name the same file use one entry for it. From
        // the pack each frame gets the format for its own name, otherwise all get the list's.
        entry.kind = TextureKind::FrameList;
        for (const auto& [name, seconds] : ParseFrameList(file ? AsText(*file) : ""))
            entry.frames.push_back(
                {seconds, LoadFromFile(name, entry.folder, true, UsePack ? FormatFor(name) : format)});
    } else if (file) {
        // A failed load is tried once more in a 16-bit format, at a size of at most 256. The kind
        // stays Plain even for cubes and volumes; code that must tell them apart asks the texture
        // for its type.
        result = LoadTextureFromMemory(*file, 0, format, entry.texture);
        if (FAILED(result))
            result = LoadTextureFromMemory(*file, std::min(maxWidth_, kFallbackImageSize), fallbackFormat_,
                                           entry.texture);
    }
    entry.loaded = SUCCEEDED(result);
    if (!entry.loaded)
        ReportLoadError(result, entry.name);
    // The whole entry is replaced, on failure too, so the clock of a reloaded list starts at 0
    // again.
    entries_[size_t(texture.index)] = std::move(entry);
    return texture;
}

bool TTextureManager::IsLoaded(const TResourceRef& texture) const
{
    return LoadedEntry(texture.index) != nullptr;
}

void TTextureManager::SetTexture(int stage, const TResourceRef& texture) const
{
    // An index past the table leaves the stage as it was, while a negative one goes on and unbinds
    // it.
    if (stage < 0 || stage >= kStageCount || texture.index >= std::ssize(entries_))
        return;
    const TTextureEntry* entry = LoadedEntry(texture.index);
    // A list has no texture of its own. With no current frame, or one that isn't loaded, this
    // gives null and the stage is unbound.
    if (entry && entry->kind == TextureKind::FrameList)
        entry = LoadedEntry(CurrentFrame(*entry));
    g_RenderDevice.SetTexture(DWORD(stage), entry ? entry->texture.Get() : nullptr);
}

void TTextureManager::Animate(float seconds)
{
    for (TTextureEntry& entry : entries_) {
        float total = 0;
        for (const TIFLFrame& frame : entry.frames)
            total += frame.duration;
        // Entries without frames have a total of 0, and fmod by 0 would give NaN. With a total of
        // 1.25, a clock at 1.0 advanced by 0.5 wraps to 0.25. The clock belongs to the entry, so
        // all users of a list see the same frame.
        if (total > 0)
            entry.time = std::fmod(entry.time + seconds, total);
    }
}

void TTextureManager::ReleaseByIndex(int index)
{
    if (size_t(index) >= entries_.size())
        return;
    TTextureEntry& entry = entries_[size_t(index)];
    entry.texture.Reset();
    entry.depthSurface.Reset();
    entry.loaded = entry.created = false;
    // Width and height stay, which marks the entry of a released target for reuse. A list lets go
    // of its frame handles here, but the textures of the frames have entries of their own and stay
    // loaded.
    if (!entry.shared) {
        entry.name.clear();
        entry.folder.clear();
        entry.frames.clear();
    }
}

void TTextureManager::ReleaseAll()
{
    // Saved surfaces are dropped without being bound again. The entries themselves stay in the
    // table, so old handles still point at something.
    savedTargets_.clear();
    resolveSurface_.Reset();
    for (int index = 0; index < std::ssize(entries_); ++index)
        ReleaseByIndex(index);
}

ComPtr<IDirect3DSurface9> TTextureManager::GetSurface(const TResourceRef& texture, int levelOrFace) const
{
    const TTextureEntry* entry = LoadedEntry(texture.index);
    if (!entry)
        return {};
    // A depth surface has no levels or faces, so the number is ignored for it. A frame list has
    // neither object and gives null.
    return entry->texture ? GetTextureSurface(*entry->texture.Get(), levelOrFace) : entry->depthSurface;
}

bool TTextureManager::SaveToFile(const std::string& fileName, const TResourceRef& texture) const
{
    const TTextureEntry* entry = LoadedEntry(texture.index);
    return entry && entry->texture && SaveTexture(fileName, *entry->texture.Get());
}
