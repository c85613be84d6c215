#pragma once

#include "gui/gui_manager.h"

#include <array>

class GUI_ColorPicker;
class GUI_EditBoxWin;

/// The manager's two modal dialogs, of which at most one is open, and the values that they edit.
class TGuiDialogs {
public:
    /// Makes both windows, hidden, under the manager.
    TGuiDialogs(GUI_Manager& manager, const GUI_Skin& skin);

    void OpenColorPicker(const std::array<float*, 3>& channels);
    void OpenTextBox(std::string_view caption, std::string& text, size_t maxLength, InputMode mode);
    /// Acts on the frame's command.
    void Poll();
    /// A window that was modal before the dialog opened is so again.
    void Close();
    bool IsOpen() const { return open_ != nullptr; }

private:
    void Open(Base_Widget& dialog);
    void PollColorPicker();
    void PollTextBox();
    void WriteColor(Vec3 color);

    GUI_Manager& manager_;
    GUI_ColorPicker& picker_;
    GUI_EditBoxWin& textBox_;
    Base_Widget* open_ = nullptr;
    /// Only compared, for it may be gone when the dialog closes.
    const Base_Widget* modalBefore_ = nullptr;

    std::array<float*, 3> channels_{};
    Vec3 savedColor_;
    std::string* text_ = nullptr;
    size_t maxLength_ = 0;
};
