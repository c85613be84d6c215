#pragma once

#include "content/bake/show/patch.h"

/// The length of a patch's longest row and of its longest column, in metres.
Vec2 MeasurePatch(const TPatch& patch);

struct TTexel {
    Vec3 position, normal; ///< placed, and with the relief
    TFinish finish;
};

/// A patch, painted on a grid of texels whose outermost lie on its edges.
class TCanvas {
public:
    /// At least 2 by 2.
    TCanvas(const TPatch& patch, int width, int height);

    int Width() const { return width_; }
    int Height() const { return height_; }
    /// The nearest texel.
    const TTexel& At(int x, int y) const
    {
        return texels_[size_t(std::clamp(y, 0, height_ - 1)) * size_t(width_) +
                       size_t(std::clamp(x, 0, width_ - 1))];
    }

private:
    template <class Edit>
    void ForEachTexel(Edit edit);
    void FindNormals();

    int width_, height_;
    std::vector<TTexel> texels_;
};
