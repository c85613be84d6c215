#pragma once

#include "engine/base/resource_ref.h"

#include <string_view>
#include <vector>

/// Full-screen effects, drawn over the finished scene with a 512 x 512 copy of it on texture stage 0. Names
/// are compared in any case, and what is registered beyond a limit is ignored. Main thread only.
class TPostEffects {
public:
    static constexpr size_t kMaxEffects = 100;
    static constexpr size_t kMaxParameters = 30;
    static constexpr size_t kMaxPasses = 30;

    struct TParameter {
        std::string name;
        float value = 0;
    };

    struct TRecord {
        /// Of the effect file, for TEffectManager::Find.
        std::string name;
        int id = 0;
        std::vector<TParameter> parameters;
        /// Techniques of the file.
        std::vector<std::string> passes;
        bool enabled = true;
    };

    /// Once, after the device is created; the targets come back by themselves after a reset. Empties the
    /// list. Does nothing without vertex shader 2.0.
    void CreateTargets();

    /// Makes the effect current. One that exists loses its parameters and passes, but keeps its id and
    /// switch.
    void AddEffect(std::string_view name, int id);
    // These two extend the current effect.
    void AddPass(std::string_view technique);
    void AddParameter(std::string_view name, float value);

    /// Also makes the effect current.
    void SetParameterValue(std::string_view effect, std::string_view parameter, float value);
    void SetEnabled(std::string_view effect, bool enabled);
    /// Null when there is none. Valid until the list changes.
    const TRecord* Find(std::string_view effect) const;

    /// Draws the enabled effects: after the scene, before the GUI and Present. Nothing without the targets.
    void Apply();

private:
    int IndexOf(std::string_view effect) const;
    void CopyPicture() const;

    TResourceRef large_, smallA_, smallB_;
    int quadSlot_ = -1;
    std::vector<TRecord> records_;
    int current_ = -1;
};

extern TPostEffects g_PostEffects;
