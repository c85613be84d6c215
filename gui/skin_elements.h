// The pieces of the skin, as "Data/GUI/Skin.txt" lists them. No device is needed here.
#pragma once

#include "gui/gui_types.h"

#include <array>
#include <string_view>
#include <vector>

/// The order of the skin file.
enum class SkinElement {
    WindowTitle,
    WindowBody,
    WindowFrame,
    Button,
    ButtonHovered,
    ButtonFocused,
    ButtonPressed,
    SliderTrack,
    SliderFill,
    SliderThumb,
    Unused,
    WinButtonHovered,
    HorizontalTrack,
    HorizontalThumb,
    HorizontalThumbDragged,
    ScrollLeft,
    ScrollRight,
    VerticalTrack,
    VerticalThumb,
    VerticalThumbDragged,
    ScrollUp,
    ScrollDown,
    ListBody,
    ListFrame,
    ListSelection,
    PanelBody,
    PanelFrame,
    ComboBody,
    ComboFrame,
    ComboArrow,
    ComboArrowPressed,
    DropBody,
    DropFrame,
    ComboSelection,
    EditBody,
    EditFrame,
    TabBody,
    TabFrame,
    Tab,
    TabSelected,
    TabArrows,
    TabArrowsLeftHeld,
    TabArrowsRightHeld,
    RolloutBody,
    RolloutFrame,
    RolloutTitleCollapsed,
    RolloutTitleExpanded,
    CollectorBody,
    CollectorFrame,
    TreeFolder,
    TreeCollapsed,
    TreeExpanded,
    CheckBoxTicked,
    CheckBoxClear,
    Count,
};

/// How an element's parts cover a rectangle. Ends and corners keep their natural size along the stretch.
enum class SkinKind {
    Stretched,         ///< one part
    HorizontalBar,     ///< left, middle and right, of their natural height
    HorizontalBarFull, ///< the same, as high as the rectangle
    Frame,             ///< eight parts row by row, with no centre
    VerticalBar,       ///< top, middle and bottom, of their natural width
    VerticalBarFull,   ///< the same, as wide as the rectangle
};

inline constexpr int kSkinTextureSize = 512;

struct GUI_SkinPart {
    /// In screen units: a texel is a pixel of a 1024 x 768 screen.
    Vec2 size;
    Vec2 uvMin, uvMax;
};

struct GUI_SkinElement {
    static constexpr size_t kMaxParts = 8;

    /// An element of any other value is never drawn.
    SkinKind kind = SkinKind(-1);
    TGuiMargins insets;
    std::array<GUI_SkinPart, kMaxParts> parts{};
};

/// The elements that the text holds whole.
std::vector<GUI_SkinElement> ParseSkin(std::string_view text);

/// Where each part goes when the element covers `rect`; a part that is not drawn gets no area.
std::array<TGuiRect, GUI_SkinElement::kMaxParts> LayOutParts(const GUI_SkinElement& element, TGuiRect rect);
