// Widgets that only hold others. None of them reports anything.
#pragma once

#include "gui/widget.h"

/// A frame with a title. It cannot be dragged or closed by the user.
class GUI_Window : public Base_Widget {
public:
    void Init(const GUI_Skin& skin) override;
    void Draw(const GUI_Skin& skin) override;

protected:
    void DrawWindow(const GUI_Skin& skin, std::string_view title) const;
};

class GUI_Panel : public Base_Widget {
public:
    void Init(const GUI_Skin& skin) override;
    void Draw(const GUI_Skin& skin) override;
};

/// A titled area that a press on its title bar collapses to that bar, and expands again.
class GUI_Rollout : public Base_Widget {
public:
    void Init(const GUI_Skin& skin) override;
    /// The height while expanded.
    void SetHeight(float height) override;
    bool IsExpanded() const { return expanded_; }
    void SetExpanded(bool expanded);
    void Draw(const GUI_Skin& skin) override;
    void OnLeftDown(Vec2 point) override;
    void OnLeftUp(Vec2 point) override;

private:
    TGuiRect TitleBar() const;

    bool expanded_ = true;
    float titleHeight_ = 0;
    float fullHeight_ = 0;
};

/// Stacks its visible children from the top, whenever it is drawn. What does not fit is cut off.
class GUI_RolloutCollector : public Base_Widget {
public:
    void Init(const GUI_Skin& skin) override;
    void UpdateLayout() override;
    /// Collapses rollouts, the tallest first and of equal ones the last, until none is cut off.
    void CollapseToFit();
    void Draw(const GUI_Skin& skin) override;
};
