#pragma once

#include "gui/widgets/containers.h"

/// One line of text, edited at its end. Its tag is an InputMode. Enter reports and gives up the focus.
class GUI_EditBox : public Base_Widget {
public:
    bool CanFocus() const override { return true; }
    bool TakesText() const override { return true; }
    void Draw(const GUI_Skin& skin) override;
    void OnKeyboard() override;

private:
    bool Accepts(char character) const;
};

/// The window of GUI_Manager::OpenTextBox.
class GUI_EditBoxWin : public GUI_Window {
public:
    static constexpr TGuiRect kRect = GuiPixels((1024 - 320) / 2.0f, (768 - 123) / 2.0f, 320, 123);
    static constexpr std::string_view kOk = "IDD_EBW_OK", kCancel = "IDD_EBW_CANCEL";

    void Init(const GUI_Skin& skin) override;
    GUI_EditBox& Field() { return *field_; }

private:
    GUI_EditBox* field_ = nullptr;
};
