#pragma once

#include "tests/e2e/support/desktop.h"
#include "tests/e2e/support/program.h"

#include <functional>
#include <gtest/gtest.h>

/// Whether the point of the editor's 800 x 600 screen shows the background, or something over it.
std::function<bool()> Bare(Vec2 point);
std::function<bool()> Covered(Vec2 point);

/// Someone at the built graph-editor.exe, which runs at 800 x 600.
class TUser {
public:
    /// Loads the same layout, only to know where the widgets are.
    TUser();

    bool AwaitEditor();
    /// The editor answers messages only between frames, and uses the processor only during them.
    void AwaitFrames() const;

    void MoveTo(Vec2 point) const;
    void Drag(Vec2 from, Vec2 to, PointerButton button = PointerButton::Left) const;
    void Click(std::string_view widget) const;
    void DoubleClick(Vec2 point) const;
    void Type(std::string_view text) const;
    /// Clicks the edit box until its caret shows, so that typing goes there.
    void Focus(std::string_view box) const;

    /// Whether `done()` holds within some dozens of the editor's frames. Counted in frames rather than in
    /// seconds, so that a slow machine does not make an action look missed and so repeated.
    bool SeenWithinFrames(const std::function<bool()>& done) const;
    /// A button is read as a state once a frame, so a click can be missed: try again, as people do.
    void Until(const std::function<bool()>& done, const std::function<void()>& act) const;

    /// Waits for the dialog or message box, enters a file name if there is one, and presses the button.
    void Answer(const char* title, const char* fileName = nullptr, int button = IDOK) const;
    void ChooseFile(std::string_view button, const char* title, const char* fileName) const;
    void OpenPanel(Vec2 subject) const;
    void ClosePanel(std::string_view button) const;

    TProgram Editor{DistPath("graph-editor.exe")};

private:
    HWND window_ = nullptr;
};
