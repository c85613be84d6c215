// The small values that the widgets and their owners exchange.
#pragma once

#include "engine/base/vector.h"

#include <cstdint>
#include <string>

/// What a widget reports. Owners poll for it with GUI_Manager::WasCommand.
enum class GuiEvent {
    None = 0,
    Press = 1,            ///< left button down on a button or a check box's square
    Click = 2,            ///< left button released; also Enter on a window button
    RightPress = 3,       ///< buttons only
    RightClick = 4,       ///< buttons only
    Enter = 5,            ///< the Enter key in an edit box or on a push button
    Left = 6,             ///< the Left arrow on a push button
    Right = 7,            ///< the Right arrow on a push button
    ValueChanged = 8,     ///< a slider or scroll bar is being dragged
    SelectionChanged = 9, ///< list box and tree list
    ItemChosen = 10,      ///< a combo box closed on another item
    DoubleClick = 11,     ///< static and tree list
    TextEntered = 12,     ///< the text box closed with OK; sent in the name kTextBoxName
};

/// What an edit box accepts. Stored in the widget's tag.
enum class InputMode {
    Text = 0,
    ReadOnly = 1,
    SignedDecimal = 2,
    SignedInteger = 3,
    UnsignedDecimal = 4,
    UnsignedInteger = 5,
};

/// Stored in a button's tag.
enum class ButtonKind { Push = 0, Image = 1, Toggle = 2, ImageToggle = 3 };

/// Stored in a scroll bar's tag.
enum class Orientation { Horizontal = 0, Vertical = 1 };

/// How far a widget's inner area, in which its children are placed, lies inside its rectangle.
struct TGuiMargins {
    float left = 0, top = 0, right = 0, bottom = 0;
};

/// In screen units: fractions of the window's client area, from its top left corner.
struct TGuiRect {
    float x = 0, y = 0, width = 0, height = 0;
    bool operator==(const TGuiRect&) const = default;

    constexpr float Right() const { return x + width; }
    constexpr float Bottom() const { return y + height; }
    /// The edges are outside.
    constexpr bool Contains(Vec2 p) const { return x < p.x && p.x < Right() && y < p.y && p.y < Bottom(); }
    constexpr TGuiRect Inside(const TGuiMargins& m) const
    {
        return {x + m.left, y + m.top, width - m.left - m.right, height - m.top - m.bottom};
    }
};

// Layouts are measured in the pixels of a 1024 x 768 screen; these give screen units.

constexpr float GuiX(float pixels)
{
    return pixels * (1.0f / 1024);
}

constexpr float GuiY(float pixels)
{
    return pixels * (1.0f / 768);
}

constexpr TGuiRect GuiPixels(float x, float y, float width, float height)
{
    return {GuiX(x), GuiY(y), GuiX(width), GuiY(height)};
}

/// A row of a tree list. A folder has an empty text and the value 0; a leaf has the path of its folder.
struct TTreeEntry {
    std::string text;
    /// Folder names joined with "/"; empty at the top level.
    std::string path;
    intptr_t value = 0;
    bool operator==(const TTreeEntry&) const = default;
};
