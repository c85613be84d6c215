// The text of the GUI's layout files, which docs/panels.md describes.
#pragma once

#include <string>
#include <string_view>
#include <vector>

enum class WidgetType {
    Window,
    Static,
    Button,
    WinButton,
    CheckBox,
    Slider,
    ScrollBar,
    ListBox,
    TreeList,
    ComboBox,
    EditBox,
    TabControl,
    Panel,
    Rollout,
    RolloutCollector,
};

struct TLayoutEntry {
    WidgetType type = WidgetType::Window;
    std::string name;
    /// In pixels of a 1024 x 768 screen.
    float x = 0, y = 0, width = 0, height = 0;
    bool centred = false, framed = false;
    /// A button's kind or a scroll bar's orientation.
    int tag = 0;
    bool hasImage = false;
    std::string image;
    std::string caption;
    std::vector<TLayoutEntry> children;
};

struct TLayout {
    std::vector<TLayoutEntry> entries;
    /// Where the text is cut short, has a malformed number or nests too deep; 0 when it is sound.
    int faultLine = 0;
};

/// The entries of the type `topLevel` that the text starts with, as far as they can be read.
TLayout ParseLayout(std::string_view text, WidgetType topLevel);
