#pragma once

#include "engine/formats/byte_writer.h"

/// Lays out a RAR 2.0 archive of stored members. The same members always give the same bytes.
class TRarWriter {
public:
    TRarWriter();

    /// `name` may use either separator. False, adding nothing, when the name or the contents exceed the
    /// format.
    [[nodiscard]] bool Add(std::string_view name, ByteView contents);

    /// A complete archive after every Add.
    const Bytes& Data() const { return archive_.Data(); }

private:
    void WriteHeader(const TByteWriter& header);

    TByteWriter archive_;
};
