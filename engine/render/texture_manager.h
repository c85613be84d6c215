#pragma once

#include "engine/base/bytes.h"
#include "engine/base/resource_ref.h"
#include "engine/render/direct3d.h"

#include <span>
#include <string_view>
#include <vector>

enum class TextureKind {
    /// Any image file, or a created texture that can be locked.
    Plain = 0,
    Cube = 1,
    RenderTarget = 3,
    /// Always D16.
    DepthSurface = 5,
    /// An .IFL file: textures shown in turn.
    FrameList = 6,
    CubeRenderTarget = 7,
};

struct TIFLFrame {
    float duration = 0;
    TResourceRef texture;
};

struct TTextureEntry {
    ComPtr<IDirect3DBaseTexture9> texture;
    ComPtr<IDirect3DSurface9> depthSurface;
    /// Empty for a created entry.
    std::string name, folder;
    bool loaded = false;
    /// Made by CreateRenderTarget and not released since, so a device reset makes it again.
    bool created = false;
    /// Loaded to be shared, or found by a shared load: a release keeps its name, so that it loads again in
    /// place.
    bool shared = false;
    /// The clock of a frame list, in seconds.
    float time = 0;
    std::vector<TIFLFrame> frames;
    /// As asked of CreateRenderTarget; 0 for a file.
    int width = 0, height = 0;
    TextureKind kind = TextureKind::Plain;
    D3DFORMAT format = D3DFMT_UNKNOWN;
};

/// The texels of a locked texture, write-only. Unlocks when it goes out of scope.
class TTextureLock {
public:
    TTextureLock(IDirect3DTexture9* texture, int level);
    TTextureLock(const TTextureLock&) = delete;
    ~TTextureLock();

    explicit operator bool() const { return texture_ != nullptr; }
    /// The real size, which may be less than was asked for.
    int Width() const { return int(description_.Width); }
    int Height() const { return int(description_.Height); }
    /// The real format: the nearest that the device has to the one asked for.
    D3DFORMAT PixelFormat() const { return description_.Format; }

    template <class Texel>
    std::span<Texel> Row(int y) const
    {
        return {reinterpret_cast<Texel*>(static_cast<uint8_t*>(rect_.pBits) + y * rect_.Pitch),
                description_.Width};
    }

private:
    IDirect3DTexture9* texture_ = nullptr;
    int level_;
    D3DSURFACE_DESC description_{};
    D3DLOCKED_RECT rect_{};
};

/// Owns every texture. Entries are only appended, so a handle stays valid; an operation on a handle that
/// names nothing, or whose texture did not load, does nothing. Main thread only.
class TTextureManager {
public:
    static constexpr int kStageCount = 8;
    static constexpr size_t kMaxSavedTargets = 5;

    /// After the device is created or reset. Keeps the entries.
    void Init(D3DFORMAT adapterFormat);

    /// The image or .IFL list `folder` + `name`; all but TGA and DDS files are compressed. "none" and "" give
    /// the index -1, and so does a member that the pack lacks. Any other failure is logged and leaves an
    /// entry that is not loaded. With `share`, and always from the pack, one file has one entry.
    TResourceRef Load(std::string_view name, std::string_view folder, bool share = true);
    /// As Load, in a given format; D3DFMT_UNKNOWN keeps the file's own.
    TResourceRef LoadFromFile(std::string_view name, std::string_view folder, bool share, D3DFORMAT format);
    TResourceRef LoadFromMemory(ByteView image, std::string_view name, std::string_view folder, bool share,
                                D3DFORMAT format);
    /// An empty texture or depth surface of one level. Its contents are undefined, now and after a reset.
    /// With `reuse` a created entry of that kind and size serves, or a depth surface at least as large.
    TResourceRef CreateRenderTarget(int width, int height, TextureKind kind,
                                    D3DFORMAT format = D3DFMT_A8R8G8B8, bool reuse = false);

    bool IsLoaded(const TResourceRef& texture) const;
    /// Every entry, the frames of lists included; those from files have a name.
    std::span<const TTextureEntry> Entries() const { return entries_; }
    /// Changes at every device reset: what was drawn into a target before is gone.
    int ResetCount() const { return resetCount_; }

    /// Binds nothing when the handle names nothing or the texture is not loaded.
    void SetTexture(int stage, const TResourceRef& texture) const;
    /// Advances the frame lists.
    void Animate(float seconds);

    /// Frees the texture for everyone who shares it. A file comes back with the next Load; a target is gone
    /// for good, and its entry serves the next one that is created.
    void Release(const TResourceRef& texture) { ReleaseByIndex(texture.index); }
    void ReleaseByIndex(int index);
    void ReleaseAll();

    /// Discards the old contents. False as a bool unless the texture is a loaded 2D one that can be locked.
    TTextureLock Lock(const TResourceRef& texture, int level = 0) const;
    /// A level of a 2D texture, a face of a cube, or the depth surface.
    ComPtr<IDirect3DSurface9> GetSurface(const TResourceRef& texture, int levelOrFace = 0) const;

    /// False, with nothing changed, unless both are loaded: don't draw then. The viewport becomes the target.
    bool SetRenderTarget(const TResourceRef& color, const TResourceRef& depth, int levelOrFace = 0) const;
    /// Saves the colour and depth surfaces; false on a full stack. Prefer TRenderTargetScope.
    bool PushRenderTarget();
    void PopRenderTarget();

    /// Filtered copies into a 2D render target.
    void StretchCopy(const TResourceRef& source, const TResourceRef& destination) const;
    /// The back buffer is undefined after Present, so call this before. It may be multisampled.
    void CopyBackBuffer(const TResourceRef& destination);
    /// As a DDS file.
    bool SaveToFile(const std::string& fileName, const TResourceRef& texture) const;

    /// Before and after a device reset. Textures from files survive it.
    void OnLostDevice();
    void OnResetDevice();

    /// Load from the media pack instead of from loose files.
    bool UsePack = false;

private:
    struct TSavedTarget {
        ComPtr<IDirect3DSurface9> color, depth;
    };

    const TTextureEntry* LoadedEntry(int index) const;
    IDirect3DTexture9* FlatTexture(const TResourceRef& texture) const;
    int FindFile(std::string_view name, std::string_view folder) const;
    int FindTarget(int width, int height, TextureKind kind) const;
    int Append();
    int ReleasedFileOrAppend();
    D3DFORMAT FormatFor(std::string_view name) const;
    /// `file` is nothing when it could not be read.
    TResourceRef LoadEntry(TResourceRef texture, std::optional<ByteView> file, bool share, D3DFORMAT format);
    static void ReportLoadError(HRESULT code, const std::string& name);
    void CreateObject(TTextureEntry& entry) const;

    std::vector<TTextureEntry> entries_;
    std::vector<TSavedTarget> savedTargets_;
    /// Where a multisampled back buffer is resolved before it is stretched.
    ComPtr<IDirect3DSurface9> resolveSurface_;
    /// D3DFMT_UNKNOWN when the adapter has none.
    D3DFORMAT dxtFormat_ = D3DFMT_UNKNOWN;
    D3DFORMAT fallbackFormat_ = D3DFMT_R5G6B5;
    int maxWidth_ = 0;
    int resetCount_ = 0;
};

extern TTextureManager g_TextureManager;
