#include "engine/render/texture_io.h"

#include "engine/formats/dds_writer.h"
#include "engine/render/render_device.h"

#include <d3dx9tex.h>

namespace {

/// Appends the surface's texels to `texels`, whatever its format and pool.
bool ReadTexels(IDirect3DSurface9& surface, std::vector<uint32_t>& texels)
{
    D3DSURFACE_DESC size;
    surface.GetDesc(&size);
    ComPtr<IDirect3DSurface9> copy;
    D3DLOCKED_RECT rect;
    if (FAILED(g_RenderDevice.Device()->CreateOffscreenPlainSurface(size.Width, size.Height, D3DFMT_A8R8G8B8,
                                                                    D3DPOOL_SCRATCH, copy.Put(), nullptr)) ||
        FAILED(D3DXLoadSurfaceFromSurface(copy.Get(), nullptr, nullptr, &surface, nullptr, nullptr,
                                          D3DX_FILTER_NONE, 0)) ||
        FAILED(copy->LockRect(&rect, nullptr, D3DLOCK_READONLY)))
        return false;
    for (UINT y = 0; y < size.Height; ++y) {
        const auto* row =
            reinterpret_cast<const uint32_t*>(static_cast<uint8_t*>(rect.pBits) + y * rect.Pitch);
        texels.insert(texels.end(), row, row + size.Width);
    }
    copy->UnlockRect();
    return true;
}

} // namespace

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
        texture = std::move(flat);
    }
    return result;
}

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
    for (int face = 0; face < (image.cube ? 6 : 1); ++face) {
        const ComPtr<IDirect3DSurface9> surface = GetTextureSurface(texture, face);
        if (!surface || !ReadTexels(*surface.Get(), image.texels))
            return false;
        D3DSURFACE_DESC description;
        surface->GetDesc(&description);
        image.width = int(description.Width);
        image.height = int(description.Height);
    }
    return WriteFileBytes(fileName, EncodeDds(image));
}
