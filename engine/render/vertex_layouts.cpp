/*
 * Describes the engine's vertex structs to Direct3D in two ways: as an FVF code and as an element
 * list for a vertex declaration. The lists take their offsets from the structs at compile time,
 * and the exported layouts at the end join code, list and stride. TVertexPool reads those when it
 * creates and binds buffers, so a changed struct needs its list and its FVF code changed with it.
 */
#include "engine/render/vertex_layouts.h"

#include <cstddef>

namespace {

constexpr D3DVERTEXELEMENT9 Element(size_t offset, D3DDECLTYPE type, D3DDECLUSAGE usage, BYTE index = 0)
{
    return {0, WORD(offset), BYTE(type), D3DDECLMETHOD_DEFAULT, BYTE(usage), index};
}

constexpr D3DVERTEXELEMENT9 kLit[] = {
    Element(offsetof(TLitVertex, position), D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION),
    Element(offsetof(TLitVertex, normal), D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL),
    Element(offsetof(TLitVertex, color), D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR),
    Element(offsetof(TLitVertex, uv), D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD),
};

constexpr D3DVERTEXELEMENT9 kLit3Tex[] = {
    Element(offsetof(TLit3TexVertex, position), D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION),
    Element(offsetof(TLit3TexVertex, normal), D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL),
    Element(offsetof(TLit3TexVertex, color), D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR),
    Element(offsetof(TLit3TexVertex, uv0), D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 0),
    Element(offsetof(TLit3TexVertex, uv1), D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 1),
};

// An FVF code carries no offsets and fixes the order: position, weights, indices, normal, colour,
// texture coordinates. Moving a struct member would break it, even though offsetof followed the
// move.
constexpr D3DVERTEXELEMENT9 kSkinned[] = {
    Element(offsetof(TSkinnedVertex, position), D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_POSITION),
    Element(offsetof(TSkinnedVertex, weights), D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_BLENDWEIGHT),
    Element(offsetof(TSkinnedVertex, bones), D3DDECLTYPE_UBYTE4, D3DDECLUSAGE_BLENDINDICES),
    Element(offsetof(TSkinnedVertex, normal), D3DDECLTYPE_FLOAT3, D3DDECLUSAGE_NORMAL),
    Element(offsetof(TSkinnedVertex, color), D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR),
    Element(offsetof(TSkinnedVertex, uv0), D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 0),
    Element(offsetof(TSkinnedVertex, uv1), D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD, 1),
};

// FLOAT4 at the offset of the two-float position also takes in z and rhw, which follow it in the
// struct.
constexpr D3DVERTEXELEMENT9 kScreen[] = {
    Element(offsetof(TScreenVertex, position), D3DDECLTYPE_FLOAT4, D3DDECLUSAGE_POSITIONT),
    Element(offsetof(TScreenVertex, color), D3DDECLTYPE_D3DCOLOR, D3DDECLUSAGE_COLOR),
    Element(offsetof(TScreenVertex, uv), D3DDECLTYPE_FLOAT2, D3DDECLUSAGE_TEXCOORD),
};

constexpr DWORD kNormalAndColor = D3DFVF_NORMAL | D3DFVF_DIFFUSE;

} // namespace

const TVertexLayout g_LayoutLit = {D3DFVF_XYZ | kNormalAndColor | D3DFVF_TEX1, kLit, sizeof(TLitVertex)};
const TVertexLayout g_LayoutLit3Tex = {D3DFVF_XYZ | kNormalAndColor | D3DFVF_TEX2, kLit3Tex,
                                       sizeof(TLit3TexVertex)};
// Five blend values follow the position, and LASTBETA_UBYTE4 makes the fifth the four bone bytes:
// 4 * 4 + 4 = 20 bytes, as weights and bones take.
const TVertexLayout g_LayoutSkinned = {D3DFVF_XYZB5 | D3DFVF_LASTBETA_UBYTE4 | kNormalAndColor | D3DFVF_TEX2,
                                       kSkinned, sizeof(TSkinnedVertex)};
const TVertexLayout g_LayoutScreen = {D3DFVF_XYZRHW | D3DFVF_DIFFUSE | D3DFVF_TEX1, kScreen,
                                      sizeof(TScreenVertex)};
