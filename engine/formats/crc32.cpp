#include "engine/formats/crc32.h"

#include <array>
#include <cstring>

namespace {

constexpr uint32_t kPolynomial = 0xEDB88320;
constexpr size_t kSlice = 16;

/// kTables[n][b]: what the byte b adds to the remainder when n more bytes follow it.
constexpr auto kTables = [] {
    std::array<std::array<uint32_t, 256>, kSlice> tables{};
    for (uint32_t byte = 0; byte < 256; ++byte) {
        uint32_t crc = byte;
        for (auto& table : tables) {
            for (int bit = 0; bit < 8; ++bit)
                crc = (crc >> 1) ^ (crc & 1 ? kPolynomial : 0);
            table[byte] = crc;
        }
    }
    return tables;
}();

template <size_t Following>
uint32_t FoldWord(uint32_t word)
{
    return kTables[Following + 3][word & 0xFF] ^ kTables[Following + 2][(word >> 8) & 0xFF] ^
           kTables[Following + 1][(word >> 16) & 0xFF] ^ kTables[Following][word >> 24];
}

} // namespace

uint32_t Crc32(ByteView bytes)
{
    uint32_t crc = ~0u;
    for (; bytes.size() >= kSlice; bytes = bytes.subspan(kSlice)) {
        uint32_t words[4];
        std::memcpy(words, bytes.data(), kSlice);
        crc = FoldWord<0>(words[3]) ^ FoldWord<4>(words[2]) ^ FoldWord<8>(words[1]) ^
              FoldWord<12>(words[0] ^ crc);
    }
    for (const uint8_t byte : bytes)
        crc = (crc >> 8) ^ kTables[0][(crc ^ byte) & 0xFF];
    return ~crc;
}
