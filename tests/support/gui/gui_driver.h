// Using the widgets as a person would, by name. Link test_support_gui.
#pragma once

#include "content/bake/kit/image.h"
#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "gui/gui_manager.h"

#include <functional>
#include <set>
#include <utility>

/// Supplies g_Input frame by frame, on a clock of its own. Every action runs the frames that it needs, and
/// two actions never merge into a double click. Naming a widget that is missing or hidden fails the test.
///
///     g_GUIManager.Init();
///     g_GUIManager.LoadWindows(...);
///     TGuiDriver gui([&] { node.HandleEditorPanel(); });
///     gui.Enter("IDEX_Size", "2.5");
class TGuiDriver {
public:
    /// Each frame runs the manager's mouse and keyboard passes and then `poll`, the owners' part.
    explicit TGuiDriver(std::function<void()> poll = {});
    /// Leaves nothing pressed.
    ~TGuiDriver();

    /// What a frame does, given the cursor. Replace it to run an application's whole frame.
    std::function<void(Vec2 cursor)> RunFrame;
    void Frame();

    /// A point of a widget, `across` and `down` in fractions of its size.
    static Vec2 PointOf(std::string_view name, float across, float down);
    /// Its middle; a check box's square; a rollout's title bar.
    static Vec2 PointOf(std::string_view name);
    /// In a list box, a tree list or an open combo box; `row` counts from the first one shown.
    static Vec2 PointOfRow(std::string_view name, int row);

    void MoveTo(Vec2 point);
    void SetButton(int button, bool down);
    void Click(Vec2 point, int times = 1);
    void Click(std::string_view name, int times = 1) { Click(PointOf(name), times); }
    void DoubleClick(std::string_view name) { Click(name, 2); }
    void RightClick(std::string_view name) { Drag(PointOf(name), PointOf(name), TInput::kRightButton); }
    void Drag(Vec2 from, Vec2 to, int button = TInput::kLeftButton);
    /// Positive is away from the user.
    void Wheel(int notches);

    void SetKey(int key, bool down);
    /// With `modifier`, such as DIK_LCONTROL, held.
    void Press(int key, int modifier = 0);
    void Type(std::string_view text);
    /// Clicks an edit box, erases it and types.
    void Fill(std::string_view name, std::string_view text);
    /// Fill, then the Enter key.
    void Enter(std::string_view name, std::string_view text);
    /// Scrolls to an item of a list or combo box and picks it with the mouse.
    void Choose(std::string_view name, int item);
    /// Clicks the tab of a tab sheet, after scrolling the strip to it.
    void OpenTab(std::string_view sheet);

    /// Every command of the frames since the last call.
    std::vector<TGuiCommand> TakeCommands() { return std::exchange(commands_, {}); }

    /// The widgets on the editors' background. Needs a TDeviceTest.
    static TImage Screenshot();

private:
    void Pause();

    TInputSnapshot input_;
    Vec2 cursor_;
    std::vector<TGuiCommand> commands_;
};

/// The names of the visible widgets under `name` that stick out of their parent's inner area, or whose
/// caption is cut off: empty for a tidy layout.
std::vector<std::string> UntidyWidgets(std::string_view name);

/// The names of the widgets below `parent`. The parts of a list carry the list's name and are left out.
void CollectWidgetNames(const Base_Widget& parent, std::multiset<std::string>& names);
/// The texts in the source files of `folder` and below it that look like "IDXX_Name".
void CollectControlNames(const std::string& folder, std::set<std::string>& names);

void PrintTo(const TGuiCommand& command, std::ostream* out);
