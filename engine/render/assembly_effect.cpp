// Runs the effect files of our subset. It holds shaders only, which survive a device reset.
#include "engine/base/log.h"
#include "engine/base/math.h"
#include "engine/render/d3dx_messages.h"
#include "engine/render/effect.h"
#include "engine/render/effect_constants.h"

#include <algorithm>

namespace {

/// The default states give stage 1 the first coordinate set, for the fixed pipeline. Under a vertex shader
/// Windows wants every stage on its own set: it may refuse the draw, or hand the pixel shader oT0 as t1.
constexpr TEffectState kOwnCoordinates = {{EffectStateKind::Stage, 1, D3DTSS_TEXCOORDINDEX}, 1};

// key.index is the sampler or stage number and is ignored for a render state. The result is 0 if
// the device does not give a value.
DWORD ReadState(IDirect3DDevice9* device, TEffectStateKey key)
{
    DWORD value = 0;
    switch (key.kind) {
    case EffectStateKind::Render:
        device->GetRenderState(D3DRENDERSTATETYPE(key.type), &value);
        break;
    case EffectStateKind::Sampler:
        device->GetSamplerState(key.index, D3DSAMPLERSTATETYPE(key.type), &value);
        break;
    case EffectStateKind::Stage:
        device->GetTextureStageState(key.index, D3DTEXTURESTAGESTATETYPE(key.type), &value);
        break;
    }
    return value;
}

void WriteState(IDirect3DDevice9* device, TEffectStateKey key, DWORD value)
{
    switch (key.kind) {
    case EffectStateKind::Render:
        device->SetRenderState(D3DRENDERSTATETYPE(key.type), value);
        break;
    case EffectStateKind::Sampler:
        device->SetSamplerState(key.index, D3DSAMPLERSTATETYPE(key.type), value);
        break;
    case EffectStateKind::Stage:
        device->SetTextureStageState(key.index, D3DTEXTURESTAGESTATETYPE(key.type), value);
        break;
    }
}

/// One of the two is set, or neither when the device cannot run the shader.
struct TShader {
    ComPtr<IDirect3DVertexShader9> vertex;
    ComPtr<IDirect3DPixelShader9> pixel;
};

/// Nothing when the source has an error.
std::optional<TShader> Assemble(IDirect3DDevice9* device, const std::string& path,
                                const TEffectShader& shader)
{
    // With the lines before it left blank, the assembler's line numbers are those of the file.
    const std::string source = std::string(size_t(shader.line - 1), '\n') + shader.source + '\n';
    ComPtr<ID3DXBuffer> code, messages;
    const HRESULT result = D3DXAssembleShader(source.data(), UINT(source.size()), nullptr, nullptr, 0,
                                              code.Put(), messages.Put());
    // An assembly error yields nothing and makes the whole effect fail, unlike a shader that the
    // device refuses further down.
    if (FAILED(result) || !code) {
        g_TextLog.Write("%s(%d): the shader does not assemble: %s", path.c_str(), shader.line,
                        CompilerMessages(messages).c_str());
        return std::nullopt;
    }

    const auto* tokens = static_cast<const DWORD*>(code->GetBufferPointer());
    // The first token of shader code is its version, with 0xFFFE in the high word for a vertex
    // shader and 0xFFFF for a pixel shader. vs_1_1 is 0xFFFE0101, so comparing high words tells
    // the stage whatever the version.
    const bool isVertexCode = HIWORD(tokens[0]) == HIWORD(D3DVS_VERSION(0, 0));
    if (isVertexCode != (shader.stage == ShaderStage::Vertex)) {
        g_TextLog.Write("%s(%d): the shader is for the other stage", path.c_str(), shader.line);
        return std::nullopt;
    }

    TShader created;
    // A refusal by the device is logged but is no error: the empty TShader keeps its place in the
    // list, and only the techniques that use it are dropped.
    if (FAILED(isVertexCode ? device->CreateVertexShader(tokens, created.vertex.Put())
                            : device->CreatePixelShader(tokens, created.pixel.Put())))
        g_TextLog.Write("%s(%d): the device cannot run the shader", path.c_str(), shader.line);
    return created;
}

// Values set by name are kept in memory and reach the device in BeginPass or CommitChanges. The
// calls must go Begin, then BeginPass and EndPass for a pass, then End, which puts back the states
// and shaders that Begin saved.
class TAssemblyEffect final : public TEffect {
public:
    TAssemblyEffect(IDirect3DDevice9* device, TEffectFile file, std::vector<TShader> shaders)
        : device_(device), shaders_(std::move(shaders))
    {
        // The order of the file is kept, because states refer to parameters by index.
        for (TEffectParameter& parameter : file.parameters)
            parameters_.push_back({TEffectConstants(std::move(parameter))});
        // One pass with a shader the device refused rules out its whole technique, and Begin then
        // answers 0 for that name. CanRun reads shaders_, which is already filled at this point.
        for (TEffectTechnique& technique : file.techniques)
            if (std::ranges::all_of(technique.passes, [&](const TEffectPass& pass) { return CanRun(pass); }))
                techniques_.emplace_back(std::move(technique));
    }

