#pragma once

#include "engine/base/bytes.h"

#include <cstring>
#include <type_traits>

/// The cursor through which every binary format is read. Little-endian, unaligned and bounds-checked: a read
/// past the end fails the reader for good and gives zeros, so a parser need only look at Ok() in its loops
/// and at its end.
class TByteReader {
public:
    explicit TByteReader(ByteView bytes) : bytes_(bytes) {}

    bool Ok() const { return ok_; }
    size_t Position() const { return position_; }
    size_t Remaining() const { return bytes_.size() - position_; }
    /// For a parser that finds the data inconsistent.
    void Fail();

    /// The next `count` bytes; empty when they are not there.
    ByteView Take(size_t count);
    void Skip(size_t count) { Take(count); }
    /// A zero-terminated text, without its terminator.
    std::string_view ReadText();
    /// A signed 32-bit count, of which negative means none. Fails unless that many items of at least
    /// `itemSize` bytes can follow, so memory may be reserved for the result.
    size_t ReadCount(size_t itemSize);

    template <class T>
    T Read()
    {
        static_assert(std::is_trivially_copyable_v<T>);
        T value{};
        if (const ByteView bytes = Take(sizeof(T)); !bytes.empty())
            std::memcpy(&value, bytes.data(), sizeof(T));
        return value;
    }

private:
    ByteView bytes_;
    size_t position_ = 0;
    bool ok_ = true;
};
