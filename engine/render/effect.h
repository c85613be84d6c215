// One compiled effect file. For the effect manager only; everyone else goes through its handles.
#pragma once

#include "engine/base/bytes.h"
#include "engine/base/matrix.h"
#include "engine/formats/effect_file.h"
#include "engine/render/direct3d.h"

/// The operations are those of TEffectManager, which calls them in a valid order.
class TEffect {
public:
    virtual ~TEffect() = default;

    virtual void SetFloats(const char* name, std::span<const float> values) = 0;
    virtual void SetVectors(const char* name, std::span<const Vec4> values) = 0;
    virtual void SetMatrices(const char* name, std::span<const Mat4> values) = 0;
    virtual void CommitChanges() = 0;

    /// The number of passes; with none, End is not called.
    virtual int Begin(const char* technique) = 0;
    virtual void BeginPass(int pass) = 0;
    virtual void EndPass() {}
    virtual HRESULT End() = 0;

    virtual void OnLostDevice() {}
    virtual void OnResetDevice() {}
};

// Each of these logs why it gives null. `path` names the file in the log.

/// A file of our subset, run by the engine itself.
std::unique_ptr<TEffect> CreateAssemblyEffect(IDirect3DDevice9* device, const std::string& path,
                                              TEffectFile file);
/// Any other file, run by D3DX.
std::unique_ptr<TEffect> CreateD3DXEffect(IDirect3DDevice9* device, const std::string& path, ByteView source);
/// The same from the disk, where the file's #include lines can be followed.
std::unique_ptr<TEffect> CreateD3DXEffectFromFile(IDirect3DDevice9* device, const std::string& path);
