/*
 * Appends raw bytes and zero-terminated texts to one growing buffer.
 */
#include "engine/formats/byte_writer.h"

void TByteWriter::Append(ByteView bytes)
{
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
}

void TByteWriter::WriteText(std::string_view text)
{
    Append(AsBytes(text));
    bytes_.push_back(0);
}
