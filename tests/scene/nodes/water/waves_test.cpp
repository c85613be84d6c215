// The computation behind the water, without a device.
#include "scene/nodes/water/wave_noise.h"
#include "scene/nodes/water/wave_spectrum.h"
#include "tests/support/near.h"

#include <numbers>

namespace {

// Inverse is checked against the plain double sum, with a positive exponent and no divisor.
// Forward must then give the input back, so the division by 32 * 32 belongs to Forward.
TEST(Fft, AgreesWithADirectTransformAndUndoesItself)
{
    constexpr size_t kSide = 32;
    std::vector<TComplex> input;
    for (size_t i = 0; i < kSide * kSide; ++i)
        input.emplace_back(std::sin(double(i * i)), std::cos(double(7 * i)));
    std::vector<TComplex> grid = input;
    ASSERT_TRUE(ComplexFFT2D(grid, kSide, FftDirection::Inverse));

    // A step of 7 shares no factor with 32, so the sampled outputs still fall in all columns and
    // rows at a seventh of the cost of the slow sum.
    for (size_t out = 0; out < grid.size(); out += 7) {
        TComplex sum;
        for (size_t in = 0; in < input.size(); ++in) {
            // Row times row plus column times column. Output 39 is row 1, column 7 and input 33 is
            // row 1, column 1, so the product is 1 + 7 = 8 and the turn is 8 / 32, a quarter.
            const size_t product = out / kSide * (in / kSide) + out % kSide * (in % kSide);
            const auto turns = double(product) / kSide;
            sum += input[in] * std::polar(1.0, 2 * std::numbers::pi * turns);
        }
        ASSERT_LT(std::abs(grid[out] - sum), 1e-9) << out;
    }
    ASSERT_TRUE(ComplexFFT2D(grid, kSide, FftDirection::Forward));
    for (size_t i = 0; i < grid.size(); ++i)
        ASSERT_LT(std::abs(grid[i] - input[i]), 1e-12) << i;
    // The span holds exactly 3 x 3 values, so it is the side that is refused and not a wrong
    // length.
    EXPECT_FALSE(ComplexFFT2D(std::span(grid).first(9), 3, FftDirection::Inverse));
}

TEST(WaveSpectrum, HasNoEnergyAtRestOrAcrossTheWind)
{
    // The formula divides by the fourth power of the wave vector's length, so a zero vector needs
    // an answer of its own. Without it the result would be no number, which is not equal to 0.
    EXPECT_EQ(PhillipsSpectrum(1, 0, 0, 0, 7), 0);
    EXPECT_EQ(PhillipsSpectrum(1, 0.5, 0, 0, 7), 0);
    // e^-0.5 * e^(-1 / (0.25 * 4.53284^2)) / 0.5^4
    EXPECT_NEAR(PhillipsSpectrum(1, 0, -0.5, 0, 7), 7.9878, 1e-3);
}

TEST(WaveSpectrum, EvolvesHalfTheRowsAndMirrorsTheRestWithTheirPartsExchanged)
{
    constexpr int kCells = TWaveSpectrum::kCells;
    constexpr auto at = [](int i, int j) { return size_t(i) * kCells + size_t(j); };
    TWaveSpectrum::TGrid initial, spectrum;
    // A cell and its mirror never have the same real part here, so a swapped operand or a lost
    // sign shows in the sums below.
    for (int i = 0; i < kCells; ++i)
        for (int j = 0; j < kCells; ++j)
            initial[at(i, j)] = {1 + i + 0.01 * j, 0.5 - 0.1 * i + 0.003 * j};
    TWaveSpectrum::TCellValues frequencies;
    // With frequency 2 the three times give phases of no turn, a quarter turn and a half turn.
    // Sine and cosine are then 0, 1 or -1, which leaves plain sums and differences to expect.
    frequencies.fill(2);

    struct Case {
        double time;
        /// Of a cell whose own value at time 0 is a and whose mirror's is b.
        TComplex (*expected)(TComplex a, TComplex b);
    };
    constexpr double kPi = std::numbers::pi;
    constexpr Case kCases[] = {
        {0, [](TComplex a, TComplex b) { return TComplex(a.real() + b.real(), a.imag() - b.imag()); }},
        {kPi / 4, [](TComplex a, TComplex b) { return TComplex(a.imag() - b.imag(), a.real() - b.real()); }},
        {kPi / 2, [](TComplex a, TComplex b) { return TComplex(-a.real() - b.real(), b.imag() - a.imag()); }},
    };
    for (const auto& [time, expected] : kCases) {
        TWaveSpectrum::Evolve(initial, frequencies, time, spectrum);
        for (int i = 0; i <= kCells / 2; ++i) {
            for (int j = 0; j < kCells; ++j) {
                const TComplex own = spectrum[at(i, j)];
                // The mirror is counted back from the last row and column at once: cell (3, 5)
                // pairs with (28, 26).
                const TComplex a = initial[at(i, j)], b = initial[at(kCells - 1 - i, kCells - 1 - j)];
                ASSERT_LT(std::abs(own - expected(a, b)), 1e-12) << time << ": " << i << ", " << j;
                // Row 16 is its own; rows 17 to 31 mirror rows 14 to 0.
                if (i < kCells / 2 - 1) {
                    const TComplex mirror = spectrum[at(kCells - 1 - i, kCells - 1 - j)];
                    // Exact equality holds because the mirrored half takes over the computed parts
                    // in exchanged order. Evolving it separately could differ in the last bits.
                    ASSERT_EQ(mirror, TComplex(own.imag(), own.real())) << time << ": " << i << ", " << j;
                }
            }
        }
    }
}

TEST(WaveSpectrum, MakesSmoothWavesWhoseEdgesMeet)
{
    // The seed is set before the object is made, so whatever its constructor takes from std::rand
    // repeats from run to run.
    std::srand(1);
    const auto waves = std::make_unique<TWaveSpectrum>();
    waves->UpdateWaves(12.3f, 1, 1);
    float energy = 0, roughness = 0, shift = 0;
    // Index 32 is one past the last cell and must stand for cell 0 again, shifted by 32 cells of 4
    // units, which is 128. Positions are compared with a tolerance because of that addition,
    // normals exactly.
    for (int n = 0; n <= 32; ++n) {
        EXPECT_TRUE(Near(waves->PointAt(32, n).position, waves->PointAt(0, n).position + Vec3{128, 0, 0}));
        EXPECT_TRUE(Near(waves->PointAt(n, 32).position, waves->PointAt(n, 0).position + Vec3{0, 0, 128}));
        EXPECT_EQ(waves->PointAt(32, n).normal, waves->PointAt(0, n).normal);
        EXPECT_EQ(waves->PointAt(n, 32).normal, waves->PointAt(n, 0).normal);
    }
    // Ends at 30 so that the neighbour at i + 1 is a cell of its own and not the repeated edge.
    for (int i = 0; i < 31; ++i) {
        for (int j = 0; j < 31; ++j) {
            const auto [position, normal] = waves->PointAt(i, j);
            const float rise = waves->PointAt(i + 1, j).position.y - position.y;
            // The normal leans against the rise towards the next point in x, at two thirds of it:
            // a rise of 0.3 gives -0.2. Dividing by y makes the check independent of the normal's
            // length.
            ASSERT_NEAR(normal.x / normal.y, -4 * rise / 6, 1e-4);
            energy += position.y * position.y;
            roughness += rise * rise;
            // How far a point has moved sideways from its resting place at 4 * j. The waves must
            // displace points horizontally too, by more than one unit somewhere.
            shift = std::max(shift, std::abs(position.z - 4 * float(j)));
        }
    }
    // The root of the mean squared height, which has to lie between 1 and 3.
    EXPECT_NEAR(std::sqrt(energy / (31 * 31)), 2, 1);
    EXPECT_LT(roughness, energy); // four times as much if every second sign were left flipped
    EXPECT_GT(shift, 1);
}

/// Every tile is level but tile 1, which has one peak at column 2 of row 0.
std::vector<TWaveNoise::TTile> OnePeak()
{
    std::vector<TWaveNoise::TTile> tiles(TWaveNoise::kTileCount);
    tiles[1][2] = 32768;
    return tiles;
}

TEST(WaveNoise, MatchesHeightsWorkedOutByHand)
{
    // Four equal octaves weigh 4096 each. At time 0 tile 1 has half of that, and the peak comes out as 2048.
    const auto noise = std::make_unique<TWaveNoise>(OnePeak());
    // Counts below 4 are raised to 4, so the three rounds must give the same heights.
    for (const int octaves : {4, 1, -5}) {
        noise->GenerateHeights(0, {.falloff = 1, .octaveStep = 1, .octaves = octaves});
        // Octaves 0 to 3 have cells of 8, 4, 2 and 1 points, and a tile repeats after 16 cells.
        // Point 16 is therefore column 2 in octave 0, while the others find columns 4, 8 and 0
        // there, which are level.
        EXPECT_EQ(noise->HeightAt(16, 0), 2048);                // octave 0 alone
        EXPECT_EQ(noise->HeightAt(20, 4), 512);                 // halfway across and down its cell
        // Column 10 is 1.25 cells along in octave 0, a quarter of the way to the peak, and 2.5
        // cells along in octave 1, halfway down from it.
        EXPECT_EQ(noise->HeightAt(10, 0), 2048 / 4 + 2048 / 2); // octaves 0 and 1
        EXPECT_EQ(noise->HeightAt(2, 16), 2048);                // octave 3 repeats
        // In octave 2 this is column 18, which wraps to 2, and row 15.5, halfway between the level
        // row 15 and row 0 of the next repeat.
        EXPECT_EQ(noise->HeightAt(36, 31), 1024);               // octave 2 wraps
    }
    // The count is cut to 32. The total weight of 16384 is then shared by 32 octaves, 512 each,
    // and half of that is 256. Forty octaves would give 204.
    noise->GenerateHeights(0, {.falloff = 1, .octaveStep = 1, .octaves = 40});
    EXPECT_EQ(noise->HeightAt(16, 0), 256);
    // Half a step after the ring of 256 tiles has closed, tile 1 has two thirds.
    noise->GenerateHeights(256.5, {.falloff = 1, .octaveStep = 1, .octaves = 4});
    // Two thirds of 4096 is 2730.67, and the fraction is dropped.
    EXPECT_EQ(noise->HeightAt(16, 0), 2730);

    std::array<uint16_t, TWaveNoise::kSize> row;
    noise->WriteRow(0, row);
    // Rows are written as unsigned values with level water at 0x8000, so that troughs fit as well.
    EXPECT_EQ(row[16], 0x8000 + 2730);
}

} // namespace
