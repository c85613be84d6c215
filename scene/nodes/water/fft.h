// In-place radix-2 fast Fourier transforms. Nothing here allocates.
#pragma once

#include <complex>
#include <span>

using TComplex = std::complex<double>;

enum class FftDirection {
    /// With e^(-i) factors, scaled by 1 / n.
    Forward = 1,
    /// With e^(+i) factors, not scaled.
    Inverse = -1,
};

/// A square grid, row by row. False, with nothing changed, unless `side` is a power of two and fits `grid`.
bool ComplexFFT2D(std::span<TComplex> grid, size_t side, FftDirection direction);
