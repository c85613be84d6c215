// TTextureManager: created textures, render targets and the loss of the device.
#include "engine/render/texture_manager.h"

#include "engine/render/render_device.h"

#include <algorithm>
#include <d3dx9tex.h>

namespace {

constexpr int kFallbackTargetSize = 128;

// Everything here goes into the default pool, which doesn't survive a device reset; hence
// OnLostDevice and OnResetDevice. Sizes of 0 or less are refused before the casts to UINT would
// make them huge. A kind without a branch, such as FrameList, fails.
HRESULT CreateAtSize(TTextureEntry& entry, int width, int height)
{
    IDirect3DDevice9* device = g_RenderDevice.Device();
    if (!device || width <= 0 || height <= 0)
        return E_FAIL;
    HRESULT result = E_FAIL;
    if (entry.kind == TextureKind::Plain || entry.kind == TextureKind::RenderTarget) {
        // A texture in the default pool can be locked only if it is dynamic, and Plain ones are
        // meant for locking.
        const DWORD usage = entry.kind == TextureKind::Plain ? D3DUSAGE_DYNAMIC : D3DUSAGE_RENDERTARGET;
        ComPtr<IDirect3DTexture9> flat;
        // D3DX may adjust the size and format to what the device supports. The entry keeps what
        // was asked for, and TTextureLock reports the real values.
        result = D3DXCreateTexture(device, UINT(width), UINT(height), 1, usage, entry.format, D3DPOOL_DEFAULT,
                                   flat.Put());
        entry.texture = std::move(flat);
    } else if (entry.kind == TextureKind::Cube || entry.kind == TextureKind::CubeRenderTarget) {
        // A cube has a single edge length, so the height is not used below.
        const DWORD usage = entry.kind == TextureKind::Cube ? 0 : D3DUSAGE_RENDERTARGET;
        ComPtr<IDirect3DCubeTexture9> cube;
        result =
            D3DXCreateCubeTexture(device, UINT(width), 1, usage, entry.format, D3DPOOL_DEFAULT, cube.Put());
        entry.texture = std::move(cube);
    } else if (entry.kind == TextureKind::DepthSurface) {
        result = device->CreateDepthStencilSurface(UINT(width), UINT(height), D3DFMT_D16, D3DMULTISAMPLE_NONE,
                                                   0, FALSE, entry.depthSurface.Put(), nullptr);
    }
    return result;
}

// Copies the whole source over the whole top level of the destination, and does nothing when
// either is null.
void Stretch(IDirect3DSurface9* source, IDirect3DTexture9* destination)
{
    ComPtr<IDirect3DSurface9> target;
    if (source && destination && SUCCEEDED(destination->GetSurfaceLevel(0, target.Put())))
        g_RenderDevice.Device()->StretchRect(source, nullptr, target.Get(), nullptr, D3DTEXF_LINEAR);
}

} // namespace

// The lock holds a plain pointer without a reference, so the texture must not be released while
// the lock lives.
TTextureLock::TTextureLock(IDirect3DTexture9* texture, int level) : level_(level)
{
    if (!texture || FAILED(texture->GetLevelDesc(UINT(level), &description_)))
        return;
    // Direct3D accepts a discarding lock only on dynamic textures; others, such as those loaded
    // from files, are locked without it.
    const DWORD flags = description_.Usage & D3DUSAGE_DYNAMIC ? D3DLOCK_DISCARD : 0;
    // Set only after the lock succeeded, so the destructor unlocks exactly what was locked.
    if (SUCCEEDED(texture->LockRect(UINT(level), &rect_, nullptr, flags)))
        texture_ = texture;
}

TTextureLock::~TTextureLock()
{
    if (texture_)
        texture_->UnlockRect(UINT(level_));
}

// Released targets match as well, since they keep their size; the caller then creates them anew.
// The format takes no part in the match.
int TTextureManager::FindTarget(int width, int height, TextureKind kind) const
{
    const auto found = std::ranges::find_if(entries_, [&](const TTextureEntry& entry) {
        // A depth surface may be larger than the colour target it serves, so a 1024x768 one does
        // for 512x512. The first that fits is taken, not the smallest.
        const bool fits = kind == TextureKind::DepthSurface ? entry.width >= width && entry.height >= height
                                                            : entry.width == width && entry.height == height;
        return entry.kind == kind && entry.name.empty() && fits;
    });
    return found == entries_.end() ? -1 : int(found - entries_.begin());
}

void TTextureManager::CreateObject(TTextureEntry& entry) const
{
    const int fallbackSize = std::min(maxWidth_, kFallbackTargetSize);
    // If the size asked for fails, a square of at most 128 is tried. Width and height keep the
    // request, so after a device reset the full size gets another chance.
    HRESULT result = CreateAtSize(entry, entry.width, entry.height);
    if (FAILED(result))
        result = CreateAtSize(entry, fallbackSize, fallbackSize);
    entry.loaded = SUCCEEDED(result);
    if (!entry.loaded)
        ReportLoadError(result, entry.name);
}

TResourceRef TTextureManager::CreateRenderTarget(int width, int height, TextureKind kind, D3DFORMAT format,
                                                 bool reuse)
{
    int index = reuse ? FindTarget(width, height, kind) : -1;
    if (index < 0) {
        // The width tells released targets from released files, whose width is 0.
        const auto released = std::ranges::find_if(entries_, [](const TTextureEntry& entry) {
            return entry.name.empty() && !entry.created && entry.width > 0;
        });
        index = released != entries_.end() ? int(released - entries_.begin()) : Append();
    }
    // Only a target found for reuse can be loaded already, and it is handed out as it is, old
    // contents included. Otherwise the entry is rebuilt from scratch, so nothing of its former use
    // remains.
    if (TTextureEntry& entry = entries_[size_t(index)]; !entry.loaded) {
        entry = {.created = true, .width = width, .height = height, .kind = kind, .format = format};
        CreateObject(entry);
    }
    return {"", "", index};
}

