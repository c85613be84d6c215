/*
 * Lets the user pick a colour by dragging over a palette for hue and saturation, or along a band
 * for lightness. The choice is held as hue, saturation and lightness in color_, and converted to
 * and from RGB at the edges. OnLeftDown picks the area, DragTo turns pointer positions into
 * color_, and Draw calls UpdateLayout first, so the markers, swatch and fields follow the colour
 * at the next draw. Init has to come first, since the other methods use the child pointers it
 * sets.
 */
#include "gui/widgets/color_picker.h"

#include "engine/base/math.h"
#include "engine/render/texture_manager.h"
#include "gui/make_widget.h"
#include "gui/skin.h"
#include "gui/widgets/buttons.h"
#include "gui/widgets/edit_box.h"
#include "gui/widgets/static.h"

#include <algorithm>

namespace {

constexpr TGuiRect kPalette = GuiPixels(20, 10, 256, 256);
constexpr TGuiRect kLightnessBand = GuiPixels(280, 10, 32, 256);
// Only its size lasts: UpdateLayout moves both markers that start out here.
constexpr TGuiRect kMarker = GuiPixels(20, 20, 16, 16);
constexpr uint32_t kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;

Base_Widget* AddPicture(Base_Widget& parent, const GUI_Skin& skin, std::string_view name, TGuiRect rect,
                        std::string_view file)
{
    auto& picture = MakeWidget<GUI_Static>(parent, skin, name, rect);
    picture.SetImageShown(true);
    picture.SetImage(g_TextureManager.Load(file, ""));
    return &picture;
}

} // namespace

// Builds the pure colour of the hue, pulls it towards mid grey by the saturation, then scales it
// to black below lightness 0.5 or blends it to white above. At exactly 0.5 both formulas give c,
// so there is no jump.
Vec3 HslToRgb(THslColor color)
{
    // Six sectors, with red at 0, green at 2 and blue at 4. Hue 0 gives 2, 0 and -2, clamped to
    // pure red; with saturation 1 and lightness 0.75 the result is 1, 0.5, 0.5.
    const float h = 6 * color.hue;
    Vec3 rgb = {std::abs(h - 3) - 1, 2 - std::abs(h - 2), 2 - std::abs(h - 4)};
    for (int i = 0; i < 3; ++i) {
        const float c = (Clamp(rgb[i], 0, 1) - 0.5f) * color.saturation + 0.5f;
        rgb[i] = color.lightness < 0.5f ? c * 2 * color.lightness : c + (2 * color.lightness - 1) * (1 - c);
    }
    return rgb;
}

THslColor RgbToHsl(Vec3 color)
{
    const float r = Clamp(color.x, 0, 1), g = Clamp(color.y, 0, 1), b = Clamp(color.z, 0, 1);
    const auto [low, high] = std::minmax({r, g, b});
    const float spread = high - low, lightness = (high + low) / 2;
    // A grey has no hue, and the divisions by the spread below would be by zero.
    if (spread == 0)
        return {0.5f, 0, lightness};

    // Adding 6 keeps the hue from going negative: 1, 0, 0.5 gives -0.5 + 6 = 5.5 sixths, between
    // blue and red.
    const float sixths = high == r   ? (g - b) / spread + (g < b ? 6 : 0)
                         : high == g ? (b - r) / spread + 2
                                     : (r - g) / spread + 4;
    // Undoes the scaling of HslToRgb: 1, 0.5, 0.5 has spread 0.5 and lightness 0.75, so the
    // saturation is 0.5 / 0.5 = 1.
    const float saturation = spread / (lightness < 0.5f ? 2 * lightness : 2 - 2 * lightness);
    return {sixths / 6, Clamp(saturation, 0, 1), lightness};
}

