/*
 * Runs effects through D3DX, compiled from memory or straight from a file. Both ways share one
 * helper that logs the compiler's messages and returns null on failure. On success the ID3DXEffect
 * is wrapped as a TEffect that forwards calls to it, with special handling where a single matrix
 * is set and where a technique begins.
 */
#include "engine/base/log.h"
#include "engine/render/d3dx_messages.h"
#include "engine/render/effect.h"

namespace {

class TD3DXEffect final : public TEffect {
public:
    explicit TD3DXEffect(ComPtr<ID3DXEffect> effect) : effect_(std::move(effect)) {}

    void SetFloats(const char* name, std::span<const float> values) override
    {
        effect_->SetFloatArray(name, values.data(), UINT(values.size()));
    }

    void SetVectors(const char* name, std::span<const Vec4> values) override
    {
        // The cast relies on Vec4 being four consecutive floats, like D3DXVECTOR4.
        effect_->SetVectorArray(name, reinterpret_cast<const D3DXVECTOR4*>(values.data()),
                                UINT(values.size()));
    }

    void SetMatrices(const char* name, std::span<const Mat4> values) override
    {
        const auto* matrices = reinterpret_cast<const D3DXMATRIX*>(values.data());
        // D3DX has one call for a matrix and another for an array, even of one.
        if (values.size() != 1 || FAILED(effect_->SetMatrix(name, matrices)))
            effect_->SetMatrixArray(name, matrices, UINT(values.size()));
    }

    void CommitChanges() override { effect_->CommitChanges(); }

    // Returns 0 if the technique is missing or cannot begin. The flags of 0 make D3DX save the
    // device state here and restore it in End.
    int Begin(const char* technique) override
    {
        UINT passes = 0;
        if (FAILED(effect_->SetTechnique(technique)) || FAILED(effect_->Begin(&passes, 0)))
            return 0;
        // A caller that gets 0 has no reason to call End, so the successful Begin is closed here
        // to keep the two paired.
        if (passes == 0)
            effect_->End();
        return int(passes);
    }

    void BeginPass(int pass) override { effect_->BeginPass(UINT(pass)); }
    void EndPass() override { effect_->EndPass(); }
    HRESULT End() override { return effect_->End(); }
    // D3DX wants this before the device is reset, and OnResetDevice after it.
    void OnLostDevice() override { effect_->OnLostDevice(); }
    void OnResetDevice() override { effect_->OnResetDevice(); }

private:
    ComPtr<ID3DXEffect> effect_;
};

// `create` receives the two output pointers and returns the HRESULT, so the creators differ only
// in the D3DX call they pass. The path serves the log alone.
template <class Create>
std::unique_ptr<TEffect> Compile(const std::string& path, Create create)
{
    ComPtr<ID3DXEffect> effect;
    ComPtr<ID3DXBuffer> messages;
    const HRESULT result = create(effect.Put(), messages.Put());
    if (SUCCEEDED(result) && effect)
        return std::make_unique<TD3DXEffect>(std::move(effect));
    g_TextLog.Write("%s: D3DX cannot compile it (0x%08lX): %s", path.c_str(), result,
                    CompilerMessages(messages).c_str());
    return nullptr;
}

} // namespace

std::unique_ptr<TEffect> CreateD3DXEffect(IDirect3DDevice9* device, const std::string& path, ByteView source)
{
    return Compile(path, [&](ID3DXEffect** effect, ID3DXBuffer** messages) {
        return D3DXCreateEffect(device, source.data(), UINT(source.size()), nullptr, nullptr, 0, nullptr,
                                effect, messages);
    });
}

std::unique_ptr<TEffect> CreateD3DXEffectFromFile(IDirect3DDevice9* device, const std::string& path)
{
    return Compile(path, [&](ID3DXEffect** effect, ID3DXBuffer** messages) {
        return D3DXCreateEffectFromFileA(device, path.c_str(), nullptr, nullptr, 0, nullptr, effect,
                                         messages);
    });
}
