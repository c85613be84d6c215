/*
 * Decodes image files into managed textures and writes textures back out as DDS. Loading picks the
 * D3DX call from the image's type, then rebuilds the smaller levels of a 2D image that came with
 * only one. Both that step and saving read texels through the same helper, which copies a surface
 * into plain memory and appends to a vector, so the faces of a cube simply follow one another.
 */
#include "engine/render/texture_io.h"

#include "engine/formats/dds_writer.h"
#include "engine/render/render_device.h"

#include <d3dx9tex.h>

namespace {

/// Appends the surface's texels to `texels` as A8R8G8B8, whatever its format and pool.
bool ReadTexels(IDirect3DSurface9& surface, std::vector<uint32_t>& texels)
{
    D3DSURFACE_DESC source;
    surface.GetDesc(&source);
    // D3DX copies much faster than it converts.
    const bool opaque = source.Format == D3DFMT_X8R8G8B8;
    // The source itself may not be lockable, so D3DX copies it, decompressing if need be, into a
    // scratch surface that is.
    ComPtr<IDirect3DSurface9> copy;
    D3DLOCKED_RECT rect;
    if (FAILED(g_RenderDevice.Device()->CreateOffscreenPlainSurface(
            source.Width, source.Height, opaque ? D3DFMT_X8R8G8B8 : D3DFMT_A8R8G8B8, D3DPOOL_SCRATCH,
            copy.Put(), nullptr)) ||
        FAILED(D3DXLoadSurfaceFromSurface(copy.Get(), nullptr, nullptr, &surface, nullptr, nullptr,
                                          D3DX_FILTER_NONE, 0)) ||
        FAILED(copy->LockRect(&rect, nullptr, D3DLOCK_READONLY)))
        return false;
    texels.reserve(texels.size() + size_t(source.Width) * source.Height);
    for (UINT y = 0; y < source.Height; ++y) {
        // Rows are `Pitch` bytes apart, which can be more than `Width` * 4, so each is addressed
        // from the start of the surface.
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(rect.pBits) + y * rect.Pitch);
        // The top byte of X8R8G8B8 is undefined; setting it makes the texel opaque.
        for (const uint32_t texel : std::span(row, source.Width))
            texels.push_back(opaque ? texel | 0xFF000000 : texel);
    }
    copy->UnlockRect();
    return true;
}

/// The rounded mean of each channel, two channels at a time.
uint32_t MeanTexel(uint32_t a, uint32_t b, uint32_t c, uint32_t d)
{
    // The mask leaves eight free bits above each channel, room for a sum of up to 4 * 255 + 2. The
    // half rounds: 1, 2, 2, 2 add up to 7, and (7 + 2) / 4 gives 2. Remainder bits that the
    // division pushes into the lower channel's gap are masked off.
    constexpr uint32_t kMask = 0x00FF00FF, kHalf = 0x00020002;
    const auto mean = [&](int shift) {
        const uint32_t sum =
            (a >> shift & kMask) + (b >> shift & kMask) + (c >> shift & kMask) + (d >> shift & kMask);
        return ((sum + kHalf) / 4 & kMask) << shift;
    };
    return mean(0) | mean(8);
}

/// Makes each level the mean of the one before. Wine's D3DX picks single texels instead, and those shimmer.
void AverageLevels(IDirect3DTexture9& texture)
{
    D3DSURFACE_DESC top;
    texture.GetLevelDesc(0, &top);
    std::vector<uint32_t> texels;
    // If the top level can't be read, the levels that D3DX made stay.
    if (!ReadTexels(*GetTextureSurface(texture, 0).Get(), texels))
        return;
    UINT width = top.Width, height = top.Height;
    for (DWORD level = 1; level < texture.GetLevelCount(); ++level) {
        // An axis already down to one texel has no neighbour, so its offset is 0 and the same
        // texel counts twice. A 4x1 level thus still averages pairs into 2x1.
        const UINT stride = width, right = width > 1 ? 1 : 0, below = height > 1 ? width : 0;
        width = std::max(width / 2, 1u);
        height = std::max(height / 2, 1u);
        for (UINT y = 0; y < height; ++y) {
            for (UINT x = 0; x < width; ++x) {
                // Halving in place works because the write position never passes the read
                // position. From a 4x4 level, texel (1, 1) reads from index 10 on and goes to
                // index 3.
                const uint32_t* from = &texels[2 * (y * stride + x)];
                texels[y * width + x] = MeanTexel(from[0], from[right], from[below], from[below + right]);
            }
        }
        const RECT whole = {0, 0, LONG(width), LONG(height)};
        // D3DX converts to the level's own format here. The averages stay in `texels`
        // uncompressed, so compression losses don't add up from level to level.
        D3DXLoadSurfaceFromMemory(GetTextureSurface(texture, int(level)).Get(), nullptr, nullptr,
                                  texels.data(), top.Format == D3DFMT_X8R8G8B8 ? top.Format : D3DFMT_A8R8G8B8,
                                  width * 4, nullptr, &whole, D3DX_FILTER_NONE, 0);
    }
}

} // namespace

