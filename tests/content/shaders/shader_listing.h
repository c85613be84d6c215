// Shader assembly language, split into instructions and operands. It judges nothing but the syntax.
#pragma once

#include "engine/formats/effect_file.h"

/// Bit 0 is x, bit 3 is w.
using TComponents = unsigned;
inline constexpr TComponents kX = 1, kXY = 3, kXYZ = 7, kW = 8, kXYZW = 15;

struct TRegister {
    /// In lower case: "r", "c", "opos", "ot".
    std::string file;
    int number = 0;
    // NOLINTNEXTLINE(modernize-use-nullptr): it takes the 0 of the generated comparison for a pointer
    auto operator<=>(const TRegister&) const = default;

    std::string Name() const { return file + std::to_string(number); }
};

struct TOperand {
    TRegister reg;
    bool negated = false;
    /// The component of a0 that is added to the number, or 0.
    TComponents relative = 0;
    /// What follows the dot, spelled with x, y, z and w.
    std::string suffix;

    /// The suffix as a source: four letters, the last repeated as needed.
    std::string Swizzle() const;
    /// The suffix as a destination.
    TComponents Mask() const;
    /// What the swizzle fetches for the given components of the result.
    TComponents Fetches(TComponents used) const;
};

struct TInstruction {
    int line = 0;
    /// "mul" of "mul_sat_pp".
    std::string opcode;
    std::vector<std::string> modifiers;
    /// Of a `def` only the register.
    std::vector<TOperand> operands;
};

struct TShaderListing {
    /// Such as "vs_2_0".
    std::string version;
    std::vector<TInstruction> instructions;
};

/// Lines that cannot be understood are left out and added to `errors`.
TShaderListing ParseShaderListing(const TEffectShader& shader, std::vector<TEffectError>& errors);
