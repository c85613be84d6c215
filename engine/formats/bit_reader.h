#pragma once

#include "engine/base/bytes.h"

#include <cstring>

/// Reads bits, the highest of each byte first. Past the end it gives zeros, so a decoder need only look at
/// Overrun() now and then. Small enough to be copied into registers for a hot loop.
class TBitReader {
public:
    explicit TBitReader(ByteView bytes) : bytes_(bytes) {}

    /// Makes the next 56 bits available to Peek, Drop and Take.
    void Refill()
    {
        uint64_t next = 0;
        if (position_ + sizeof next <= bytes_.size()) [[likely]]
            std::memcpy(&next, bytes_.data() + position_, sizeof next);
        else if (position_ < bytes_.size())
            next = LastBytes(bytes_.subspan(position_));
        window_ |= __builtin_bswap64(next) >> available_;
        position_ += (63 - available_) / 8;
        available_ |= 56;
    }

    /// 0 to 32 bits; two shifts, because one by 64 is undefined.
    uint32_t Peek(unsigned count) const { return uint32_t(window_ >> 1 >> (63 - count)); }

    void Drop(unsigned count)
    {
        window_ <<= count;
        available_ -= count;
    }

    uint32_t Take(unsigned count)
    {
        const uint32_t bits = Peek(count);
        Drop(count);
        return bits;
    }

    /// Negative once more was read than there is.
    int64_t BitsLeft() const { return (int64_t(bytes_.size()) - int64_t(position_)) * 8 + available_; }
    bool Overrun() const { return BitsLeft() < 0; }

private:
    static uint64_t LastBytes(ByteView rest)
    {
        uint64_t padded = 0;
        std::memcpy(&padded, rest.data(), rest.size());
        return padded;
    }

    ByteView bytes_;
    size_t position_ = 0;
    uint64_t window_ = 0;
    unsigned available_ = 0;
};
