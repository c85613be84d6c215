// What each shader version offers, after Microsoft's shader assembly reference.
#pragma once

#include "tests/content/shaders/shader_listing.h"

#include <map>

struct TShaderModel {
    const char* version;
    ShaderStage stage;
    int arithmeticSlots, textureSlots;
    /// How many registers each file has.
    std::map<std::string, int> readable, writable;
};

/// Null for a version that the shipped effects may not use.
const TShaderModel* FindShaderModel(std::string_view version);

enum class OpcodeForm {
    PerComponent, ///< Reads of each source what it writes.
    Fixed,        ///< Reads `reads` of each source.
    Scalar,       ///< Each source needs a replicate swizzle.
    Matrix,       ///< The second source is the first of as many registers as it has slots.
    Sample,
    Kill,
};

struct TOpcode {
    const char* name;
    /// In vs_1_1, vs_2_0 and ps_2_0; 0 where it does not exist.
    std::array<int, 3> slots;
    size_t sources;
    OpcodeForm form = OpcodeForm::PerComponent;
    TComponents reads = 0;
    /// Bit n: the destination may not be source n.
    unsigned apartFrom = 0;

    int SlotsIn(const TShaderModel& model) const;
};

/// Null for an instruction that the model lacks. Flow control is left out, since no shipped shader has any.
const TOpcode* FindOpcode(std::string_view name, const TShaderModel& model);
