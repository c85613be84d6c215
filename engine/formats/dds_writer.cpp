/*
 * Builds an uncompressed 32-bit DDS file in memory: a 128-byte header, then the texels in the
 * order and byte layout that they already have.
 */
#include "engine/formats/dds_writer.h"

#include <cstring>

namespace {

struct TDdsHeader {
    char magic[4] = {'D', 'D', 'S', ' '};
    uint32_t size = 124;
    uint32_t flags = 0x100F; // caps, height, width, pitch and pixel format are given
    uint32_t height = 0, width = 0, pitch = 0, depth = 0, levels = 0;
    uint32_t reserved[11] = {};
    uint32_t formatSize = 32;
    uint32_t formatFlags = 0x41; // RGB with alpha
    uint32_t fourCc = 0, bitCount = 32;
    uint32_t masks[4] = {0x00FF0000, 0x0000FF00, 0x000000FF, 0xFF000000};
    uint32_t caps = 0x1000; // a texture
    uint32_t cubeCaps = 0;
    uint32_t unused[3] = {};
};
// The header is copied out as raw bytes, so padding would shift its fields: 4 bytes of magic and
// the 124 that `size` gives make 128.
static_assert(sizeof(TDdsHeader) == 128);

constexpr uint32_t kCapsComplex = 0x8;
constexpr uint32_t kCubeWithAllFaces = 0xFE00;

} // namespace

Bytes EncodeDds(const TDdsImage& image)
{
    TDdsHeader header;
    header.width = uint32_t(image.width);
    header.height = uint32_t(image.height);
    // Bytes in a row: a width of 256 gives 1024.
    header.pitch = header.width * 4;
    if (image.cube) {
        header.caps |= kCapsComplex;
        header.cubeCaps = kCubeWithAllFaces;
    }
    const auto texels = std::as_bytes(std::span(image.texels));
    Bytes file(sizeof header + texels.size());
    std::memcpy(file.data(), &header, sizeof header);
    // memcpy must not get a null pointer even for zero bytes, and an empty vector may hold one.
    if (!texels.empty())
        std::memcpy(file.data() + sizeof header, texels.data(), texels.size());
    return file;
}
