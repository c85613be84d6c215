// The effect files of "Data\Shaders", found by name and driven through handles. See docs/effects.md.
#pragma once

#include "engine/base/bytes.h"
#include "engine/base/matrix.h"
#include "engine/base/win32.h"

class TEffect;

/// A handle of an effect. It owns nothing and stays valid until TEffectManager::Release. Every operation on
/// one that names nothing does nothing.
struct TEffectRef {
    /// Into the manager's table; -1 names nothing.
    int index = -1;

    explicit operator bool() const { return index >= 0; }
    bool operator==(const TEffectRef&) const = default;
};

struct TEffectEntry {
    /// With ".fx".
    std::string fileName;
    /// Ends in a separator.
    std::string folder;
    /// From "Data\Shaders\EMD": an effect for models.
    bool emd = false;
};

/// Main thread only. Only compiling allocates.
class TEffectManager {
public:
    TEffectManager();
    ~TEffectManager();

    /// Compiles every effect file that is not in the table yet. Needs the device. A file that fails is logged
    /// and gets no entry.
    void Init(HWND window = nullptr);
    /// The same for the effect files of a pack, which Init takes from the program's own.
    void LoadFromPack(ByteView pack);
    /// Compiles one file, as Init does. A path that is in the table already keeps its effect.
    TEffectRef Add(TEffectEntry entry, ByteView source);
    /// Empties the table; the device's shutdown does so too.
    void Release();

    void OnLostDevice();
    void OnResetDevice();

    /// The first effect whose file is `name` + ".fx", in any case. Cheap enough for every frame.
    TEffectRef Find(std::string_view name) const;
    /// In the order of compilation; a handle's index points into it.
    std::span<const TEffectEntry> Entries() const { return entries_; }

    // A parameter keeps its value until it is set again. Names are case-sensitive; one that the effect lacks
    // is ignored, and so are values beyond the parameter's size.
    void SetFloat(TEffectRef effect, const char* name, float value);
    void SetFloatArray(TEffectRef effect, const char* name, std::span<const float> values);
    void SetVector(TEffectRef effect, const char* name, Vec3 value);
    void SetVector(TEffectRef effect, const char* name, Vec4 value);
    void SetVectorArray(TEffectRef effect, const char* name, std::span<const Vec4> values);
    void SetMatrix(TEffectRef effect, const char* name, const Mat4& value);
    void SetMatrixArray(TEffectRef effect, const char* name, std::span<const Mat4> values);
    /// Sends to the device what was set since the current pass began.
    void CommitChanges(TEffectRef effect);

    // The pass loop; TEffectPasses is the way to write it. One technique is open at a time. A technique that
    // is missing, or whose shaders the device cannot run, has no passes.
    void Begin(TEffectRef effect, const char* technique);
    /// False when no pass remains.
    bool BeginPass(TEffectRef effect);
    void EndPass(TEffectRef effect);
    /// Restores the shaders and every state that the technique names. Negative on failure.
    HRESULT End(TEffectRef effect);

    /// While it is exactly 1, every pass that begins also switches culling off.
    void SetNoCullInPasses(int flag) { noCull_ = flag; }

    /// Init reads the media pack in place of the disk.
    bool UsePack = false;

private:
    void LoadFromDisk(const std::string& pattern, const std::string& folder, bool emd);
    TEffectRef Compile(TEffectEntry entry, ByteView source, bool onDisk);
    TEffect* Resolve(TEffectRef effect) const;
    TEffect* Open(TEffectRef effect) const;

    std::vector<TEffectEntry> entries_;
    std::vector<std::unique_ptr<TEffect>> effects_; ///< One for each entry.
    TEffectRef current_;                            ///< Between Begin and End, when its technique has passes.
    int passCount_ = 0;
    int nextPass_ = 0;
    int noCull_ = 0;
};

extern TEffectManager g_EffectManager;

/// The passes of one technique, ended properly however the loop is left:
///
///     for (TEffectPasses passes(effect, "Terra"); passes.Next();)
///         g_RenderDevice.DrawPrimitive(...);
class TEffectPasses {
public:
    TEffectPasses(TEffectRef effect, const char* technique) : effect_(effect)
    {
        g_EffectManager.Begin(effect_, technique);
    }
    TEffectPasses(const TEffectPasses&) = delete;
    TEffectPasses& operator=(const TEffectPasses&) = delete;
    ~TEffectPasses()
    {
        if (inPass_)
            g_EffectManager.EndPass(effect_);
        g_EffectManager.End(effect_);
    }

    /// Ends the current pass and begins the next; false when there is none.
    bool Next()
    {
        if (inPass_)
            g_EffectManager.EndPass(effect_);
        return inPass_ = g_EffectManager.BeginPass(effect_);
    }

private:
    TEffectRef effect_;
    bool inPass_ = false;
};
