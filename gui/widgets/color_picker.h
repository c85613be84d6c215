#pragma once

#include "gui/widgets/containers.h"

#include <array>

/// Each from 0 to 1.
struct THslColor {
    float hue = 0, saturation = 0, lightness = 0.5f;
};

Vec3 HslToRgb(THslColor color);
/// Channels are held to 0..1. A grey gets the hue 0.5.
THslColor RgbToHsl(Vec3 color);

/// The window of GUI_Manager::OpenColorPicker: a palette of hue and saturation and a bar of lightness. Its
/// three number fields show the colour but do not set it.
class GUI_ColorPicker : public GUI_Window {
public:
    static constexpr TGuiRect kRect = GuiPixels(250, 150, 420, 333);
    static constexpr std::string_view kOk = "IDD_CPKR_OK", kCancel = "IDD_CPKR_CANCEL";

    void SetRgb(Vec3 color) { color_ = RgbToHsl(color); }
    Vec3 Rgb() const { return HslToRgb(color_); }

    void Init(const GUI_Skin& skin) override;
    /// Moves the markers and fills the swatch and the fields.
    void UpdateLayout() override;
    void Draw(const GUI_Skin& skin) override;
    void OnMouseMove(Vec2 point) override;
    void OnLeftDown(Vec2 point) override;
    void OnLeftUp(Vec2 point) override;

private:
    enum class Drag { None, Palette, Lightness };

    /// The bar on the screen, with the arrow's lane beside it.
    TGuiRect LightnessBand() const;
    uint32_t PackedColor() const;
    void DragTo(Vec2 point);

    THslColor color_;
    Drag drag_ = Drag::None;
    Base_Widget* palette_ = nullptr;
    Base_Widget* pointer_ = nullptr;
    Base_Widget* swatch_ = nullptr;
    Base_Widget* arrow_ = nullptr;
    std::array<Base_Widget*, 3> fields_{};
};