// Asks the object for its type, not the entry for its kind, so 2D images from files pass as well
// as created textures. The pointer is borrowed from the entry and adds no reference.
IDirect3DTexture9* TTextureManager::FlatTexture(const TResourceRef& texture) const
{
    const TTextureEntry* entry = LoadedEntry(texture.index);
    const bool flat = entry && entry->texture && entry->texture->GetType() == D3DRTYPE_TEXTURE;
    return flat ? static_cast<IDirect3DTexture9*>(entry->texture.Get()) : nullptr;
}

TTextureLock TTextureManager::Lock(const TResourceRef& texture, int level) const
{
    // The braces build the lock directly in the caller's object, as it can't be copied.
    return {FlatTexture(texture), level};
}

bool TTextureManager::SetRenderTarget(const TResourceRef& color, const TResourceRef& depth,
                                      int levelOrFace) const
{
    // Both surfaces are fetched before the device is touched, so an unloaded handle changes
    // nothing. `levelOrFace` applies to the colour target only.
    const ComPtr<IDirect3DSurface9> colorSurface = GetSurface(color, levelOrFace),
                                    depthSurface = GetSurface(depth);
    IDirect3DDevice9* device = g_RenderDevice.Device();
    return colorSurface && depthSurface && SUCCEEDED(device->SetRenderTarget(0, colorSurface.Get())) &&
           SUCCEEDED(device->SetDepthStencilSurface(depthSurface.Get()));
}

bool TTextureManager::PushRenderTarget()
{
    IDirect3DDevice9* device = g_RenderDevice.Device();
    if (!device || savedTargets_.size() == kMaxSavedTargets)
        return false;
    // The two calls below add references, which keep the surfaces alive until they are popped.
    // With no depth surface bound, `depth` stays null and popping unbinds depth again. A push that
    // returned false must not be popped.
    TSavedTarget& saved = savedTargets_.emplace_back();
    device->GetRenderTarget(0, saved.color.Put());
    device->GetDepthStencilSurface(saved.depth.Put());
    return true;
}

void TTextureManager::PopRenderTarget()
{
    if (savedTargets_.empty())
        return;
    IDirect3DDevice9* device = g_RenderDevice.Device();
    // Setting a target resets the viewport to the whole of it, so a caller with a viewport of its
    // own must set it again afterwards.
    device->SetRenderTarget(0, savedTargets_.back().color.Get());
    device->SetDepthStencilSurface(savedTargets_.back().depth.Get());
    savedTargets_.pop_back();
}

void TTextureManager::StretchCopy(const TResourceRef& source, const TResourceRef& destination) const
{
    // This lets only 2D sources through; cubes and depth surfaces are ignored. Stretch checks the
    // destination.
    if (FlatTexture(source))
        Stretch(GetSurface(source).Get(), FlatTexture(destination));
}

void TTextureManager::CopyBackBuffer(const TResourceRef& destination)
{
    IDirect3DDevice9* device = g_RenderDevice.Device();
    ComPtr<IDirect3DSurface9> source;
    if (!FlatTexture(destination) ||
        FAILED(device->GetBackBuffer(0, 0, D3DBACKBUFFER_TYPE_MONO, source.Put())))
        return;

    // Not every driver resolves samples, stretches and converts the format in one copy.
    const D3DPRESENT_PARAMETERS& present = g_RenderDevice.PresentParameters();
    if (present.MultiSampleType != D3DMULTISAMPLE_NONE) {
        // Made on first use and kept until the device is lost, since a reset can change the size
        // of the back buffer.
        if (!resolveSurface_)
            device->CreateRenderTarget(present.BackBufferWidth, present.BackBufferHeight,
                                       present.BackBufferFormat, D3DMULTISAMPLE_NONE, 0, FALSE,
                                       resolveSurface_.Put(), nullptr);
        // The resolve keeps size and format, so it needs no filter: a multisampled 1024x768 buffer
        // becomes a plain 1024x768 one, and only the last copy scales it. If the resolve fails,
        // that copy is tried straight from the back buffer.
        if (resolveSurface_ && SUCCEEDED(device->StretchRect(source.Get(), nullptr, resolveSurface_.Get(),
                                                             nullptr, D3DTEXF_NONE)))
            source = resolveSurface_;
    }
    Stretch(source.Get(), FlatTexture(destination));
}

void TTextureManager::OnLostDevice()
{
    // Whatever is still bound or saved would keep its object alive and make the reset fail.
    while (!savedTargets_.empty())
        PopRenderTarget();
    // By now the oldest saved target is bound again, so no created target that was pushed over is
    // still in use. The stages can hold created textures too.
    for (DWORD stage = 0; stage < kStageCount; ++stage)
        g_RenderDevice.SetTexture(stage, nullptr);
    resolveSurface_.Reset();
    for (TTextureEntry& entry : entries_) {
        // Textures from files are in the managed pool, which Direct3D restores by itself.
        if (!entry.created)
            continue;
        entry.texture.Reset();
        entry.depthSurface.Reset();
        // Created but not loaded is the mark that OnResetDevice looks for. Until then handles to
        // these entries act as if nothing were loaded.
        entry.loaded = false;
    }
}

void TTextureManager::OnResetDevice()
{
    ++resetCount_;
    // This also retries targets that failed to be created earlier. Released ones are no longer
    // marked as created and stay gone.
    for (TTextureEntry& entry : entries_)
        if (entry.created && !entry.loaded)
            CreateObject(entry);
}
