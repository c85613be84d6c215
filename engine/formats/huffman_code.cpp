/*
 * Builds the tables that turn bits into symbols: codes of up to kShortLength bits fill a direct
 * look-up table, and longer ones are found by comparing the bits with the end of each length's
 * range.
 */
#include "engine/formats/huffman_code.h"

#include <algorithm>

// No length may exceed kMaxLength and there may be at most kMaxSymbols of them, since they index
// fixed arrays.
bool THuffmanCode::Build(ByteView lengths)
{
    std::array<uint32_t, kMaxLength + 1> counts{};
    for (const uint8_t length : lengths)
        ++counts[length];
    counts[0] = 0;
    for (unsigned length = 1; length <= kMaxLength; ++length) {
        // The lengths 1, 2, 2 give the ends 16384 and 32768, which is exactly full.
        end_[length] = end_[length - 1] + (counts[length] << (kMaxLength - length));
        firstIndex_[length] = firstIndex_[length - 1] + counts[length - 1];
    }
    if (end_[kMaxLength] > 1u << kMaxLength)
        return false;

    auto nextIndex = firstIndex_;
    for (size_t symbol = 0; symbol < lengths.size(); ++symbol)
        if (lengths[symbol] != 0)
            symbols_[nextIndex[lengths[symbol]]++] = uint16_t(symbol);

    auto slot = shortCodes_.begin();
    // By now nextIndex holds the end of each length's symbols. A 9-bit code fills 4 slots, one for
    // each value of the 2 bits after it.
    for (unsigned length = 1; length <= kShortLength; ++length)
        for (uint32_t i = firstIndex_[length]; i < nextIndex[length]; ++i)
            slot = std::fill_n(slot, 1 << (kShortLength - length), Entry{symbols_[i], uint16_t(length)});
    // Length 0 sends Decode on to FindLongCode.
    std::fill(slot, shortCodes_.end(), Entry{});
    return true;
}

THuffmanCode::Entry THuffmanCode::FindLongCode(uint32_t bits) const
{
    for (unsigned length = kShortLength + 1; length <= kMaxLength; ++length) {
        if (bits < end_[length]) {
            const uint32_t rank = (bits - end_[length - 1]) >> (kMaxLength - length);
            return {symbols_[firstIndex_[length] + rank], uint16_t(length)};
        }
    }
    return {kNoSymbol, 0};
}