    void SetFloats(const char* name, std::span<const float> values) override
    {
        if (TEffectConstants* constants = Change(name))
            constants->SetFloats(values);
    }

    void SetVectors(const char* name, std::span<const Vec4> values) override
    {
        if (TEffectConstants* constants = Change(name))
            constants->SetVectors(values);
    }

    void SetMatrices(const char* name, std::span<const Mat4> values) override
    {
        if (TEffectConstants* constants = Change(name))
            constants->SetMatrices(values);
    }

    void CommitChanges() override
    {
        // Outside a pass nothing is lost: the values stay stored, and the next BeginPass uploads
        // them.
        if (!pass_)
            return;
        // States go before the upload, because Upload clears the changed flag that this loop
        // tests.
        for (const TEffectState& state : pass_->states)
            if (state.parameter >= 0 && parameters_[size_t(state.parameter)].changed)
                Apply(state);
        for (TParameter& parameter : parameters_)
            if (parameter.changed)
                Upload(parameter);
    }

    // Returns the number of passes, or 0 for an unknown, dropped or empty technique. After 0
    // nothing has been saved and technique_ is not set, so End must not be called.
    int Begin(const char* name) override
    {
        const auto found = std::ranges::find(techniques_, std::string_view(name), &TTechnique::name);
        if (found == techniques_.end() || found->passes.empty())
            return 0;
        technique_ = &*found;
        // Everything the technique may change is read before its first pass writes, so what is
        // saved is the caller's state.
        for (TSavedState& state : technique_->saved)
            state.value = ReadState(device_, state.key);
        // The Get call adds a reference, which savedShaders_ holds until End, so the caller's
        // shader cannot vanish in between.
        if (technique_->setsVertexShader)
            device_->GetVertexShader(savedShaders_.vertex.Put());
        if (technique_->setsPixelShader)
            device_->GetPixelShader(savedShaders_.pixel.Put());
        return int(technique_->passes.size());
    }

    // Requires a successful Begin and an index below the count it returned.
    void BeginPass(int index) override
    {
        pass_ = &technique_->passes[size_t(index)];
        for (const TEffectState& state : pass_->states)
            Apply(state);
        // There are three cases: kKeepShader leaves the device's shader alone, another negative
        // value selects the fixed pipeline with null, and 0 or more is an index into shaders_.
        if (const int shader = pass_->Shader(ShaderStage::Vertex); shader != TEffectPass::kKeepShader)
            device_->SetVertexShader(shader < 0 ? nullptr : shaders_[size_t(shader)].vertex.Get());
        if (const int shader = pass_->Shader(ShaderStage::Pixel); shader != TEffectPass::kKeepShader)
            device_->SetPixelShader(shader < 0 ? nullptr : shaders_[size_t(shader)].pixel.Get());
        // Uploads without looking at the changed flags, since the registers are shared by the
        // whole device and other drawing may have overwritten them since the last pass.
        for (TParameter& parameter : parameters_)
            Upload(parameter);
    }

    void EndPass() override { pass_ = nullptr; }

    // Needs a Begin that returned more than 0. Shader constants are not restored, so whoever draws
    // next with a shader has to set its own.
    HRESULT End() override
    {
        for (const TSavedState& state : technique_->saved)
            WriteState(device_, state.key, state.value);
        if (technique_->setsVertexShader)
            device_->SetVertexShader(savedShaders_.vertex.Get());
        if (technique_->setsPixelShader)
            device_->SetPixelShader(savedShaders_.pixel.Get());
        savedShaders_ = {};
        technique_ = nullptr;
        pass_ = nullptr;
        return D3D_OK;
    }

private:
    struct TParameter {
        TEffectConstants constants;
        // Raised by Change and cleared by Upload.
        bool changed = false;
    };

