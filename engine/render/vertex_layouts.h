// The vertex formats of the engine. For each, the struct, the FVF code and the declaration say the same.
#pragma once

#include "engine/base/vector.h"
#include "engine/render/direct3d.h"

#include <array>
#include <cstdint>
#include <span>

struct TVertexLayout {
    DWORD fvf = 0;
    /// Without the end marker.
    std::span<const D3DVERTEXELEMENT9> elements;
    int stride = 0;
};

inline constexpr D3DCOLOR kOpaqueWhite = 0xFFFFFFFF;

struct TLitVertex {
    Vec3 position, normal;
    D3DCOLOR color = kOpaqueWhite;
    Vec2 uv;
};

struct TLit3TexVertex {
    Vec3 position, normal;
    D3DCOLOR color = kOpaqueWhite;
    Vec2 uv0, uv1;
};

struct TSkinnedVertex {
    Vec3 position;
    std::array<float, 4> weights{};
    std::array<uint8_t, 4> bones{};
    Vec3 normal;
    D3DCOLOR color = kOpaqueWhite;
    Vec2 uv0, uv1;
};

struct TScreenVertex {
    /// In pixels.
    Vec2 position;
    float z = 0, rhw = 0.5f;
    D3DCOLOR color = kOpaqueWhite;
    Vec2 uv;
};

extern const TVertexLayout g_LayoutLit;
extern const TVertexLayout g_LayoutLit3Tex;
extern const TVertexLayout g_LayoutSkinned;
extern const TVertexLayout g_LayoutScreen;
