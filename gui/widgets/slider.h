#pragma once

#include "gui/widget.h"

#include <algorithm>

/// What a slider and a scroll bar share: a position in 0..range that the mouse drags.
class GUI_RangeWidget : public Base_Widget {
public:
    void SetScrollRange(int range) override
    {
        range_ = std::max(range, 0);
        position_ = 0;
    }
    int GetScrollRange() const override { return range_; }
    void SetScrollPos(int position) override { position_ = std::clamp(position, 0, range_); }
    int GetScrollPos() const override { return position_; }

    void OnLeftUp(Vec2 point) override;

protected:
    /// The position as a share of the range; 0 for an empty range.
    float Fraction() const { return range_ > 0 ? float(position_) / float(range_) : 0; }
    bool IsDragging() const { return dragging_; }
    /// Reports and takes the mouse until its release.
    void BeginDrag();

private:
    int range_ = 100;
    int position_ = 0;
    bool dragging_ = false;
};

/// Horizontal. Reports at the press and in every frame of the drag, moved or not.
class GUI_Slider : public GUI_RangeWidget {
public:
    void Init(const GUI_Skin& skin) override;
    void Draw(const GUI_Skin& skin) override;
    void OnMouseMove(Vec2 point) override;
    void OnLeftDown(Vec2 point) override;

private:
    void MoveTo(float x);

    Vec2 thumb_;
};
