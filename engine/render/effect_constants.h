#pragma once

#include "engine/base/matrix.h"
#include "engine/formats/effect_file.h"

#include <span>

/// The value of an effect parameter, laid out as its constant registers. Each setter starts at the first
/// element and drops what does not fit.
class TEffectConstants {
public:
    explicit TEffectConstants(TEffectParameter declaration);

    const TEffectParameter& Declaration() const { return declaration_; }
    std::span<const Vec4> Registers() const { return registers_; }

    /// Element by element and row by row, without padding.
    void SetFloats(std::span<const float> values);
    /// One for each element. Nothing for a matrix parameter.
    void SetVectors(std::span<const Vec4> values);
    /// One for each element. Nothing for a scalar or vector parameter.
    void SetMatrices(std::span<const Mat4> values);

private:
    template <class ValueAt>
    void Fill(size_t count, ValueAt valueAt);

    TEffectParameter declaration_;
    std::vector<Vec4> registers_;
};
