// The subset of Direct3D's effect syntax that docs/effects.md describes.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class ShaderStage { Vertex, Pixel };

struct TEffectParameter {
    std::string name;
    /// Of one element: a float3 has 1 row and 3 columns, a float4x3 has 4 rows and 3 columns.
    int rows = 1, columns = 1;
    int elements = 1;
    /// By ShaderStage; -1 where the parameter is not bound. All its registers exist.
    std::array<int, 2> firstRegister = {-1, -1};
    /// None, or all the values, element by element and row by row.
    std::vector<float> initial;

    bool IsMatrix() const { return rows > 1; }
    int FirstRegister(ShaderStage stage) const { return firstRegister[size_t(stage)]; }
    int RegisterCount() const { return elements * (IsMatrix() ? columns : 1); }
};

struct TEffectShader {
    ShaderStage stage = ShaderStage::Vertex;
    /// What stands between the braces, without the comments but with their line ends.
    std::string source;
    /// The line of the file on which `source` starts.
    int line = 0;
};

enum class EffectStateKind { Render, Sampler, Stage };

/// One state of the device.
struct TEffectStateKey {
    EffectStateKind kind = EffectStateKind::Render;
    /// The sampler or stage; 0 for a render state.
    uint32_t index = 0;
    /// The D3DRS_, D3DSAMP_ or D3DTSS_ constant.
    uint32_t type = 0;
    bool operator==(const TEffectStateKey&) const = default;
};

struct TEffectState {
    TEffectStateKey key;
    uint32_t value = 0;
    /// The float4 parameter whose colour takes the place of `value`, or -1.
    int parameter = -1;
};

struct TEffectPass {
    /// The pass does not mention the stage's shader.
    static constexpr int kKeepShader = -2;
    static constexpr int kNullShader = -1;

    std::vector<TEffectState> states;
    /// By ShaderStage: an index into the file's shaders, or one of the two constants.
    std::array<int, 2> shaders = {kKeepShader, kKeepShader};

    int Shader(ShaderStage stage) const { return shaders[size_t(stage)]; }
};

struct TEffectTechnique {
    std::string name;
    std::vector<TEffectPass> passes;
};

struct TEffectFile {
    std::vector<TEffectParameter> parameters;
    std::vector<TEffectShader> shaders;
    /// At least one.
    std::vector<TEffectTechnique> techniques;
};

struct TEffectError {
    int line = 0;
    std::string message;
};

/// Nothing, and the first fault in `error`, for a text that is malformed or outside the subset. The shaders'
/// instructions are not looked at.
std::optional<TEffectFile> ParseEffectFile(std::string_view text, TEffectError& error);
