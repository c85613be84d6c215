#pragma once

#include "gui/widget.h"

/// Its tag is a ButtonKind. A toggle keeps its state in the value, which flips at the left press. A press
/// takes the mouse, so its release is reported wherever it happens.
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
    void OnRightDown(Vec2 point) override;
    void OnRightUp(Vec2 point) override;
    void OnKeyboard() override;

private:
    /// The first four are the frames of an image, from the top.
    enum class Look { Normal, Hovered, Pressed, Disabled, Focused };

    ButtonKind Kind() const { return ButtonKind(GetTag()); }
    bool Toggles() const { return Kind() == ButtonKind::Toggle || Kind() == ButtonKind::ImageToggle; }
    Look CurrentLook(bool showFocus) const;
    void SetPressed(bool pressed, GuiEvent event);
    void DrawCaptioned(const GUI_Skin& skin) const;
    void DrawImage(const GUI_Skin& skin) const;

    bool pressed_ = false;
    bool centred_ = false;
    TResourceRef image_;
};

/// Ticked while its value is not 0. Only a press on the square flips it, but any release is a click.
class GUI_CheckBox : public Base_Widget {
public:
    void Init(const GUI_Skin& skin) override;
    void Draw(const GUI_Skin& skin) override;
    void OnLeftDown(Vec2 point) override;
    void OnLeftUp(Vec2 point) override;

private:
    TGuiRect Square() const;

    Vec2 squareSize_;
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
};
