/*
 * Turns actions on named widgets into input snapshots and runs one GUI frame for each change. The
 * actions build on each other: Enter uses Fill, which uses Click and Type, and they all end in
 * Frame, the one place that publishes input and collects commands. Time is a counter in the
 * snapshot, so pauses cost nothing. Positions are worked out from the widgets' present rectangles,
 * which is why rollouts are stacked before a lookup and before a frame. The free functions at the
 * end check layouts and gather widget names.
 */
#include "tests/support/gui/gui_driver.h"

#include "engine/base/bytes.h"
#include "gui/skin.h"
#include "gui/widgets/all.h"
#include "tests/support/windows/device_test.h"

namespace {

// A frame moves the clock by 10 ms, a pause by 10 seconds, which keeps separate clicks from being
// taken for a double click.
constexpr uint32_t kFrameMs = 10, kPauseMs = 10'000;
constexpr D3DCOLOR kBackground = 0xFF2B4442;

template <class Widget>
bool Is(const Base_Widget& widget)
{
    return dynamic_cast<const Widget*>(&widget) != nullptr;
}

/// Collectors place their rollouts only when they are drawn.
void StackRollouts(Base_Widget& subtree)
{
    // A collector is laid out before its children are visited, so that nested collectors start
    // from their final place.
    if (Is<GUI_RolloutCollector>(subtree))
        subtree.UpdateLayout();
    for (int i = 0; i < subtree.CountChildren(); ++i)
        if (subtree.GetChild(i)->IsVisible())
            StackRollouts(*subtree.GetChild(i));
}

// Finds a widget and demands that it and its parents are visible. If the name is unknown, the
// failure is recorded and the manager itself returned, so callers always get a usable reference
// and the test runs on.
Base_Widget& Shown(std::string_view name)
{
    Base_Widget* widget = g_GUIManager.FindByName(name);
    if (!widget) {
        ADD_FAILURE() << "there is no widget " << name;
        return g_GUIManager;
    }
    for (const Base_Widget* above = widget; above != &g_GUIManager; above = above->GetParent())
        EXPECT_TRUE(above->IsVisible()) << name << " is hidden with " << above->GetName();
    StackRollouts(g_GUIManager);
    return *widget;
}

struct TKeyStroke {
    int key = 0, modifier = 0;
};

// Finds the key by asking TInput::KeyToChar about each one, so the driver cannot disagree with the
// program's own key table. Plain keys are tried before Shift, so a character that needs no Shift
// is typed without it.
TKeyStroke StrokeOf(char character)
{
    TInput probe;
    for (const int modifier : {0, DIK_LSHIFT}) {
        for (int key = 1; key < 256; ++key) {
            TInputSnapshot input = {.events = {{{uint8_t(key), true}}}, .eventCount = 1};
            // With no modifier this marks slot 0, which is not the code of a key; the search
            // starts at 1.
            input.keysDown[size_t(modifier)] = true;
            probe.SetSnapshot(input);
            if (probe.KeyToChar() == character)
                return {key, modifier};
        }
    }
    ADD_FAILURE() << "no key types " << character;
    return {};
}

/// How much width the widget's caption needs; 0 for a class without one.
float CaptionWidth(const Base_Widget& widget, const GUI_Skin& skin)
{
    // The factor tolerates a caption about 5 percent wider than its widget.
    const auto width = [&](float size) { return 0.95f * skin.TextWidth(widget.GetText(), size); };
    if (Is<GUI_Static>(widget))
        return width(kTextSize);
    if (Is<GUI_Button>(widget))
        return width(0.025f) + (widget.IsTextCentred() ? GuiX(4) : kCaptionIndent);
    if (Is<GUI_CheckBox>(widget))
        return width(0.025f) + skin.SizeOf(SkinElement::CheckBoxClear).x;
    return 0;
}

void CollectUntidy(const Base_Widget& parent, std::vector<std::string>& names)
{
    // Used as negative margins, this widens the parent's inner area by half a unit on each side,
    // so rounding is not reported.
    const float slack = GuiX(0.5f);
    const TGuiRect room =
        parent.GetScreenRect().Inside(parent.GetMargins()).Inside({-slack, -slack, -slack, -slack});
    for (int i = 0; i < parent.CountChildren(); ++i) {
        const Base_Widget& child = *parent.GetChild(i);
        if (!child.IsVisible())
            continue;
        const TGuiRect rect = child.GetScreenRect();
        const bool inside = room.Contains({rect.x, rect.y}) && room.Contains({rect.Right(), rect.Bottom()});
        // A window button may stand outside the inner area, but its caption must still fit.
        if ((!inside && !Is<GUI_WinButton>(child)) || CaptionWidth(child, g_GUIManager.Skin()) > rect.width)
            names.push_back(child.GetName() + " \"" + child.GetText() + '"');
        const auto* rollout = dynamic_cast<const GUI_Rollout*>(&child);
        // The contents of a closed rollout and the parts of a combo box are not laid out for view,
        // so they are not entered.
        if (rollout ? rollout->IsExpanded() : !Is<GUI_ComboBox>(child))
            CollectUntidy(child, names);
    }
}

} // namespace

