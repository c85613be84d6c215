#pragma once

#include "gui/widget.h"

class TGuiDialogs;
class TNameIndex;

/// The name in which the text box reports GuiEvent::TextEntered.
inline constexpr std::string_view kTextBoxName = "IDD_EditBoxWin";

enum class MouseState {
    Idle,
    LeftPressed,
    LeftHeld,
    LeftReleased,
    RightPressed,
    RightHeld,
    RightReleased,
    DoubleClicked,
    TripleClicked,
};

/// Counts the presses of a run of clicks: 1, then 2 for a double click, 3, and 1 again. A press belongs to
/// the run when it follows the last one within the system's double-click time and near it.
class TClickCounter {
public:
    /// Counts a press made at that time of timeGetTime, at that point in fractions of the screen.
    int Count(uint32_t time, Vec2 position);

private:
    int count_ = 1;
    uint32_t lastTime_ = 0;
    /// Off the screen, so that the first press is a single click.
    Vec2 lastPosition_ = {-1, -1};
};

/// An event and the name of the widget that reported it.
struct TGuiCommand {
    std::string sender;
    GuiEvent event = GuiEvent::None;
    bool operator==(const TGuiCommand&) const = default;
};

/// The root of the widget tree. Widgets never call their owners: the last event of a frame is recorded here,
/// and owners poll for it and reach their widgets by name.
///
/// Names are case-sensitive and mean the first such widget in tree order. A name that matches nothing is
/// ignored, so every call but Init is harmless in a program that has no GUI. Look-ups allocate nothing.
class GUI_Manager : public Base_Widget {
public:
    GUI_Manager();
    ~GUI_Manager() override;

    /// Loads the skin and the font and makes the two dialogs; any earlier widgets are destroyed. Needs the
    /// device, the texture manager and the vertex pool.
    void Init();
    const GUI_Skin& Skin() const { return *skin_; }

    // Once a frame, in this order. Owners poll between ProcessKeyboard and the next ProcessMouse.

    /// Forgets the last command and, with `dispatch`, sends this frame's mouse input (g_Input) to the
    /// widgets; leave it out while the windows are not shown. The widgets own a press that begins over a
    /// window, or anywhere while one is modal, and see no other. A widget that holds a press that is taken
    /// away, or that is released while dispatching has stopped, lets go of it as if the button had come up
    /// where no widget is.
    void ProcessMouse(Vec2 position, bool dispatch = true);
    void ProcessKeyboard();
    void Render();

    // Commands

    bool WasCommand(std::string_view name, GuiEvent event) const;
    /// A click, or Enter while it has the focus.
    bool WasClicked(std::string_view name) const;
    /// Whether any widget reported anything in this frame.
    bool WasAnyCommand() const { return lastCommand_.event != GuiEvent::None; }
    const TGuiCommand& LastCommand() const { return lastCommand_; }
    /// Replaces the frame's command.
    void PostCommand(std::string_view name, GuiEvent event);

    /// Over a visible window, or anywhere while the colour picker or the text box is open.
    bool IsMouseOver(Vec2 position) const;
    /// The course of the widgets' own press.
    MouseState GetMouseState() const { return mouseState_; }
    /// Whether an edit box on the screen has the focus, so that plain keys are text and not shortcuts. A
    /// press of either button anywhere else ends that; one where no window is ends the focus of any
    /// widget.
    bool IsEditingText() const;

    // Dialogs

    /// On: the widget takes all mouse input and comes to the front. Off: nothing is modal any more. The
    /// caller shows and hides the widget.
    void ShowModal(std::string_view name, bool on);
    /// The three floats (0 to 1) follow the picker while it is open, and Cancel restores them. They must live
    /// until it closes or CloseDialogs is called.
    void OpenColorPicker(float* red, float* green, float* blue);
    /// On OK `*text` becomes at most `maxLength` characters of what was typed, and that frame's command is
    /// GuiEvent::TextEntered from kTextBoxName. The string must live until it closes or CloseDialogs is
    /// called.
    void OpenTextBox(std::string_view caption, std::string* text, size_t maxLength,
                     InputMode mode = InputMode::Text);
    /// Closes the colour picker or the text box without touching its targets. Call it when they may die.
    void CloseDialogs();
    bool IsDialogOpen() const;

    // Layout files (docs/panels.md). A file that cannot be opened is ignored; what it makes starts hidden.

    void LoadWindows(const std::string& path);
    void LoadRollouts(const std::string& path, std::string_view parent);

    // Factories. The rectangle is relative to the parent's inner area: see GuiPixels. Without a widget called
    // `parent` they make nothing.

