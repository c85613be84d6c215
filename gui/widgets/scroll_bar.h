#pragma once

#include "gui/skin.h"
#include "gui/widgets/slider.h"

/// Its tag is an Orientation; with any other it draws nothing and ignores the mouse. The arrow buttons step
/// by one without reporting. A press anywhere else drags from that point and reports in every frame.
class GUI_ScrollBar : public GUI_RangeWidget {
public:
    /// The vertical bar of a list: it has the list's name and reports nothing.
    static GUI_ScrollBar& AddTo(Base_Widget& list, const GUI_Skin& skin, float depth = kGuiDepth);
    /// Runs down the right edge of `area`, in its parent's inner coordinates, and shows itself if
    /// `hiddenRows` rows do not fit. Scrolls back to the top.
    void FitList(TGuiRect area, int hiddenRows);
    bool IsUnder(Vec2 point) const { return IsVisible() && HitTest(point); }

    void Init(const GUI_Skin& skin) override;
    void Draw(const GUI_Skin& skin) override;
    void OnMouseMove(Vec2 point) override;
    void OnLeftDown(Vec2 point) override;

private:
    bool IsVertical() const { return Orientation(GetTag()) == Orientation::Vertical; }
    bool HasOrientation() const { return IsVertical() || Orientation(GetTag()) == Orientation::Horizontal; }
    float Along(Vec2 v) const { return IsVertical() ? v.y : v.x; }
    float Length() const { return Along({GetWidth(), GetHeight()}); }
    float ButtonLength() const { return Along(buttonLengths_); }
    float ThumbLength() const;
    /// How far the thumb can move.
    float Travel() const { return Length() - 2 * ButtonLength() - ThumbLength(); }
    /// A stretch of the bar on the screen.
    TGuiRect Section(float start, float length) const;

    /// Of a horizontal and of a vertical bar.
    Vec2 buttonLengths_;
    float dragAnchor_ = 0;
    float depth_ = kGuiDepth;
};
