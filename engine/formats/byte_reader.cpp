/*
 * Moves a bounds-checked cursor through bytes; every read ends in Take, where running short fails
 * the reader.
 */
#include "engine/formats/byte_reader.h"

#include <algorithm>

void TByteReader::Fail()
{
    ok_ = false;
    // Leaves nothing remaining, so any later read of a byte or more fails too.
    position_ = bytes_.size();
}

ByteView TByteReader::Take(size_t count)
{
    if (count > Remaining()) {
        Fail();
        return {};
    }
    position_ += count;
    return bytes_.subspan(position_ - count, count);
}

std::string_view TByteReader::ReadText()
{
    const std::string_view rest = AsText(bytes_.subspan(position_));
    const std::string_view text = rest.substr(0, rest.find('\0'));
    // Without a terminator this asks for one byte too many and fails.
    Skip(text.size() + 1);
    return ok_ ? text : std::string_view();
}

size_t TByteReader::ReadCount(size_t itemSize)
{
    const auto count = size_t(std::max(Read<int32_t>(), 0));
    if (count <= Remaining() / std::max<size_t>(itemSize, 1))
        return count;
    Fail();
    return 0;
}
