#pragma once

#include "engine/formats/bit_reader.h"

#include <array>

/// A canonical prefix code: shorter codes come first, and codes of one length in the order of their symbols.
class THuffmanCode {
public:
    static constexpr unsigned kMaxLength = 15, kMaxSymbols = 298;
    /// What Decode gives for bits that are no code.
    static constexpr unsigned kNoSymbol = kMaxSymbols;

    /// From each symbol's code length, 0 for an unused one. False when there are more codes than can exist.
    bool Build(ByteView lengths);

    /// Takes at most kMaxLength bits, which the caller has made available.
    unsigned Decode(TBitReader& bits) const
    {
        Entry entry = shortCodes_[bits.Peek(kShortLength)];
        if (entry.length == 0) [[unlikely]]
            entry = FindLongCode(bits.Peek(kMaxLength));
        bits.Drop(entry.length);
        return entry.symbol;
    }

private:
    /// Codes up to this length are found by one look-up.
    static constexpr unsigned kShortLength = 11;

    struct Entry {
        uint16_t symbol : 12, length : 4;
    };

    Entry FindLongCode(uint32_t bits) const;

    std::array<Entry, 1 << kShortLength> shortCodes_{};
    /// By length: the end of its codes, padded to kMaxLength bits, and where its symbols start in symbols_.
    std::array<uint32_t, kMaxLength + 1> end_{}, firstIndex_{};
    std::array<uint16_t, kMaxSymbols> symbols_{};
};
