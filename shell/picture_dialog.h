#pragma once

#include "engine/system/dib_image.h"
#include "shell/dialogs.h"

/// A modal dialog with a picture from the pack painted on it, where its layout says.
class TPictureDialog {
public:
    TPictureDialog(const TDialogLayout& layout, std::string_view pictureMember);
    virtual ~TPictureDialog() = default;

    void Run(HINSTANCE instance, HWND owner);

protected:
    /// Whether the system is to put the focus on the first control.
    virtual bool OnInit() = 0;
    /// These two say whether the message was handled.
    virtual bool OnCommand(int control, int notification) = 0;
    virtual bool OnScroll(int /*control*/, int /*code*/) { return false; }

    HWND Window() const { return window_; }
    void SetText(int control, const std::string& text) const;

private:
    static INT_PTR CALLBACK DialogProc(HWND window, UINT message, WPARAM wParam, LPARAM lParam);

    TDialogLayout layout_;
    TDIBImage picture_;
    /// Found when the dialog has been laid out, in its client area.
    RECT place_{};
    HWND window_ = nullptr;
};