    struct TSavedState {
        TEffectStateKey key;
        DWORD value = 0;
    };

    /// With room for all that it changes, so that Begin allocates nothing.
    struct TTechnique : TEffectTechnique {
        explicit TTechnique(TEffectTechnique declaration) : TEffectTechnique(std::move(declaration))
        {
            for (TEffectPass& pass : passes) {
                // Inserted in front, so that a pass which sets this state itself is applied later
                // and wins.
                if (pass.Shader(ShaderStage::Vertex) >= 0)
                    pass.states.insert(pass.states.begin(), kOwnCoordinates);
                // The flags cover the technique as a whole: one pass that sets or clears a shader
                // is enough for Begin to save it and End to restore it.
                setsVertexShader |= pass.Shader(ShaderStage::Vertex) != TEffectPass::kKeepShader;
                setsPixelShader |= pass.Shader(ShaderStage::Pixel) != TEffectPass::kKeepShader;
                // A state set by several passes is listed once, since one saved value is enough to
                // restore it.
                for (const TEffectState& state : pass.states)
                    if (std::ranges::find(saved, state.key, &TSavedState::key) == saved.end())
                        saved.push_back({state.key});
            }
        }

        std::vector<TSavedState> saved;
        bool setsVertexShader = false, setsPixelShader = false;
    };

    // A negative entry needs no shader object. An index passes if the device created either kind
    // of shader for it.
    bool CanRun(const TEffectPass& pass) const
    {
        return std::ranges::all_of(pass.shaders, [&](int shader) {
            return shader < 0 || shaders_[size_t(shader)].vertex || shaders_[size_t(shader)].pixel;
        });
    }

    // Marks the parameter as changed even if the new value equals the old one. An unknown name
    // gives null, and the setters then do nothing.
    TEffectConstants* Change(std::string_view name)
    {
        for (TParameter& parameter : parameters_)
            if (parameter.constants.Declaration().name == name) {
                parameter.changed = true;
                return &parameter.constants;
            }
        return nullptr;
    }

    // A state bound to a parameter takes its value from the parameter's first register, packed
    // into a colour; the others carry a fixed value.
    void Apply(const TEffectState& state)
    {
        if (state.parameter < 0)
            return WriteState(device_, state.key, state.value);
        WriteState(device_, state.key,
                   PackColor(parameters_[size_t(state.parameter)].constants.Registers()[0]));
    }

    void Upload(TParameter& parameter)
    {
        const TEffectParameter& declaration = parameter.constants.Declaration();
        // The device counts in registers of four floats, so a parameter of 3 registers is read as
        // 12 floats in a row from here.
        const float* values = &parameter.constants.Registers()[0].x;
        const auto count = UINT(declaration.RegisterCount());
        // A parameter can have a different first register in each stage, and a negative one means
        // the stage does not use it. A stage for which the technique sets no shader is skipped, so
        // the constants of a shader left in place by others are not overwritten.
        if (const int first = declaration.FirstRegister(ShaderStage::Vertex);
            first >= 0 && technique_->setsVertexShader)
            device_->SetVertexShaderConstantF(UINT(first), values, count);
        if (const int first = declaration.FirstRegister(ShaderStage::Pixel);
            first >= 0 && technique_->setsPixelShader)
            device_->SetPixelShaderConstantF(UINT(first), values, count);
        parameter.changed = false;
    }

    // Held without a reference, so the device must outlive the effect.
    IDirect3DDevice9* device_;
    std::vector<TShader> shaders_;
    std::vector<TParameter> parameters_;
    std::vector<TTechnique> techniques_;

    // Set between Begin and End. It points into techniques_, which therefore must not change after
    // construction.
    TTechnique* technique_ = nullptr;
    // Set between BeginPass and EndPass; CommitChanges uses it to tell whether a pass is open.
    const TEffectPass* pass_ = nullptr;
    TShader savedShaders_;
};

} // namespace

std::unique_ptr<TEffect> CreateAssemblyEffect(IDirect3DDevice9* device, const std::string& path,
                                              TEffectFile file)
{
    std::vector<TShader> shaders;
    for (const TEffectShader& source : file.shaders) {
        std::optional<TShader> shader = Assemble(device, path, source);
        // Passes refer to shaders by index, so a failed one cannot simply be left out.
        if (!shader)
            return nullptr;
        shaders.push_back(std::move(*shader));
    }
    return std::make_unique<TAssemblyEffect>(device, std::move(file), std::move(shaders));
}