TGuiDriver::TGuiDriver(std::function<void()> poll)
    : RunFrame([poll = std::move(poll)](Vec2 cursor) {
          g_GUIManager.ProcessMouse(cursor);
          g_GUIManager.ProcessKeyboard();
          if (poll)
              poll();
      })
{
    // The manager remembers the last press of an earlier driver.
    static uint32_t start = 0;
    // Each driver starts 10,000,000 ms after the one before, the length of 1000 pauses.
    input_.time = start += 1000 * kPauseMs;
}

TGuiDriver::~TGuiDriver()
{
    g_Input.SetSnapshot({});
}

// Publishes the input before the manager runs and notes the frame's last command afterwards.
// Buttons and held keys stay as they are until changed, but key events and the wheel are cleared,
// so each acts in one frame only.
void TGuiDriver::Frame()
{
    input_.time += kFrameMs;
    g_Input.SetSnapshot(input_);
    StackRollouts(g_GUIManager);
    RunFrame(cursor_);
    if (g_GUIManager.WasAnyCommand())
        commands_.push_back(g_GUIManager.LastCommand());
    input_.eventCount = 0;
    input_.wheel = 0;
}

void TGuiDriver::Pause()
{
    input_.time += kPauseMs;
    Frame();
}

Vec2 TGuiDriver::PointOf(std::string_view name, float across, float down)
{
    const TGuiRect rect = Shown(name).GetScreenRect();
    return {rect.x + across * rect.width, rect.y + down * rect.height};
}

// Aims at the part that reacts: a check box's square lies at its left end, and an expanded
// rollout's middle would be in its contents.
Vec2 TGuiDriver::PointOf(std::string_view name)
{
    if (Is<GUI_CheckBox>(Shown(name)))
        return PointOf(name, 0, 0.5f) + Vec2{GuiX(8), 0};
    if (Is<GUI_Rollout>(Shown(name)))
        return PointOf(name, 0.5f, 0) + Vec2{0, GuiY(8)};
    return PointOf(name, 0.5f, 0.5f);
}

Vec2 TGuiDriver::PointOfRow(std::string_view name, int row)
{
    const Base_Widget& list = Shown(name);
    const TGuiRect rect = list.GetScreenRect();
    // An open combo box's rectangle includes its list, which takes up the bottom kDropHeight. Row
    // 2 is then hit 2.5 text sizes below the top margin.
    const float top = Is<GUI_ComboBox>(list) ? rect.Bottom() - GUI_ComboBox::kDropHeight : rect.y;
    return {rect.x + rect.width / 2, top + list.GetMargins().top + (float(row) + 0.5f) * kTextSize};
}

void TGuiDriver::MoveTo(Vec2 point)
{
    cursor_ = point;
    Frame();
}

void TGuiDriver::SetButton(int button, bool down)
{
    input_.buttons.at(size_t(button)) = down;
    Frame();
    // The manager needs a frame to return to idle.
    if (!down)
        Frame();
}

// The pause comes after the last click only. With `times` 2 the presses are three frames, or 30
// ms, apart and can form a double click.
void TGuiDriver::Click(Vec2 point, int times)
{
    MoveTo(point);
    for (int i = 0; i < times; ++i) {
        SetButton(TInput::kLeftButton, true);
        SetButton(TInput::kLeftButton, false);
    }
    Pause();
}

void TGuiDriver::Drag(Vec2 from, Vec2 to, int button)
{
    MoveTo(from);
    SetButton(button, true);
    // The halfway stop gives the widget two moves with the button held.
    MoveTo(Lerp(from, to, 0.5f));
    MoveTo(to);
    SetButton(button, false);
    Pause();
}

void TGuiDriver::Wheel(int notches)
{
    for (int i = 0; i < std::abs(notches); ++i) {
        // Set again for each notch, because Frame clears it.
        input_.wheel = notches > 0 ? WHEEL_DELTA : -WHEEL_DELTA;
        Frame();
    }
}

void TGuiDriver::SetKey(int key, bool down)
{
    input_.keysDown.at(size_t(key)) = down;
    // The held state and the event go together, since code may look at either; one event is sent
    // per frame.
    input_.events[0] = {uint8_t(key), down};
    input_.eventCount = 1;
    Frame();
}

// The modifier goes down first and comes up last, so it is held for both events of the key.
void TGuiDriver::Press(int key, int modifier)
{
    if (modifier)
        SetKey(modifier, true);
    SetKey(key, true);
    SetKey(key, false);
    if (modifier)
        SetKey(modifier, false);
}

