#pragma once

#include "engine/base/bytes.h"
#include "engine/base/vector.h"

/// A picture of red, green, blue and straight alpha in 0..1, with the top row first.
class TImage {
public:
    TImage(int width, int height, Vec4 fill = {});

    /// `shade(u, v)` gives the colour at each pixel's centre; u and v run from 0 to 1.
    template <class Shade>
    static TImage Paint(int width, int height, Shade shade)
    {
        TImage image(width, height);
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                image.At(x, y) = shade((float(x) + 0.5f) / float(width), (float(y) + 0.5f) / float(height));
        return image;
    }

    int Width() const { return width_; }
    int Height() const { return height_; }
    Vec4& At(int x, int y) { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }
    Vec4 At(int x, int y) const { return pixels_[size_t(y) * size_t(width_) + size_t(x)]; }

    /// Lays `color` over a pixel; nothing happens outside the picture.
    void Blend(int x, int y, Vec4 color);

    /// Rounded to bytes: RGB with 3 channels, RGBA with 4.
    Bytes ToBytes(int channels) const;

private:
    int width_, height_;
    std::vector<Vec4> pixels_;
};

Bytes EncodeTga(const TImage& image);
Bytes EncodePng(const TImage& image);
/// 24 bits: alpha is dropped.
Bytes EncodeBmp(const TImage& image);
Bytes EncodeJpeg(const TImage& image, int quality = 92);
