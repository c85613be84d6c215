#pragma once

#include "gui/gui_types.h"
#include "tests/e2e/support/desktop.h"
#include "tests/e2e/support/program.h"

#include <functional>
#include <gtest/gtest.h>

/// The built scene-editor.exe, and someone at its mouse and keyboard. Every action waits until the editor has
/// had frames in which to see it. Controls are found by name in a copy of the layouts that the test loads.
class TEditorUser {
public:
    /// Starts the editor with this text as its "video.ini", and waits for its first frames.
    explicit TEditorUser(std::string_view videoIni = kWindowed);

    static constexpr std::string_view kWindowed = "FullScreen=0\r\n";

    /// In fractions of the editor's screen.
    void MoveTo(Vec2 point);
    void SetLeftButton(bool down);
    void Click(Vec2 point);
    void Click(std::string_view control);
    void Drag(Vec2 from, Vec2 to);
    /// Where the pointer is.
    Vec2 Pointer() const;
    static Vec2 PointOf(std::string_view control);
    static Vec2 PointOfRow(std::string_view list, int row);

    /// Keys are VK_ values or capital letters.
    void SetKey(int key, bool down);
    void Press(int key, int modifier = 0);
    /// Replaces the text of an edit box, and presses Enter.
    void Enter(std::string_view editBox, std::string_view text);
    /// Replaces the text of an edit box, without Enter.
    void Type(std::string_view editBox, std::string_view text);

    /// Opens the tab of the type's button and clicks that.
    void Create(std::string_view type);
    /// Picks an item of the list of modificators, counted from 1.
    void AddGFX(int item);

    /// Types a name into the file dialog of that title.
    void ChooseFile(const char* title, std::string_view name);
    /// Clicks Load and chooses that scene file in its dialog.
    void Load(std::string_view scene);
    /// Clicks a button of the message box of that caption and gives the box's text.
    std::string Answer(const char* caption, int button = IDOK);
    /// Whether the editor puts up its question about unsaved changes within that time, over whatever else is
    /// up.
    bool AsksToSave(int seconds = kPatienceSeconds) const;
    /// Long enough for a question that the editor would raise at once.
    static constexpr int kQuietSeconds = 3;
    /// Closes the window from outside, as its close button does.
    void Close() const;
    /// Closes the window, lets the unsaved changes go and expects the editor to end well.
    void CloseUnsaved();

    /// Also leaves the picture as `name`.png.
    TImage Look(const std::string& name);
    /// The band of the GUI window's title, as it is drawn now: equal pictures show equal titles. Also leaves
    /// the whole picture as `name`.png.
    TImage Title(const std::string& name, std::string_view window = "IDD_ControlPanel");
    /// Whether the control panel is drawn, as it is while the scene is edited and not played.
    bool ShowsPanels(const std::string& name);
    /// Whether the model that Create put before the camera is drawn, over the view's own background; also
    /// leaves the picture.
    bool ShowsCreatedModel(const std::string& name);
    /// Flies sideways until that model is out of view, which shows that frames go on, then closes the window,
    /// lets the unsaved model go and expects the editor to end well.
    void FlyAwayAndCloseUnsaved();
    void AwaitFrames();

    TProgram Program;
    HWND Window = nullptr;

private:
    void ExpectOwnedByEditor(HWND box, const char* title) const;

    DWORD lastPress_ = 0;
    int firstTab_ = 0;
};

void WriteTextFile(const std::string& path, std::string_view text);
std::string ReadTextFile(const std::string& path);
/// A scene of models named m0, m1 and so on, each after `properties` gives its element "Properties".
void WriteModels(
    const std::string& path, int models,
    const std::function<std::string(int)>& properties = [](int) { return ""; });
/// The scene objects of a scene file.
size_t CountSavedNodes(const std::string& path);

/// The share of the pixels in that rectangle of the screen, in fractions of it, that differ between the
/// pictures.
float ChangedShare(const TImage& a, const TImage& b, TGuiRect rect);
