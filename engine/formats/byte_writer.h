#pragma once

#include "engine/base/bytes.h"

#include <type_traits>

/// Lays out a binary file: little-endian and unaligned, the counterpart of TByteReader.
class TByteWriter {
public:
    template <class T>
    void Write(const T& value)
    {
        static_assert(std::is_trivially_copyable_v<T> && !std::is_pointer_v<T>);
        Append({reinterpret_cast<const uint8_t*>(&value), sizeof(T)});
    }

    void Append(ByteView bytes);
    /// The text and a terminating zero.
    void WriteText(std::string_view text);

    const Bytes& Data() const { return bytes_; }

private:
    Bytes bytes_;
};
