/*
 * Compiles effect files into a table and drives them through index handles. Init feeds files from
 * the disk or the pack to Compile, which extends entries_ and effects_ in step, so one index
 * serves both. Parameter setters reach any effect in the table through Resolve, while the pass
 * calls go through Open, which accepts only the effect in current_. Begin sets current_, BeginPass
 * and EndPass step through the passes with nextPass_, and End clears current_ again.
 */
#include "engine/render/effect_manager.h"

#include "engine/base/log.h"
#include "engine/render/effect.h"
#include "engine/render/render_device.h"
#include "engine/system/media_pack.h"

TEffectManager g_EffectManager;

namespace {

constexpr std::string_view kExtension = ".fx";
constexpr std::string_view kPackFolder = "Data\\Shaders";
constexpr std::string_view kPackModelFolder = "Data\\Shaders\\EMD";

// The engine's own parser goes first. Its refusal is no error yet, since D3DX may still take the
// file, so its message is logged only when D3DX fails too. Without a device the result is null and
// nothing is logged.
std::unique_ptr<TEffect> CreateEffect(const std::string& path, ByteView source, bool onDisk)
{
    IDirect3DDevice9* device = g_RenderDevice.Device();
    if (!device)
        return nullptr;
    TEffectError error;
    if (std::optional<TEffectFile> file = ParseEffectFile(AsText(source), error))
        return CreateAssemblyEffect(device, path, std::move(*file));

    auto effect = onDisk ? CreateD3DXEffectFromFile(device, path) : CreateD3DXEffect(device, path, source);
    if (!effect)
        g_TextLog.Write("%s(%d): %s", path.c_str(), error.line, error.message.c_str());
    return effect;
}

} // namespace

// Defined here because the header only forward-declares TEffect, and destroying effects_ needs the
// complete type.
TEffectManager::TEffectManager() = default;
TEffectManager::~TEffectManager() = default;

void TEffectManager::Init(HWND)
{
    if (UsePack)
        return LoadFromPack(LoadMediaResource());
    LoadFromDisk("Data//Shaders//*.fx", "Data//Shaders\\", false);
    LoadFromDisk("Data//Shaders//EMD//*.fx", "Data//Shaders//EMD//\\", true);
}

void TEffectManager::LoadFromDisk(const std::string& pattern, const std::string& folder, bool emd)
{
    WIN32_FIND_DATAA found;
    const HANDLE search = FindFirstFileA(pattern.c_str(), &found);
    if (search == INVALID_HANDLE_VALUE)
        return;
    do {
        const std::string path = folder + found.cFileName;
        if (const std::optional<Bytes> source = ReadFileBytes(path))
            Compile({found.cFileName, folder, emd}, *source, true);
        else
            g_TextLog.Write("%s: cannot be read", path.c_str());
    } while (FindNextFileA(search, &found));
    FindClose(search);
}

void TEffectManager::LoadFromPack(ByteView pack)
{
    for (const std::string& name : ListMembers(pack)) {
        if (!name.starts_with(kPackFolder) || !name.ends_with("fx"))
            continue;
        if (const std::optional<Bytes> source = ExtractMember(name, pack))
            Add({std::string(FileNameOf(name)), std::string(FolderOf(name)),
                 name.starts_with(kPackModelFolder)},
                *source);
        else
            g_TextLog.Write("%s: cannot be extracted", name.c_str());
    }
}

TEffectRef TEffectManager::Add(TEffectEntry entry, ByteView source)
{
    return Compile(std::move(entry), source, false);
}

TEffectRef TEffectManager::Compile(TEffectEntry entry, ByteView source, bool onDisk)
{
    for (size_t i = 0; i < entries_.size(); ++i)
        if (EqualsNoCase(entries_[i].fileName, entry.fileName) && entries_[i].folder == entry.folder)
            return {int(i)};

    std::unique_ptr<TEffect> effect = CreateEffect(entry.folder + entry.fileName, source, onDisk);
    if (!effect)
        return {};
    g_RenderDevice.CallAtShutdown([] { g_EffectManager.Release(); });
    // Both tables grow only after the effect exists, so a failed file cannot put them out of step.
    entries_.push_back(std::move(entry));
    effects_.push_back(std::move(effect));
    return {int(entries_.size()) - 1};
}

