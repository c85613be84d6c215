/*
 * Runs the colour picker and the text box as modal dialogs on a common Open and Close. Both
 * windows are made once and hidden. Opening one keeps pointers to the caller's values, which must
 * stay valid until it closes. The manager's mouse and keyboard passes call Poll, which writes
 * those values and closes the dialog on its buttons.
 */
#include "gui/dialogs.h"

#include "engine/system/input.h"
#include "gui/make_widget.h"
#include "gui/widgets/color_picker.h"
#include "gui/widgets/edit_box.h"

TGuiDialogs::TGuiDialogs(GUI_Manager& manager, const GUI_Skin& skin)
    : manager_(manager),
      picker_(MakeWidget<GUI_ColorPicker>(manager, skin, "IDD_ColorPicker", GUI_ColorPicker::kRect)),
      textBox_(MakeWidget<GUI_EditBoxWin>(manager, skin, kTextBoxName, GUI_EditBoxWin::kRect))
{
    picker_.Hide();
    textBox_.Hide();
}

void TGuiDialogs::Open(Base_Widget& dialog)
{
    // First, so that a dialog still open gives up being modal and modalBefore_ does not record it.
    Close();
    g_Input.EndPresses(); // what a press under way was doing ends with the dialog's coming
    open_ = &dialog;
    modalBefore_ = manager_.GetModalChild();
    dialog.Show();
    manager_.SetModal(&dialog);
    dialog.SetActive(true);
}

void TGuiDialogs::Close()
{
    if (!open_)
        return;
    open_->Hide();
    open_ = nullptr;
    Base_Widget* window = manager_.GetChild(manager_.IndexOfChild(modalBefore_));
    manager_.SetModal(window && window->IsVisible() ? window : nullptr);
}

void TGuiDialogs::OpenColorPicker(const std::array<float*, 3>& channels)
{
    Open(picker_);
    channels_ = channels;
    savedColor_ = {*channels[0], *channels[1], *channels[2]};
    picker_.SetRgb(savedColor_);
}

void TGuiDialogs::OpenTextBox(std::string_view caption, std::string& text, size_t maxLength, InputMode mode)
{
    Open(textBox_);
    text_ = &text;
    maxLength_ = maxLength;
    textBox_.SetText(caption);
    textBox_.Field().SetText(text);
    textBox_.Field().SetTag(int(mode));
    textBox_.Field().SetFocus(true);
}

void TGuiDialogs::Poll()
{
    if (open_ == &picker_)
        PollColorPicker();
    else if (open_ == &textBox_)
        PollTextBox();
}

void TGuiDialogs::WriteColor(Vec3 color)
{
    for (int channel = 0; channel < 3; ++channel)
        *channels_[size_t(channel)] = color[channel];
}

void TGuiDialogs::PollColorPicker()
{
    const bool cancelled = manager_.WasClicked(GUI_ColorPicker::kCancel);
    // Written at every poll, so the caller's colour follows the picker while it is open; Cancel
    // puts the saved one back.
    WriteColor(cancelled ? savedColor_ : picker_.Rgb());
    if (cancelled || manager_.WasClicked(GUI_ColorPicker::kOk))
        Close();
}

void TGuiDialogs::PollTextBox()
{
    // With a maxLength_ of 3, "abcdef" is stored as "abc"; a shorter text is taken whole.
    if (manager_.WasClicked(GUI_EditBoxWin::kOk)) {
        *text_ = textBox_.Field().GetText().substr(0, maxLength_);
        // Overwrites the click as the last command, so that the owner of the text can ask for
        // TextEntered.
        manager_.PostCommand(kTextBoxName, GuiEvent::TextEntered);
        Close();
    } else if (manager_.WasClicked(GUI_EditBoxWin::kCancel)) {
        Close();
    }
}
