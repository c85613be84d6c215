/*
 * Models a sea as a sum of many waves, held as a grid of complex amplitudes. The constructor draws
 * a random starting spectrum weighted by the wind. UpdateWaves turns it to the present time,
 * derives the sideways shifts and transforms all three grids in place. HeightAt and PointAt then
 * read the transformed grids and apply the sign and the user's scales, so they depend on an
 * earlier UpdateWaves.
 */
#include "scene/nodes/water/wave_spectrum.h"

#include <cstdlib>

namespace {

constexpr int kCells = TWaveSpectrum::kCells;
constexpr double kGravity = 10.81;
constexpr float kAmplitude = 0.00035f;
constexpr double kWindX = 0, kWindZ = 7;

constexpr size_t IndexOf(int i, int j)
{
    return size_t(i) * kCells + size_t(j);
}

/// The component of the wave vector in a row or column: 0 lies in the middle of the grid.
constexpr double WaveNumber(int index)
{
    constexpr float kStep = 0.049087387f; // one wave to the patch
    // At one step from the middle the wave is 2 pi / 0.0490874 = 128 units long.
    return (index - kCells / 2.0) * kStep;
}

double WaveVectorLength(int i, int j)
{
    return std::sqrt(WaveNumber(i) * WaveNumber(i) + WaveNumber(j) * WaveNumber(j));
}

/// A spectrum centred on its grid comes out of the transform with this factor.
constexpr double Checker(int i, int j)
{
    return (i + j) % 2 == 0 ? 1 : -1;
}

/// Two independent standard normal values, by the polar method.
TComplex GaussianPair()
{
    for (;;) {
        const double u = std::rand() * 2.0 / RAND_MAX - 1;
        const double v = std::rand() * 2.0 / RAND_MAX - 1;
        // Points outside the unit circle, about one in five, are thrown away and drawn anew, so
        // the number of std::rand calls varies.
        if (const double s = u * u + v * v; s < 1)
            return TComplex(u, v) * std::sqrt(-2 * std::log(s) / s);
    }
}

} // namespace

double PhillipsSpectrum(double amplitude, double kx, double kz, double windX, double windZ)
{
    const double k2 = kx * kx + kz * kz;
    // The still component has no direction and would divide by zero below.
    if (k2 == 0)
        return 0;
    const double wind2 = windX * windX + windZ * windZ;
    // The wind must not be zero, as wind2 is a divisor below. For the wind (0, 7) this is 49 /
    // 10.81, about 4.5; waves much longer than that are damped by the second exponential, and
    // short ones by the first.
    const double longest = wind2 / kGravity;
    // Squared below, so waves with and against the wind get equal energy and those straight across
    // it get none.
    const double along = kx * windX + kz * windZ;
    return amplitude * std::exp(-std::sqrt(k2)) * std::exp(-1 / (k2 * longest * longest)) / (k2 * k2) *
           along * along / (k2 * wind2);
}

TWaveSpectrum::TWaveSpectrum()
{
    constexpr float kRootOfHalf = 0.70710678f;
    for (int i = 0; i < kCells; ++i) {
        for (int j = 0; j < kCells; ++j) {
            const double energy = PhillipsSpectrum(kAmplitude, WaveNumber(i), WaveNumber(j), kWindX, kWindZ);
            // Amplitude goes with the root of energy. The root of a half splits the energy evenly
            // between the real and imaginary parts, so that the mean squared magnitude equals it.
            initial_[IndexOf(i, j)] = GaussianPair() * (std::sqrt(energy) * kRootOfHalf);
            lengths_[IndexOf(i, j)] = WaveVectorLength(i, j);
            // In deep water the frequency is the root of gravity times wave number, so long waves
            // swing more slowly than short ones.
            frequencies_[IndexOf(i, j)] = std::sqrt(float(kGravity) * lengths_[IndexOf(i, j)]);
        }
    }
}

void TWaveSpectrum::UpdateWaves(float dt, float height, float choppiness)
{
    time_ += dt;
    height_ = height;
    choppiness_ = choppiness;
    // Starts from initial_ and the total time on each call, because the transform below overwrites
    // heights_. Rounding errors therefore do not build up from frame to frame.
    Evolve(initial_, frequencies_, time_, heights_);
    // Must come before the transforms, since it reads heights_ while that still holds the
    // spectrum.
    ComputeDisplacement();
    for (TGrid* grid : {&shiftX_, &shiftZ_, &heights_})
        ComplexFFT2D(*grid, kCells, FftDirection::Inverse);
}

void TWaveSpectrum::Evolve(const TGrid& initial, const TCellValues& frequencies, double time, TGrid& spectrum)
{
    // Half of the rows are computed; the rest mirror them.
    for (int i = 0; i <= kCells / 2; ++i) {
        for (int j = 0; j < kCells; ++j) {
            const size_t own = IndexOf(i, j), mirror = IndexOf(kCells - 1 - i, kCells - 1 - j);
            const TComplex sum = initial[own] + initial[mirror], difference = initial[own] - initial[mirror];
            const double phase = frequencies[own] * time;
            const double cosine = std::cos(phase), sine = std::sin(phase);
            spectrum[own] = {sum.real() * cosine + difference.imag() * sine,
                             difference.real() * sine + difference.imag() * cosine};
            // Row kCells / 2 would mirror into the row before it, which is already done, so it
            // writes only itself.
            if (i < kCells / 2)
                spectrum[mirror] = {spectrum[own].imag(), spectrum[own].real()};
        }
    }
}

void TWaveSpectrum::ComputeDisplacement()
{
    for (int i = 0; i < kCells; ++i) {
        for (int j = 0; j < kCells; ++j) {
            const size_t index = IndexOf(i, j);
            const double k = lengths_[index];
            // Dividing by the length leaves only the wave's direction. For wave numbers in the
            // ratio 3 to 4, the shifts are -0.6 and -0.8 times the imaginary part of the height.
            // The still component gets none.
            const double pull = k == 0 ? 0 : -heights_[index].imag() / k;
            shiftX_[index] = {0, WaveNumber(i) * pull};
            shiftZ_[index] = {0, WaveNumber(j) * pull};
        }
    }
}

double TWaveSpectrum::HeightAt(int i, int j) const
{
    // Does not wrap, so i and j must lie in 0 to kCells - 1; PointAt wraps them before it calls.
    return heights_[IndexOf(i, j)].real() * Checker(i, j) * height_;
}

TWaveSpectrum::TPoint TWaveSpectrum::PointAt(int i, int j) const
{
    // Only the grid lookup wraps, while the position uses the unwrapped i and j. Index kCells thus
    // repeats the waves of index 0 one patch further on, and neighbouring tiles meet.
    const int row = i % kCells, column = j % kCells;
    const double chop = Checker(row, column) * choppiness_;
    const Vec3 position = {float(i * kCellLength + shiftX_[IndexOf(row, column)].imag() * chop),
                           float(HeightAt(row, column)),
                           float(j * kCellLength + shiftZ_[IndexOf(row, column)].imag() * chop)};

    // The last row and column have no neighbour ahead, and borrow the normals of the first.
    const int r = row % (kCells - 1), c = column % (kCells - 1);
    // Slopes come from the heights alone; the sideways shifts are left out. A flat sea gives the
    // normal (0, 1, 0).
    const auto riseX = float(HeightAt(r + 1, c) - HeightAt(r, c)),
               riseZ = float(HeightAt(r, c + 1) - HeightAt(r, c));
    return {position, Normalize({-kCellLength * riseX, 6, -kCellLength * riseZ})};
}