// `texture` is left alone when there is no device or the image's header can't be read; after that
// it is replaced, whatever the result.
HRESULT LoadTextureFromMemory(ByteView image, int size, D3DFORMAT format,
                              ComPtr<IDirect3DBaseTexture9>& texture)
{
    IDirect3DDevice9* device = g_RenderDevice.Device();
    const auto bytes = UINT(image.size());
    D3DXIMAGE_INFO info;
    HRESULT result = device ? D3DXGetImageInfoFromFileInMemory(image.data(), bytes, &info) : E_FAIL;
    if (FAILED(result))
        return result;

    const UINT side = size > 0 ? UINT(size) : D3DX_DEFAULT;
    if (info.ResourceType == D3DRTYPE_VOLUMETEXTURE) {
        ComPtr<IDirect3DVolumeTexture9> volume;
        result = D3DXCreateVolumeTextureFromFileInMemoryEx(
            device, image.data(), bytes, side, side, D3DX_DEFAULT, D3DX_DEFAULT, 0, format, D3DPOOL_MANAGED,
            D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr, nullptr, volume.Put());
        texture = std::move(volume);
    } else if (info.ResourceType == D3DRTYPE_CUBETEXTURE) {
        ComPtr<IDirect3DCubeTexture9> cube;
        result = D3DXCreateCubeTextureFromFileInMemoryEx(device, image.data(), bytes, side, D3DX_DEFAULT, 0,
                                                         format, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT,
                                                         0, nullptr, nullptr, cube.Put());
        texture = std::move(cube);
    } else {
        ComPtr<IDirect3DTexture9> flat;
        result = D3DXCreateTextureFromFileInMemoryEx(device, image.data(), bytes, side, side, D3DX_DEFAULT, 0,
                                                     format, D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0,
                                                     nullptr, nullptr, flat.Put());
        // An image that brings its own smaller levels keeps them. `flat` is null when the creation
        // failed.
        if (flat && info.MipLevels == 1)
            AverageLevels(*flat.Get());
        texture = std::move(flat);
    }
    return result;
}

// The number is a level for a 2D texture and a face for a cube. A level or face out of range gives
// null, as the surface is then never filled in.
ComPtr<IDirect3DSurface9> GetTextureSurface(IDirect3DBaseTexture9& texture, int levelOrFace)
{
    ComPtr<IDirect3DSurface9> surface;
    if (texture.GetType() == D3DRTYPE_TEXTURE)
        static_cast<IDirect3DTexture9&>(texture).GetSurfaceLevel(UINT(levelOrFace), surface.Put());
    else if (texture.GetType() == D3DRTYPE_CUBETEXTURE && levelOrFace >= 0 && levelOrFace < 6)
        static_cast<IDirect3DCubeTexture9&>(texture).GetCubeMapSurface(D3DCUBEMAP_FACES(levelOrFace), 0,
                                                                       surface.Put());
    return surface;
}

// Not D3DXSaveTextureToFile: Wine's cannot write DDS files.
bool SaveTexture(const std::string& fileName, IDirect3DBaseTexture9& texture)
{
    TDdsImage image{.cube = texture.GetType() == D3DRTYPE_CUBETEXTURE};
    // Faces are appended in D3DCUBEMAP_FACES order, 0 to 5. A volume yields no surface and so ends
    // here with false.
    for (int face = 0; face < (image.cube ? 6 : 1); ++face) {
        const ComPtr<IDirect3DSurface9> surface = GetTextureSurface(texture, face);
        if (!surface || !ReadTexels(*surface.Get(), image.texels))
            return false;
        D3DSURFACE_DESC description;
        surface->GetDesc(&description);
        // The faces of a cube are equally large, so it doesn't matter that the last one sets the
        // size.
        image.width = int(description.Width);
        image.height = int(description.Height);
    }
    return WriteFileBytes(fileName, EncodeDds(image));
}