    void AddWindow(std::string_view name, TGuiRect rect);
    void AddButton(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddCheckBox(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddWinButton(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddStatic(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddSlider(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddScrollBar(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddListBox(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddComboBox(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddPanel(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddTabControl(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddEditBox(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddRollout(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddRolloutCollector(std::string_view parent, std::string_view name, TGuiRect rect);
    void AddTreeList(std::string_view parent, std::string_view name, TGuiRect rect);
    /// A hidden page that fills the tab control; its text is the tab's label.
    void AddTabSheet(std::string_view tabControl, std::string_view name);

    // By name: each calls the Base_Widget operation that it is named after. Without such a widget a getter
    // gives an empty text, 0 or false, and -1 for an item count or a selection. A returned text is valid
    // until the widget changes.

    Base_Widget* FindByName(std::string_view name) override;

    void SetTextByName(std::string_view name, std::string_view text);
    const std::string& GetTextByName(std::string_view name);
    void SetXByName(std::string_view name, float x);
    void SetYByName(std::string_view name, float y);
    void SetHeightByName(std::string_view name, float height);
    float GetWidthByName(std::string_view name);
    float GetHeightByName(std::string_view name);
    void SetImageByName(std::string_view name, const TResourceRef& image);
    void SetImageShownByName(std::string_view name, bool shown);
    void SetActiveByName(std::string_view name, bool active);
    void SetVisibleByName(std::string_view name, bool visible);
    bool IsVisibleByName(std::string_view name);
    void SetTagByName(std::string_view name, int tag);
    /// The tag of an edit box.
    void SetInputModeByName(std::string_view name, InputMode mode) { SetTagByName(name, int(mode)); }
    void SetValueByName(std::string_view name, int value);
    int GetValueByName(std::string_view name);
    void SetTextCentredByName(std::string_view name, bool centred);
    void SetColorByName(std::string_view name, uint32_t argb);
    void SetFocusByName(std::string_view name, bool focused);
    void FocusFirstByName(std::string_view name);
    int CountChildrenByName(std::string_view name);

    void SetScrollRangeByName(std::string_view name, int range);
    void SetScrollPosByName(std::string_view name, int position);
    int GetScrollPosByName(std::string_view name);

    void AddItemByName(std::string_view name, std::string_view text);
    const std::string& GetItemTextByName(std::string_view name, int index);
    int GetItemCountByName(std::string_view name);
    int GetSelectedByName(std::string_view name);
    void SetSelectedByName(std::string_view name, int index);
    void ClearItemsByName(std::string_view name);

    void AddTreePathByName(std::string_view name, std::string_view path);
    void AddTreeLeafByName(std::string_view name, std::string_view path, std::string_view text,
                           intptr_t value);
    void RenameTreeItemByName(std::string_view name, std::string_view path, std::string_view newName);
    bool IsTreeItemExpandedByName(std::string_view name, std::string_view path);
    void SetTreeItemExpandedByName(std::string_view name, std::string_view path, bool expanded);
    void RemoveTreeItemByName(std::string_view name, std::string_view path);
    void RemoveTreeLeafByName(std::string_view name, std::string_view text, std::string_view path);
    void RemoveSelectedTreeLeafByName(std::string_view name);
    /// All empty when nothing is selected.
    TTreeEntry GetTreeSelectionByName(std::string_view name);
    void BeginTreeEnumByName(std::string_view name, std::string_view path);
    /// A folder, then its leaves, then the folders in it; nothing after the last.
    std::optional<TTreeEntry> NextTreeEnumByName(std::string_view name);

private:
    using Base_Widget::Init;

    void OnTreeChanged() override;
    void DispatchLeftPress(Vec2 position);
    /// A press anywhere but on the focused edit box ends its focus, and one outside every window ends any.
    void DropFocusAwayFrom(Vec2 position);
    /// Whether the widget is shown, it and every window above it, and lies inside the modal window if one is
    /// up.
    bool MayTakeKeys(const Base_Widget& widget) const;
    /// A dialog that a double click opened must not take its release for a click on whatever lies there.
    bool ReleaseHitsNewDialog() const;
    /// The widget of that name, or one that does nothing and has the answers for a missing one.
    const Base_Widget& Read(std::string_view name);
    template <class Widget>
    void Add(std::string_view parent, std::string_view name, TGuiRect rect);

    TGuiCommand lastCommand_;
    MouseState mouseState_ = MouseState::Idle;
    TClickCounter clicks_;
    int clickCount_ = 1;
    /// Only compared.
    const Base_Widget* modalAtDoubleClick_ = nullptr;
    std::unique_ptr<GUI_Skin> skin_;
    std::unique_ptr<TNameIndex> names_;
    /// Null until Init.
    std::unique_ptr<TGuiDialogs> dialogs_;
};

/// Records every event in g_GUIManager.
class CCommand : public GUI_Command {
public:
    void Execute(Base_Widget& widget, GuiEvent event) override;
};

/// Built before, and destroyed after, the globals that use it.
extern GUI_Manager g_GUIManager;
extern CCommand g_Command;
