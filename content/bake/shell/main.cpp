// The pictures of the screensaver's shell: clock glyphs, loading screen, dialog bitmaps and icon.

#include "content/bake/kit/lettering.h"
#include "content/bake/kit/noise.h"
#include "content/bake/kit/output.h"
#include "content/bake/shell/poster.h"
#include "engine/base/text.h"
#include "engine/formats/byte_writer.h"

#include <algorithm>

namespace {

constexpr Vec4 kIvory = ToVec4(Rgb(0xFBEBD0), 1);
constexpr Vec3 kBrass = Rgb(0xE3B673);

/// The glyphs are opaque and stand edge to edge, so together they form one plate in the colour of deep water.
TImage Glyph(std::string_view character)
{
    TImage tile = TImage::Paint(64, 64, [](float, float v) {
        const bool rim = std::abs(v - 0.5f) > 0.47f;
        return ToVec4(rim ? Rgb(0x7C7070) : Rgb(0x293452), 1);
    });
    const float baseline = character == ":" ? 45 : 50;
    TLettering("DejaVuSerif.ttf", 50).DrawCentred(tile, {32, baseline}, character, kIvory);
    return tile;
}

void WriteGlyphs(const TBakeOutput& output)
{
    const auto write = [&](const std::string& name, std::string_view character) {
        output.Write("SaverData/Digits/digit_" + name + ".jpg", EncodeJpeg(Glyph(character), 96));
    };
    for (const char character : std::string_view("0123456789AMP"))
        write({character}, {&character, 1});
    write("dot", ".");
    write("ddot", ":");
}

/// The poster with the program's name on its sea; `size` is the lettering's share of the height.
TImage TitledPoster(int width, int height, TPosterView view, float size, float baseline)
{
    TImage image = PaintPoster(width, height, view);
    const float em = size * float(height);
    TLettering("DejaVuSerif.ttf", em, em * 0.28f)
        .DrawCentred(image, {float(width) / 2, baseline * float(height)}, "VEILSAVER", kIvory);
    return image;
}

TImage LoadingScreen()
{
    TImage image = TitledPoster(1024, 768, kWholePoster, 0.06f, 0.85f);
    TLettering("DejaVuSans.ttf", 15, 6)
        .DrawCentred(image, {512, 692}, "LIGHTING THE LAMP", ToVec4(kBrass, 0.9f));
    return image;
}

/// A double brass rule with a stud, fading away from its corner of the screen.
TImage Corner(bool right, bool lower)
{
    return TImage::Paint(256, 128, [&](float u, float v) {
        const Vec2 p = {(right ? 1 - u : u) * 256, (lower ? 1 - v : v) * 128};
        const float edge = std::min(p.x, p.y);
        const float rules =
            std::max(Saturate(1.5f - std::abs(edge - 22)), Saturate(1 - std::abs(edge - 29.5f)));
        const float stud = Saturate(6 - std::abs(p.x - 42) - std::abs(p.y - 42));
        const float fade = SmoothStep(250, 90, p.x) * SmoothStep(124, 50, p.y);
        return ToVec4(kBrass, 0.85f * std::max(rules, stud) * fade);
    });
}

/// One image of an icon file: a 32-bit bitmap, bottom row first, and a mask that hides nothing.
Bytes IconImage(int size)
{
    TImage image = PaintPoster(size, size, kEmblem);
    const float half = float(size) / 2, radius = float(size) / 5;
    const auto beyond = [&](int i) {
        return std::max(std::abs(float(i) + 0.5f - half) - half + radius, 0.0f);
    };

    TByteWriter out;
    for (const int32_t field : {40, size, 2 * size, 1 | 32 << 16, 0, 0, 0, 0, 0, 0})
        out.Write(field);
    for (int y = size - 1; y >= 0; --y) {
        for (int x = 0; x < size; ++x) {
            const float cover = Saturate(radius + 0.5f - Length(Vec2{beyond(x), beyond(y)}));
            out.Write(PackColor(ToVec4(image.At(x, y).xyz(), cover)));
        }
    }
    out.Append(Bytes(size_t((size + 31) / 32 * 4 * size)));
    return out.Data();
}

Bytes Icon()
{
    constexpr int kSizes[] = {16, 32, 48, 64};
    constexpr size_t kHeaderSize = 6, kEntrySize = 16;
    TByteWriter directory, images;
    for (const size_t field : {size_t(0), size_t(1), std::size(kSizes)})
        directory.Write(uint16_t(field));
    for (const int size : kSizes) {
        const Bytes image = IconImage(size);
        for (const int field : {size | size << 8, 0, 1, 32}) // size, no palette, planes, bits
            directory.Write(uint16_t(field));
        directory.Write(uint32_t(image.size()));
        directory.Write(uint32_t(kHeaderSize + kEntrySize * std::size(kSizes) + images.Data().size()));
        images.Append(image);
    }
    directory.Append(images.Data());
    return directory.Data();
}

} // namespace

int main(int argc, char** argv)
{
    const TBakeOutput output(argc, argv);
    WriteGlyphs(output);

    output.Write("SaverData/Notification/Loader.jpg", EncodeJpeg(LoadingScreen()));
    for (const bool right : {false, true})
        for (const bool lower : {false, true})
            output.Write(
                Format("SaverData/Notification/4loader_%c%c.tga", right ? 'r' : 'l', lower ? 'd' : 'u'),
                EncodeTga(Corner(right, lower)));

    // Each has the size of its place in the dialogs, as laid out with the usual font, or in the preview box.
    // A dialog that has less room scales its picture down.
    constexpr TPosterView kCloser = {{0.08f, 0.52f}, 0.66f};
    output.Write("SaverData/Bitmap/Preview.bmp", EncodeBmp(TitledPoster(152, 112, kCloser, 0.12f, 0.92f)));
    output.Write("SaverData/Bitmap/screen_settings.bmp",
                 EncodeBmp(TitledPoster(200, 142, kCloser, 0.11f, 0.91f)));
    output.Write("SaverData/Bitmap/Logo.bmp", EncodeBmp(PaintPoster(66, 68, {{-0.1f, 0.52f}, 0.44f})));
    output.Write("SaverData/Bitmap/LogoTova.bmp", EncodeBmp(PaintPoster(120, 116, kEmblem)));
    output.Write("SaverData/Bitmap/About.bmp", EncodeBmp(PaintPoster(73, 75, kEmblem)));
    output.Write("SaverData/Bitmap/icon.ico", Icon());
}
