// The numbers are those of d3d9types.h, which this library may not include.
#include "engine/formats/effect_states.h"

#include "engine/base/text.h"

namespace {

using enum EffectStateKind;
using enum EffectValueType;

// clang-format off
constexpr TEffectConstant kBool[] = {{"False", 0}, {"True", 1}};
// Each state refers to a list of its own kind because a word's value depends on it: "None" is 1
// for culling but 0 for fog and filters, and "Zero" is 1 as a blend factor but 2 as a stencil
// operation.
constexpr TEffectConstant kFill[] = {{"Point", 1}, {"Wireframe", 2}, {"Solid", 3}};
constexpr TEffectConstant kShade[] = {{"Flat", 1}, {"Gouraud", 2}};
// The name tells which winding is dropped, not which one is drawn.
constexpr TEffectConstant kCull[] = {{"None", 1}, {"CW", 2}, {"CCW", 3}};
// Shared by FogTableMode and FogVertexMode.
constexpr TEffectConstant kFog[] = {{"None", 0}, {"Exp", 1}, {"Exp2", 2}, {"Linear", 3}};
constexpr TEffectConstant kMaterialSource[] = {{"Material", 0}, {"Color1", 1}, {"Color2", 2}};
// These are bits, meant to be joined: "Red | Green | Blue" gives 7 and leaves alpha unwritten.
constexpr TEffectConstant kChannels[] = {{"Red", 1}, {"Green", 2}, {"Blue", 4}, {"Alpha", 8}};
constexpr TEffectConstant kBlendOp[] = {
    {"Add", 1}, {"Subtract", 2}, {"RevSubtract", 3}, {"Min", 4}, {"Max", 5}};
// Ordinals, not bits: the parser would still join them, and "One | SrcColor" gives 2 | 3 = 3, the
// same as SrcColor alone. Numbers 12 and 13 have no name here, but an effect can write them as
// plain numbers.
constexpr TEffectConstant kBlend[] = {
    {"Zero", 1}, {"One", 2}, {"SrcColor", 3}, {"InvSrcColor", 4}, {"SrcAlpha", 5}, {"InvSrcAlpha", 6},
    {"DestAlpha", 7}, {"InvDestAlpha", 8}, {"DestColor", 9}, {"InvDestColor", 10}, {"SrcAlphaSat", 11},
    {"BlendFactor", 14}, {"InvBlendFactor", 15}};
// Serves the depth, alpha and stencil tests alike. The values start at 1, so no name stands for 0.
constexpr TEffectConstant kCompare[] = {
    {"Never", 1}, {"Less", 2}, {"Equal", 3}, {"LessEqual", 4}, {"Greater", 5}, {"NotEqual", 6},
    {"GreaterEqual", 7}, {"Always", 8}};
// IncrSat and DecrSat stop at the ends of the stencil range, whereas Incr and Decr wrap around.
constexpr TEffectConstant kStencilOp[] = {
    {"Keep", 1}, {"Zero", 2}, {"Replace", 3}, {"IncrSat", 4}, {"DecrSat", 5}, {"Invert", 6}, {"Incr", 7},
    {"Decr", 8}};
constexpr TEffectConstant kAddress[] = {
    {"Wrap", 1}, {"Mirror", 2}, {"Clamp", 3}, {"Border", 4}, {"MirrorOnce", 5}};
// Shared by the three filter states; "None" as the MipFilter turns mipmapping off.
constexpr TEffectConstant kFilter[] = {{"None", 0}, {"Point", 1}, {"Linear", 2}, {"Anisotropic", 3}};
// The numbers jump from 16 to 24. That is harmless, because the list is searched by name and not
// indexed by value.
constexpr TEffectConstant kTextureOp[] = {
    {"Disable", 1}, {"SelectArg1", 2}, {"SelectArg2", 3}, {"Modulate", 4}, {"Modulate2X", 5},
    {"Modulate4X", 6}, {"Add", 7}, {"AddSigned", 8}, {"AddSigned2X", 9}, {"Subtract", 10}, {"AddSmooth", 11},
    {"BlendDiffuseAlpha", 12}, {"BlendTextureAlpha", 13}, {"BlendFactorAlpha", 14},
    {"BlendTextureAlphaPM", 15}, {"BlendCurrentAlpha", 16}, {"DotProduct3", 24}, {"MultiplyAdd", 25},
    {"Lerp", 26}};
// The values up to 5 choose a source, and the last two are flags to join to it: "Texture |
// Complement" gives 2 | 0x10 = 0x12.
constexpr TEffectConstant kTextureArg[] = {
    {"Diffuse", 0}, {"Current", 1}, {"Texture", 2}, {"TFactor", 3}, {"Specular", 4}, {"Temp", 5},
    {"Complement", 0x10}, {"AlphaReplicate", 0x20}};
// The modes occupy the upper 16 bits and leave the lower ones for the number of a coordinate set:
// "CameraSpaceNormal | 1" gives 0x10001, and a plain "1" equals "PassThru | 1".
constexpr TEffectConstant kCoordinateSource[] = {
    {"PassThru", 0}, {"CameraSpaceNormal", 0x10000}, {"CameraSpacePosition", 0x20000},
    {"CameraSpaceReflectionVector", 0x30000}, {"SphereMap", 0x40000}};
// "Projected" is a flag that goes with a count: "Count3 | Projected" gives 3 | 256 = 259.
constexpr TEffectConstant kTextureTransform[] = {
    {"Disable", 0}, {"Count1", 1}, {"Count2", 2}, {"Count3", 3}, {"Count4", 4}, {"Projected", 256}};
// clang-format on

constexpr TEffectStateInfo kStates[] = {
    {"ZEnable", Render, 7, kBool},
    {"FillMode", Render, 8, kFill},
    {"ShadeMode", Render, 9, kShade},
    {"ZWriteEnable", Render, 14, kBool},
    {"AlphaTestEnable", Render, 15, kBool},
    {"SrcBlend", Render, 19, kBlend},
    {"DestBlend", Render, 20, kBlend},
    {"CullMode", Render, 22, kCull},
    {"ZFunc", Render, 23, kCompare},
    {"AlphaRef", Render, 24},
    {"AlphaFunc", Render, 25, kCompare},
    {"DitherEnable", Render, 26, kBool},
    {"AlphaBlendEnable", Render, 27, kBool},
    {"FogEnable", Render, 28, kBool},
    {"SpecularEnable", Render, 29, kBool},
    {"FogColor", Render, 34, {}, Color},
    {"FogTableMode", Render, 35, kFog},
    {"FogStart", Render, 36, {}, Float},
    {"FogEnd", Render, 37, {}, Float},
    {"FogDensity", Render, 38, {}, Float},
    {"RangeFogEnable", Render, 48, kBool},
    {"StencilEnable", Render, 52, kBool},
    {"StencilFail", Render, 53, kStencilOp},
    {"StencilZFail", Render, 54, kStencilOp},
    {"StencilPass", Render, 55, kStencilOp},
    {"StencilFunc", Render, 56, kCompare},
    {"StencilRef", Render, 57},
    {"StencilMask", Render, 58},
    {"StencilWriteMask", Render, 59},
    {"TextureFactor", Render, 60, {}, Color},
    {"Clipping", Render, 136, kBool},
    {"Lighting", Render, 137, kBool},
    {"Ambient", Render, 139, {}, Color},
    {"FogVertexMode", Render, 140, kFog},
    {"ColorVertex", Render, 141, kBool},
    {"LocalViewer", Render, 142, kBool},
    {"NormalizeNormals", Render, 143, kBool},
    {"DiffuseMaterialSource", Render, 145, kMaterialSource},
    {"SpecularMaterialSource", Render, 146, kMaterialSource},
    {"AmbientMaterialSource", Render, 147, kMaterialSource},
    {"EmissiveMaterialSource", Render, 148, kMaterialSource},
    {"ClipPlaneEnable", Render, 152},
    {"MultiSampleAntialias", Render, 161, kBool},
    {"ColorWriteEnable", Render, 168, kChannels},
    {"BlendOp", Render, 171, kBlendOp},
    {"SlopeScaleDepthBias", Render, 175, {}, Float},
    {"BlendFactor", Render, 193, {}, Color},
    {"DepthBias", Render, 195, {}, Float},
    {"SeparateAlphaBlendEnable", Render, 206, kBool},
    {"SrcBlendAlpha", Render, 207, kBlend},
    {"DestBlendAlpha", Render, 208, kBlend},
    {"BlendOpAlpha", Render, 209, kBlendOp},

    {"AddressU", Sampler, 1, kAddress},
    {"AddressV", Sampler, 2, kAddress},
    {"AddressW", Sampler, 3, kAddress},
    {"BorderColor", Sampler, 4, {}, Color},
    {"MagFilter", Sampler, 5, kFilter},
    {"MinFilter", Sampler, 6, kFilter},
    {"MipFilter", Sampler, 7, kFilter},
    {"MipMapLodBias", Sampler, 8, {}, Float},
    {"MaxMipLevel", Sampler, 9},
    {"MaxAnisotropy", Sampler, 10},

    {"ColorOp", Stage, 1, kTextureOp},
    {"ColorArg1", Stage, 2, kTextureArg},
    {"ColorArg2", Stage, 3, kTextureArg},
    {"AlphaOp", Stage, 4, kTextureOp},
    {"AlphaArg1", Stage, 5, kTextureArg},
    {"AlphaArg2", Stage, 6, kTextureArg},
    {"TexCoordIndex", Stage, 11, kCoordinateSource},
    {"TextureTransformFlags", Stage, 24, kTextureTransform},
    {"ColorArg0", Stage, 26, kTextureArg},
    {"AlphaArg0", Stage, 27, kTextureArg},
    {"ResultArg", Stage, 28, kTextureArg},
};

} // namespace

// Nothing is returned for an unknown name, rather than 0, since 0 is a real value of constants
// such as "False" and "Diffuse". A state without a list, such as AlphaRef, finds nothing for any
// name, so the parser accepts only numbers there.
std::optional<uint32_t> TEffectStateInfo::FindConstant(std::string_view constantName) const
{
    for (const TEffectConstant& constant : constants)
        if (EqualsNoCase(constant.name, constantName))
            return constant.value;
    return std::nullopt;
}

// Searches render, sampler and stage states in one table and returns the first match, so a name
// must stay unique across all three kinds. The numbers need not: AddressU and ColorOp are both 1,
// and the kind tells them apart. The pointer leads into a constant table and stays valid for the
// whole run. For "MinFilter[2] = Linear" the entry supplies Sampler and 6, while the parser adds
// index 2 and value 2.
const TEffectStateInfo* FindEffectState(std::string_view name)
{
    for (const TEffectStateInfo& state : kStates)
        if (EqualsNoCase(state.name, name))
            return &state;
    return nullptr;
}
