#include "engine/formats/crc32.h"

#include <array>
#include <cstring>

#ifdef __SSE2__
#include <wmmintrin.h>
#endif

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320;
constexpr size_t kSlice = 16;

/// The remainder multiplied by x to that power. The lowest bit is the highest power.
constexpr uint32_t Shift(uint32_t remainder, int bits)
{
    for (; bits > 0; --bits)
        remainder = (remainder >> 1) ^ (remainder & 1 ? kPolynomial : 0);
    return remainder;
}

/// kTables[n][b]: what the byte b adds to the remainder when n more bytes follow it.
constexpr auto kTables = [] {
    std::array<std::array<uint32_t, 256>, kSlice> tables{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t crc = byte;
        for (auto& table : tables)
            table[byte] = crc = Shift(crc, 8);
    }
    return tables;
}();

template <size_t Following>
uint32_t FoldWord(uint32_t word)
{
    return kTables[Following + 3][word & 0xFF] ^ kTables[Following + 2][(word >> 8) & 0xFF] ^
           kTables[Following + 1][(word >> 16) & 0xFF] ^ kTables[Following][word >> 24];
}

uint32_t UpdateByTables(uint32_t crc, ByteView bytes)
{
    for (; bytes.size() >= kSlice; bytes = bytes.subspan(kSlice)) {
        uint32_t words[4];
        std::memcpy(words, bytes.data(), kSlice);
        crc = FoldWord<0>(words[3]) ^ FoldWord<4>(words[2]) ^ FoldWord<8>(words[1]) ^
              FoldWord<12>(words[0] ^ crc);
    }
    for (const uint8_t byte : bytes)
        crc = (crc >> 8) ^ kTables[0][(crc ^ byte) & 0xFF];
    return crc;
}

#ifdef __SSE2__

/// Four slices are in flight at once, to hide the multiplier's latency.
constexpr size_t kLanes = 4, kRound = kLanes * kSlice;

/// Carry-less multiplication moves each slice one round forward without changing the remainder, until a
/// single round is left for the tables. `bytes` is a whole number of rounds.
[[gnu::target("pclmul")]] uint32_t UpdateByFolding(uint32_t crc, ByteView bytes)
{
    constexpr uint32_t kOne = 0x80000000;
    constexpr int64_t kLowFactor = int64_t{Shift(kOne, 8 * kRound + 32)} << 1;
    constexpr int64_t kHighFactor = int64_t{Shift(kOne, 8 * kRound - 32)} << 1;
    const __m128i factors = _mm_set_epi64x(kHighFactor, kLowFactor);

    __m128i lanes[kLanes];
    std::memcpy(lanes, bytes.data(), kRound);
    lanes[0] ^= _mm_cvtsi32_si128(int(crc));
    for (size_t at = kRound; at < bytes.size(); at += kRound) {
        const auto* next = reinterpret_cast<const __m128i_u*>(bytes.data() + at);
#pragma GCC unroll 4
        for (size_t i = 0; i < kLanes; ++i)
            lanes[i] = _mm_clmulepi64_si128(lanes[i], factors, 0x00) ^
                       _mm_clmulepi64_si128(lanes[i], factors, 0x11) ^ _mm_loadu_si128(next + i);
    }
    std::array<uint8_t, kRound> last;
    std::memcpy(last.data(), lanes, kRound);
    return UpdateByTables(0, last);
}

#endif

} // namespace

uint32_t Crc32(ByteView bytes)
{
    uint32_t crc = ~0u;
#ifdef __SSE2__
    if (const size_t bulk = bytes.size() / kRound * kRound;
        bulk > kRound && __builtin_cpu_supports("pclmul")) {
        crc = UpdateByFolding(crc, bytes.first(bulk));
        bytes = bytes.subspan(bulk);
    }
#endif
    return ~UpdateByTables(crc, bytes);
}
