#pragma once

#include "gui/widget.h"

/// Its tag is a ButtonKind. A toggle keeps its state in the value, which flips at the left press. A press
/// takes the mouse; its release is a click only over the button, and elsewhere takes the toggle back.
class GUI_Button : public Base_Widget {
public:
    void Draw(const GUI_Skin& skin) override;
    bool CanFocus() const override { return Kind() == ButtonKind::Push; }

    void SetImage(const TResourceRef& image) override { image_ = image; }
    TResourceRef GetImage() const override { return image_; }
    void SetTextCentred(bool centred) override { centred_ = centred; }
    bool IsTextCentred() const override { return centred_; }

    void OnLeftDown(Vec2 point) override;
    void OnLeftUp(Vec2 point) override;
    void OnDoubleClick(Vec2 point) override;
    void OnRightDown(Vec2 point) override;
    void OnRightUp(Vec2 point) override;
    void OnKeyboard() override;

private:
    /// The first four are the frames of an image, from the top.
    enum class Look { Normal, Hovered, Pressed, Disabled, Focused };

    ButtonKind Kind() const { return ButtonKind(GetTag()); }
    bool Toggles() const { return Kind() == ButtonKind::Toggle || Kind() == ButtonKind::ImageToggle; }
    Look CurrentLook(bool showFocus) const;
    void Hold();
    /// Ends the press; true when it was a click.
    bool Release(Vec2 point);
    void DrawCaptioned(const GUI_Skin& skin) const;
    void DrawImage(const GUI_Skin& skin) const;

    bool pressed_ = false;
    int valueAtPress_ = 0;
    bool centred_ = false;
    TResourceRef image_;
};

/// Ticked while its value is not 0. Only a press on the square flips it, and only a release on the check box
/// after that is a click; a release elsewhere takes the flip back.
class GUI_CheckBox : public Base_Widget {
public:
    void Init(const GUI_Skin& skin) override;
    void Draw(const GUI_Skin& skin) override;
    void OnLeftDown(Vec2 point) override;
    void OnLeftUp(Vec2 point) override;
    void OnDoubleClick(Vec2 point) override;

private:
    TGuiRect Square() const;
    bool OnSquare(Vec2 point) const;
    void Hold();

    Vec2 squareSize_;
    bool held_ = false;
    int valueAtPress_ = 0;
};

/// A button along the bottom edge of its window: X counts from the window's left edge, and Y is not used.
class GUI_WinButton : public Base_Widget {
public:
    Vec2 GetAbsolutePos() const override;
    bool CanFocus() const override { return true; }
    void Draw(const GUI_Skin& skin) override;
    void OnLeftDown(Vec2 point) override;
    void OnLeftUp(Vec2 point) override;
    void OnKeyboard() override;

private:
    bool held_ = false;
};
