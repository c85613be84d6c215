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

    /// One value a cell, row by row.
    using TGrid = std::array<TComplex, kCells * kCells>;
    using TCellValues = std::array<double, kCells * kCells>;

    /// A new sea from the C library's random generator.
    TWaveSpectrum();

    /// The spectrum at `time` from the one at time 0, each cell turning at its own angular frequency. Only
    /// the rows up to kCells / 2 are evolved; row r below that also gives row kCells - 1 - r, reversed, with
    /// the real and imaginary parts of each value exchanged. Row kCells / 2 comes last and keeps its own.
    static void Evolve(const TGrid& initial, const TCellValues& frequencies, double time, TGrid& spectrum);

    /// `height` scales the waves, `choppiness` how far they move the water sideways.
    void UpdateWaves(float dt, float height, float choppiness);
    /// `i` runs along x and `j` along z, both from 0 to kCells; the last of each repeats the first.
    TPoint PointAt(int i, int j) const;

private:
    void ComputeDisplacement();
    double HeightAt(int i, int j) const;

    TGrid initial_;
    /// Of each cell, fixed: the length of its wave vector, and how fast its phase turns.
    TCellValues lengths_, frequencies_;
    /// Spectra while UpdateWaves works; afterwards the surface, with every second sign flipped.
    TGrid heights_, shiftX_, shiftZ_;
    double time_ = 0;
    float height_ = 0, choppiness_ = 0;
};
