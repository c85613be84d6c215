#include "scene/nodes/water/fft.h"

#include <bit>

namespace {

/// The product as the schoolbook has it. The library's operator also mends infinite results, in a call for
/// every product; the waves are finite.
TComplex Times(TComplex a, TComplex b)
{
    return {a.real() * b.real() - a.imag() * b.imag(), a.real() * b.imag() + a.imag() * b.real()};
}

/// Transforms the `count` elements that lie `stride` apart from `first` on.
void ComplexFFT(TComplex* first, size_t count, size_t stride, FftDirection direction)
{
    const auto at = [&](size_t index) -> TComplex& { return first[index * stride]; };
    for (size_t i = 1, reversed = 0; i < count; ++i) {
        size_t bit = count / 2;
        for (; reversed & bit; bit /= 2)
            reversed ^= bit;
        reversed |= bit;
        if (i < reversed)
            std::swap(at(i), at(reversed));
    }

    const double turn = direction == FftDirection::Forward ? -1 : 1;
    TComplex root = -1;
    for (size_t half = 1; half < count; half *= 2) {
        TComplex twiddle = 1;
        for (size_t offset = 0; offset < half; ++offset, twiddle = Times(twiddle, root)) {
            for (size_t i = offset; i < count; i += 2 * half) {
                const TComplex odd = Times(twiddle, at(i + half));
                at(i + half) = at(i) - odd;
                at(i) += odd;
            }
        }
        // Half the angle for the next stage.
        root = {std::sqrt((1 + root.real()) / 2), turn * std::sqrt((1 - root.real()) / 2)};
    }

    if (direction == FftDirection::Forward)
        for (size_t i = 0; i < count; ++i)
            at(i) /= double(count);
}

} // namespace

bool ComplexFFT2D(std::span<TComplex> grid, size_t side, FftDirection direction)
{
    if (!std::has_single_bit(side) || grid.size() != side * side)
        return false;
    for (size_t column = 0; column < side; ++column)
        ComplexFFT(&grid[column], side, side, direction);
    for (size_t row = 0; row < side; ++row)
        ComplexFFT(&grid[row * side], side, 1, direction);
    return true;
}