void GUI_ColorPicker::Init(const GUI_Skin& skin)
{
    GUI_Window::Init(skin);
    palette_ = AddPicture(*this, skin, "IDD_CPKR_PALLETE", kPalette, "Data/GUI/Pallete.jpg");
    // A child of the palette, unlike the arrow, so UpdateLayout gives its position without the
    // palette's own offset.
    pointer_ = AddPicture(*palette_, skin, "IDD_CPKR_POINTER", kMarker, "Data/GUI/Pointer.tga");
    swatch_ = AddPicture(*this, skin, "IDD_CPKR_COLOR", GuiPixels(320, 10, 70, 70), "none");
    arrow_ = AddPicture(*this, skin, "IDD_CPKR_COLORARROW", kMarker, "Data/GUI/ColorArrow.tga");
    for (size_t i = 0; i < fields_.size(); ++i) {
        const std::string channel(1, "RGB"[i]);
        const float y = 90 + 30 * float(i);
        MakeWidget<GUI_Static>(*this, skin, "", GuiPixels(320, y, 26, 26), channel);
        fields_[i] =
            &MakeWidget<GUI_EditBox>(*this, skin, "IDD_CPKR_" + channel, GuiPixels(340, y - 3, 50, 26), "0");
    }
    MakeWidget<GUI_Button>(*this, skin, kOk, GuiPixels(320, 210, 70, 26), "Ok").SetTextCentred(true);
    MakeWidget<GUI_Button>(*this, skin, kCancel, GuiPixels(320, 240, 70, 26), "Cancel").SetTextCentred(true);
}

TGuiRect GUI_ColorPicker::LightnessBand() const
{
    // The band has no widget of its own, so its place inside the window's margins is worked out
    // here, for hit tests and for drawing alike.
    const TGuiRect inner = GetScreenRect().Inside(margins_);
    return {inner.x + kLightnessBand.x, inner.y + kLightnessBand.y, kLightnessBand.width,
            kLightnessBand.height};
}

uint32_t GUI_ColorPicker::PackedColor() const
{
    return PackColor(ToVec4(Rgb(), 1));
}

void GUI_ColorPicker::DragTo(Vec2 point)
{
    const TGuiRect area = drag_ == Drag::Palette ? palette_->GetScreenRect() : LightnessBand();
    // The top edge is 1 and the bottom 0: a point a quarter of the way down gives 0.75. The clamp
    // lets a drag go on outside the area and stay at its edge.
    const float height = 1 - Clamp((point.y - area.y) / area.height, 0, 1);
    if (drag_ == Drag::Palette)
        color_ = {Clamp((point.x - area.x) / area.width, 0, 1), height, color_.lightness};
    else if (drag_ == Drag::Lightness)
        color_.lightness = height;
}

void GUI_ColorPicker::OnLeftDown(Vec2 point)
{
    drag_ = palette_->HitTest(point)          ? Drag::Palette
            : LightnessBand().Contains(point) ? Drag::Lightness
                                              : Drag::None;
    DragTo(point);
    Base_Widget::OnLeftDown(point);
}

void GUI_ColorPicker::OnMouseMove(Vec2 point)
{
    // During a drag the move goes to DragTo alone, so crossing from one area to the other does not
    // change what is dragged.
    drag_ == Drag::None ? Base_Widget::OnMouseMove(point) : DragTo(point);
}

void GUI_ColorPicker::OnLeftUp(Vec2 point)
{
    // A drag that runs off the bar ends over Ok or Cancel, and is no click on them.
    if (std::exchange(drag_, Drag::None) == Drag::None)
        Base_Widget::OnLeftUp(point);
}

void GUI_ColorPicker::UpdateLayout()
{
    const Vec3 rgb = Rgb();
    for (int i = 0; i < 3; ++i)
        fields_[size_t(i)]->SetText(std::to_string(ColorByte(rgb[i])));
    swatch_->SetColor(PackedColor());
    // Half a marker is taken off so that its middle, not its corner, shows the value. At lightness
    // 0.5 the arrow's top is at 10 + 128 - 8 = 130 in the units of GuiPixels.
    arrow_->SetPos(kLightnessBand.Right() - kMarker.width,
                   kLightnessBand.y + (1 - color_.lightness) * kLightnessBand.height - kMarker.height / 2);
    pointer_->SetPos(color_.hue * kPalette.width - kMarker.width / 2,
                     (1 - color_.saturation) * kPalette.height - kMarker.height / 2);
}

void GUI_ColorPicker::Draw(const GUI_Skin& skin)
{
    UpdateLayout();
    // DrawWindow is called directly to give a fixed title in place of GetText().
    DrawWindow(skin, "Select Color");

    const TGuiRect clip = GetClientRect(false), band = LightnessBand();
    const uint32_t color = PackedColor();
    // Only the left half of the band is painted; the right half is the arrow's lane. The upper
    // part runs from white to the current colour and the lower from there to black, so they meet
    // without a seam.
    TGuiRect half = {band.x, band.y, band.width / 2, band.height / 2};
    skin.DrawImageGradient(clip, half, {kWhite, kWhite, color, color}, {});
    half.y = half.Bottom();
    skin.DrawImageGradient(clip, half, {color, color, kBlack, kBlack}, {});
}