void TGuiDriver::Type(std::string_view text)
{
    for (const char character : text) {
        const auto [key, modifier] = StrokeOf(character);
        Press(key, modifier);
    }
}

void TGuiDriver::Fill(std::string_view name, std::string_view text)
{
    Click(name);
    EXPECT_TRUE(Shown(name).IsFocused()) << "the mouse does not reach " << name;
    // The length is read once, before erasing: a text of 3 characters takes 3 presses of
    // Backspace.
    for (size_t left = g_GUIManager.GetTextByName(name).size(); left > 0; --left)
        Press(DIK_BACK);
    Type(text);
}

void TGuiDriver::Enter(std::string_view name, std::string_view text)
{
    Fill(name, text);
    Press(DIK_RETURN);
}

void TGuiDriver::Choose(std::string_view name, int item)
{
    Base_Widget& list = Shown(name);
    ASSERT_LT(item, list.GetItemCount()) << name;
    if (Is<GUI_ComboBox>(list))
        Click(name);
    Base_Widget& scrollBar = *list.GetChild(0);
    scrollBar.SetScrollPos(item);
    // The bar may stop before the requested position. If item 9 is asked for and it stops at 6,
    // the item is in row 3.
    Click(PointOfRow(name, item - scrollBar.GetScrollPos()));
}

void TGuiDriver::OpenTab(std::string_view sheet)
{
    // Shown is not used here, as a sheet may be hidden until its tab is clicked.
    const Base_Widget* page = g_GUIManager.FindByName(sheet);
    ASSERT_TRUE(page) << "there is no tab sheet " << sheet;
    const Base_Widget& tabs = *page->GetParent();
    const TGuiRect rect = tabs.GetScreenRect();
    const float y = rect.y + GuiY(12);
    const int index = tabs.IndexOfChild(page);
    // The least scrolling that brings the tab into view: with room for 3 tabs, index 5 gives 5 + 1
    // - 3 = 3, and the tab is then in place 2.
    const int first = std::max(index + 1 - int(rect.width / GUI_TabControl::kTabWidth), 0);

    // Scrolls back to the first tab from wherever the strip was; as many clicks as there are tabs
    // is enough.
    for (int i = 0; i < tabs.CountChildren(); ++i)
        Click(Vec2{rect.Right() - GuiX(24), y});
    for (int i = 0; i < first; ++i)
        Click(Vec2{rect.Right() - GuiX(8), y});
    Click(Vec2{rect.x + (float(index - first) + 0.25f) * GUI_TabControl::kTabWidth, y});
}

TImage TGuiDriver::Screenshot()
{
    return TDeviceTest::DrawFrame([] { g_GUIManager.Render(); }, kBackground);
}

std::vector<std::string> UntidyWidgets(std::string_view name)
{
    std::vector<std::string> names;
    CollectUntidy(Shown(name), names);
    return names;
}

// Hidden widgets are included, and the multiset keeps duplicates countable. A child that is left
// out for its name still has its own children visited.
void CollectWidgetNames(const Base_Widget& parent, std::multiset<std::string>& names)
{
    for (int i = 0; i < parent.CountChildren(); ++i) {
        const Base_Widget& child = *parent.GetChild(i);
        if (child.GetName() != parent.GetName() && child.GetName().size() > 1)
            names.insert(child.GetName());
        CollectWidgetNames(child, names);
    }
}

void CollectControlNames(const std::string& folder, std::set<std::string>& names)
{
    WIN32_FIND_DATAA entry;
    const HANDLE search = FindFirstFileA((folder + "/*").c_str(), &entry);
    for (bool more = search != INVALID_HANDLE_VALUE; more; more = FindNextFileA(search, &entry)) {
        const std::string path = folder + "/" + entry.cFileName;
        // Skipping names that begin with a dot keeps "." and ".." from recursing without end.
        if (entry.cFileName[0] != '.' && (entry.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY))
            CollectControlNames(path, names);
        const Bytes file = ReadFileBytes(path).value_or(Bytes());
        const std::string_view text = AsText(file);
        // Finds quoted texts starting with ID and keeps those with an underscore: "IDEX_Size" is
        // stored without its quotes.
        for (size_t at = text.find("\"ID"); at != text.npos; at = text.find("\"ID", at + 1))
            if (const auto name = text.substr(at + 1, text.find('"', at + 1) - at - 1);
                name.find('_') != name.npos)
                names.emplace(name);
    }
    FindClose(search);
}

// GoogleTest finds this overload by argument lookup and uses it to print commands in failure
// messages.
void PrintTo(const TGuiCommand& command, std::ostream* out)
{
    *out << command.sender << ':' << int(command.event);
}