void TEffectManager::Release()
{
    // Must precede the clearing: End finds the open effect through effects_, and it resets
    // current_, which would otherwise name whatever takes that index next.
    End(current_);
    effects_.clear();
    entries_.clear();
}

void TEffectManager::OnLostDevice()
{
    for (const auto& effect : effects_)
        effect->OnLostDevice();
}

void TEffectManager::OnResetDevice()
{
    for (const auto& effect : effects_)
        effect->OnResetDevice();
}

TEffectRef TEffectManager::Find(std::string_view name) const
{
    for (size_t i = 0; i < entries_.size(); ++i) {
        const std::string_view file = entries_[i].fileName;
        // Comparing the lengths first keeps both substr calls in range, and no string is built.
        // "Terra" needs a file name of 5 + 3 = 8 characters, such as "terra.FX"; asking for
        // "Terra.fx" would not find that file.
        if (file.size() == name.size() + kExtension.size() &&
            EqualsNoCase(file.substr(0, name.size()), name) &&
            EqualsNoCase(file.substr(name.size()), kExtension))
            return {int(i)};
    }
    return {};
}

TEffect* TEffectManager::Resolve(TEffectRef effect) const
{
    return effect && effect.index < std::ssize(effects_) ? effects_[size_t(effect.index)].get() : nullptr;
}

TEffect* TEffectManager::Open(TEffectRef effect) const
{
    // With nothing open, current_ equals an empty handle; Resolve still turns that into null.
    return effect == current_ ? Resolve(effect) : nullptr;
}

void TEffectManager::SetFloat(TEffectRef effect, const char* name, float value)
{
    SetFloatArray(effect, name, {&value, 1});
}

void TEffectManager::SetFloatArray(TEffectRef effect, const char* name, std::span<const float> values)
{
    if (TEffect* target = Resolve(effect))
        target->SetFloats(name, values);
}

void TEffectManager::SetVector(TEffectRef effect, const char* name, Vec3 value)
{
    SetFloatArray(effect, name, std::array{value.x, value.y, value.z});
}

void TEffectManager::SetVector(TEffectRef effect, const char* name, Vec4 value)
{
    SetFloatArray(effect, name, std::array{value.x, value.y, value.z, value.w});
}

void TEffectManager::SetVectorArray(TEffectRef effect, const char* name, std::span<const Vec4> values)
{
    if (TEffect* target = Resolve(effect))
        target->SetVectors(name, values);
}

void TEffectManager::SetMatrix(TEffectRef effect, const char* name, const Mat4& value)
{
    SetMatrixArray(effect, name, {&value, 1});
}

void TEffectManager::SetMatrixArray(TEffectRef effect, const char* name, std::span<const Mat4> values)
{
    if (TEffect* target = Resolve(effect))
        target->SetMatrices(name, values);
}

void TEffectManager::CommitChanges(TEffectRef effect)
{
    if (TEffect* target = Open(effect))
        target->CommitChanges();
}

void TEffectManager::Begin(TEffectRef effect, const char* technique)
{
    TEffect* target = Resolve(effect);
    if (!target)
        return;
    // Comes after the check, so a handle that names nothing leaves the open technique alone. It
    // also empties current_, which stays so if the new technique has no passes.
    End(current_);
    passCount_ = target->Begin(technique);
    nextPass_ = 0;
    if (passCount_ > 0)
        current_ = effect;
}

bool TEffectManager::BeginPass(TEffectRef effect)
{
    TEffect* target = Open(effect);
    if (!target || nextPass_ >= passCount_)
        return false;
    // nextPass_ moves on in EndPass, not here, so the two calls must alternate.
    target->BeginPass(nextPass_);
    // After the pass has set its own states, so that this one wins.
    if (noCull_ == 1)
        g_RenderDevice.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
    return true;
}

void TEffectManager::EndPass(TEffectRef effect)
{
    if (TEffect* target = Open(effect)) {
        target->EndPass();
        ++nextPass_;
    }
}

// The handle comes by value, so Release and Begin may pass current_ itself although it is cleared
// here. Returns -1, a failed HRESULT, if the effect is not the open one.
HRESULT TEffectManager::End(TEffectRef effect)
{
    TEffect* target = Open(effect);
    if (!target)
        return -1;
    current_ = {};
    return target->End();
}
