/*
 * Converts floats, vectors and matrices into the register layout of one effect parameter: the
 * setters differ only in the source they read, while Fill picks the register and component for
 * each value and stops at whichever ends first, the values or the parameter.
 */
#include "engine/render/effect_constants.h"

#include <algorithm>

namespace {

constexpr float Vec4::*kComponents[] = {&Vec4::x, &Vec4::y, &Vec4::z, &Vec4::w};

} // namespace

// declaration_ must stay declared before registers_, whose size is read from it after the move.
TEffectConstants::TEffectConstants(TEffectParameter declaration)
    : declaration_(std::move(declaration)), registers_(size_t(declaration_.RegisterCount()))
{
    SetFloats(declaration_.initial);
}

/// Takes the first `count` values from valueAt(element, row, column).
template <class ValueAt>
void TEffectConstants::Fill(size_t count, ValueAt valueAt)
{
    const auto rows = size_t(declaration_.rows), columns = size_t(declaration_.columns);
    for (size_t element = 0; element < size_t(declaration_.elements); ++element)
        for (size_t row = 0; row < rows; ++row)
            for (size_t column = 0; column < columns; ++column) {
                // Tested before valueAt, so a setter's source is not read past its end.
                if (count-- == 0)
                    return;
                // A matrix is stored by columns: with 4 rows and 3 columns, element 1, row 3,
                // column 2 lands in register 1 * 3 + 2 = 5, component w.
                float& slot = declaration_.IsMatrix()
                                  ? registers_[element * columns + column].*kComponents[row]
                                  : registers_[element].*kComponents[column];
                slot = valueAt(element, row, column);
            }
}

void TEffectConstants::SetFloats(std::span<const float> values)
{
    Fill(values.size(), [next = values.begin()](size_t, size_t, size_t) mutable { return *next++; });
}

void TEffectConstants::SetVectors(std::span<const Vec4> values)
{
    if (!declaration_.IsMatrix())
        Fill(values.size() * size_t(declaration_.columns),
             [&](size_t element, size_t, size_t column) { return values[element].*kComponents[column]; });
}

void TEffectConstants::SetMatrices(std::span<const Mat4> values)
{
    if (declaration_.IsMatrix())
        Fill(values.size() * size_t(declaration_.rows * declaration_.columns),
             [&](size_t element, size_t row, size_t column) { return values[element].m[row][column]; });
}
