// Making textures from images and saving them, for the texture manager.
#pragma once

#include "engine/base/bytes.h"
#include "engine/render/direct3d.h"

/// A managed 2D, cube or volume texture with all its levels. A `size` of 0 and D3DFMT_UNKNOWN keep the
/// image's own.
HRESULT LoadTextureFromMemory(ByteView image, int size, D3DFORMAT format,
                              ComPtr<IDirect3DBaseTexture9>& texture);

/// A level of a 2D texture or the top level of a cube's face; null for a volume.
ComPtr<IDirect3DSurface9> GetTextureSurface(IDirect3DBaseTexture9& texture, int levelOrFace);

/// The top level of a 2D or cube texture as an A8R8G8B8 DDS file.
bool SaveTexture(const std::string& fileName, IDirect3DBaseTexture9& texture);
