#pragma once

#include "engine/base/vector.h"
#include "scene/nodes/water/fft.h"

#include <array>

/// The energy of the waves with the wave vector (kx, kz) under a wind of that velocity.
double PhillipsSpectrum(double amplitude, double kx, double kz, double windX, double windZ);

/// One square of open sea that repeats without a seam: a Phillips spectrum that moves as waves in deep water
/// do. Needs no device and never allocates.
class TWaveSpectrum {
public:
    static constexpr int kCells = 32;
    static constexpr float kLength = 128;
    static constexpr float kCellLength = kLength / kCells;

    struct TPoint {
        Vec3 position, normal;
    };

    /// A new sea from the C library's random generator.
    TWaveSpectrum();

    /// `height` scales the waves, `choppiness` how far they move the water sideways.
    void UpdateWaves(float dt, float height, float choppiness);
    /// `i` runs along x and `j` along z, both from 0 to kCells; the last of each repeats the first.
    TPoint PointAt(int i, int j) const;

private:
    using TGrid = std::array<TComplex, kCells * kCells>;

    void EvolveSpectrum();
    void ComputeDisplacement();
    double HeightAt(int i, int j) const;

    TGrid initial_;
    /// Of each cell, fixed: the length of its wave vector, and how fast its phase turns.
    std::array<double, kCells * kCells> lengths_, frequencies_;
    /// Spectra while UpdateWaves works; afterwards the surface, with every second sign flipped.
    TGrid heights_, shiftX_, shiftZ_;
    double time_ = 0;
    float height_ = 0, choppiness_ = 0;
};
