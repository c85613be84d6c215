#include "content/bake/gui/bakers.h"
#include "content/bake/gui/sprite.h"
#include "engine/base/math.h"

namespace {

constexpr uint32_t kWhite = 0xFFFFFF, kBlack = 0x000000, kInk = 0x2B3555;

/// Hue from left to right; saturation falls from top to bottom.
Vec4 PaletteColor(float u, float v)
{
    const float h = 6 * u;
    const Vec3 hue = {Clamp(std::abs(h - 3) - 1, 0, 1), Clamp(2 - std::abs(h - 2), 0, 1),
                      Clamp(2 - std::abs(h - 4), 0, 1)};
    return ToVec4(Lerp(hue, Vec3{0.5f, 0.5f, 0.5f}, v), 1);
}

/// A cross-hair with a light rim, to show on any colour.
TImage Pointer()
{
    TSprite pointer(16, 16, kWhite);
    for (const auto& [thickness, color] : {std::pair(4.0f, kWhite), std::pair(2.0f, kInk)})
        for (const Vec2 arm : {Vec2{1, 0}, Vec2{-1, 0}, Vec2{0, 1}, Vec2{0, -1}})
            pointer.Stroke({Vec2{8, 8} + arm * 3.5f, Vec2{8, 8} + arm * 6}, thickness, color);
    return pointer;
}

/// The editors black out the mask and then add the cursor. The tip is where they put the mouse.
void BakeCursor(const TBakeOutput& output)
{
    const std::vector<Vec2> arrow = {{5.5f, 1.5f}, {5.5f, 20.5f}, {10, 16.5f}, {13, 23.5f},
                                     {16, 22.2f},  {13, 15.4f},   {19, 15.2f}, {5.5f, 1.5f}};
    const auto paint = [&](uint32_t rim) {
        TSprite sprite(32, 32, kBlack);
        sprite.Box({}, {32, 32}, 0, kBlack, kBlack).Polygon(arrow, kWhite).Stroke(arrow, 1.5f, rim);
        return EncodeBmp(sprite);
    };
    output.Write("Data/GUI/Cur.BMP", paint(kBlack));
    output.Write("Data/GUI/Cur_alpha.BMP", paint(kWhite));
}

} // namespace

void BakePictures(const TBakeOutput& output)
{
    output.Write("Data/GUI/Pallete.jpg", EncodeJpeg(TImage::Paint(256, 256, PaletteColor), 98));
    output.Write("Data/GUI/Pointer.tga", EncodeTga(Pointer()));
    output.Write("Data/GUI/ColorArrow.tga",
                 EncodeTga(TSprite(16, 16, kInk).Polygon({{2, 8}, {12, 2}, {12, 14}}, kInk)));
    BakeCursor(output);
}
