#pragma once

#include "gui/widget.h"

/// A page of a tab control. Its text is the tab's label.
class GUI_TabSheet : public Base_Widget {};

/// Shows one of its children at a time, under a strip of tabs that a pair of arrows scrolls. Reports nothing.
class GUI_TabControl : public Base_Widget {
public:
    static constexpr float kTabWidth = GuiX(100);

    void Init(const GUI_Skin& skin) override;
    Base_Widget& AddChild(std::unique_ptr<Base_Widget> page) override;
    void Draw(const GUI_Skin& skin) override;
    void OnLeftDown(Vec2 point) override;
    void OnLeftUp(Vec2 point) override;

private:
    enum class Arrow { None, Left, Right };

    int VisibleTabs() const;
    TGuiRect Arrows() const;
    void ShowSelectedPage();

    int selected_ = 0;
    int firstTab_ = 0;
    /// Of both arrows together; also gives the height of the strip.
    Vec2 arrowsSize_;
    Arrow heldArrow_ = Arrow::None;
};
