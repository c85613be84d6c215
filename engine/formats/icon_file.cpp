/*
 * Reads an icon file's directory together with the images it points to, and writes that directory
 * in its resource form, where an id takes the place of each image's offset in the file.
 */
#include "engine/formats/icon_file.h"

#include "engine/formats/byte_reader.h"
#include "engine/formats/byte_writer.h"

namespace {

struct TDirectoryHeader {
    static constexpr uint16_t kIcon = 1;

    uint16_t reserved, type, count;
};

} // namespace

std::optional<std::vector<TIconImage>> ParseIconFile(ByteView file)
{
    TByteReader reader(file);
    const auto header = reader.Read<TDirectoryHeader>();
    if (header.reserved != 0 || header.type != TDirectoryHeader::kIcon || header.count == 0)
        return std::nullopt;

    std::vector<TIconImage> images;
    size_t unclaimed = file.size(); // entries that share their bytes must not multiply the file
    while (images.size() < header.count) {
        const auto description = reader.Read<decltype(TIconImage::description)>();
        const auto size = reader.Read<uint32_t>();
        // The offset counts from the start of the file, so a second reader fetches the image while
        // the first stays in the directory.
        TByteReader contents(file);
        contents.Skip(reader.Read<uint32_t>());
        const ByteView data = contents.Take(size);
        // In a file of 100 bytes, two entries that claim the same 60 are refused: after the first,
        // only 40 are left.
        if (!reader.Ok() || data.empty() || size > unclaimed)
            return std::nullopt;
        unclaimed -= size;
        images.push_back({description, Bytes(data.begin(), data.end())});
    }
    return images;
}

Bytes IconGroupResource(std::span<const TIconImage> images, uint16_t firstId)
{
    TByteWriter group;
    // The count is stored in 16 bits, so there may be at most 65535 images.
    group.Write(TDirectoryHeader{0, TDirectoryHeader::kIcon, uint16_t(images.size())});
    for (uint16_t id = firstId; const TIconImage& image : images) {
        group.Write(image.description);
        group.Write(uint32_t(image.data.size()));
        group.Write(id++);
    }
    return group.Data();
}
