// The names that effect files give to Direct3D 9's states and their values.
#pragma once

#include "engine/formats/effect_file.h"

#include <span>

struct TEffectConstant {
    const char* name;
    uint32_t value;
};

enum class EffectValueType {
    Integer, ///< Numbers and constants, joined by '|'.
    Color,   ///< An integer, or a float4 parameter.
    Float,
};

struct TEffectStateInfo {
    const char* name;
    EffectStateKind kind;
    uint32_t type;
    std::span<const TEffectConstant> constants = {};
    EffectValueType valueType = EffectValueType::Integer;

    /// The value of one of `constants`, named in any case.
    std::optional<uint32_t> FindConstant(std::string_view constantName) const;
};

/// In any case; null for a name that is no state.
const TEffectStateInfo* FindEffectState(std::string_view name);
