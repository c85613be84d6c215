/*
 * Holds pictures as floating-point pixels and turns them into the bytes of image files. The
 * encoders share Encode, which rounds the pixels to the wanted number of channels and has
 * stb_image_write append its output piece by piece to one buffer.
 */
#include "content/bake/kit/image.h"

#include "engine/base/math.h"

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb_image_write.h>

namespace {

void AppendTo(void* file, void* data, int size)
{
    auto& bytes = *static_cast<Bytes*>(file);
    const auto* first = static_cast<const uint8_t*>(data);
    bytes.insert(bytes.end(), first, first + size);
}

template <class Encoder, class... Options>
Bytes Encode(const TImage& image, int channels, Encoder encoder, Options... options)
{
    Bytes file;
    // The temporary from ToBytes lives until this call ends, so the encoder can read it
    // throughout.
    encoder(AppendTo, &file, image.Width(), image.Height(), channels, image.ToBytes(channels).data(),
            options...);
    return file;
}

} // namespace

TImage::TImage(int width, int height, Vec4 fill)
    : width_(width), height_(height), pixels_(size_t(width) * size_t(height), fill)
{
}

void TImage::Blend(int x, int y, Vec4 color)
{
    // Leaving at zero alpha also keeps the division below from being 0 / 0 on a transparent pixel.
    if (x < 0 || y < 0 || x >= width_ || y >= height_ || color.w <= 0)
        return;
    Vec4& pixel = At(x, y);
    // Half alpha over a transparent pixel gives alpha 0.5 and the weight 1, so the hidden colour
    // does not show; over an opaque one it gives alpha 1 and the weight 0.5.
    const float alpha = color.w + pixel.w * (1 - color.w);
    pixel = ToVec4(Lerp(pixel.xyz(), color.xyz(), color.w / alpha), alpha);
}

Bytes TImage::ToBytes(int channels) const
{
    Bytes bytes;
    bytes.reserve(pixels_.size() * size_t(channels));
    for (const Vec4& pixel : pixels_) {
        const float values[] = {pixel.x, pixel.y, pixel.z, pixel.w};
        for (const float value : std::span(values, size_t(channels)))
            bytes.push_back(uint8_t(std::lround(Clamp(value, 0, 1) * 255)));
    }
    return bytes;
}

Bytes EncodeTga(const TImage& image)
{
    return Encode(image, 4, stbi_write_tga_to_func);
}

Bytes EncodePng(const TImage& image)
{
    return Encode(image, 4, stbi_write_png_to_func, 0);
}

Bytes EncodeBmp(const TImage& image)
{
    return Encode(image, 3, stbi_write_bmp_to_func);
}

Bytes EncodeJpeg(const TImage& image, int quality)
{
    return Encode(image, 3, stbi_write_jpg_to_func, quality);
}
