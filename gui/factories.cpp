// GUI_Manager's factories and layout loaders.
#include "gui/layout_file.h"
#include "gui/make_widget.h"
#include "gui/widgets/all.h"

// Builds widgets from layout files or one at a time. Most of the single factories pass their
// widget class to Add, which finds the parent by name and makes the widget under it with the
// manager's skin; an unknown parent gives no widget and no message. Windows go directly under the
// manager, and a tab sheet takes its size from its tab control.
void GUI_Manager::LoadWindows(const std::string& path)
{
    LoadLayoutFile(path, LayoutKind::Windows, *this, *skin_);
}

void GUI_Manager::LoadRollouts(const std::string& path, std::string_view parent)
{
    // Checked first: without the parent the layout file is not loaded at all.
    if (Base_Widget* holder = FindByName(parent))
        LoadLayoutFile(path, LayoutKind::NodePanels, *holder, *skin_);
}

// Callers have to name Widget, as no argument reveals it. The new widget's reference is dropped;
// later calls reach it by its name.
template <class Widget>
void GUI_Manager::Add(std::string_view parent, std::string_view name, TGuiRect rect)
{
    // A parent must therefore be made before its children.
    if (Base_Widget* holder = FindByName(parent))
        MakeWidget<Widget>(*holder, *skin_, name, rect);
}

void GUI_Manager::AddWindow(std::string_view name, TGuiRect rect)
{
    MakeWidget<GUI_Window>(*this, *skin_, name, rect);
}

void GUI_Manager::AddTabSheet(std::string_view tabControl, std::string_view name)
{
    if (Base_Widget* tabs = FindByName(tabControl)) {
        // Only the size of the inner area is used, not its place on the screen, as the sheet
        // starts at 0, 0. It is measured once, here.
        const TGuiRect inner = tabs->GetScreenRect().Inside(tabs->GetMargins());
        // Hidden, so that a new sheet does not cover the one on show.
        MakeWidget<GUI_TabSheet>(*tabs, *skin_, name, {0, 0, inner.width, inner.height}).Hide();
    }
}

void GUI_Manager::AddButton(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_Button>(parent, name, rect);
}

void GUI_Manager::AddCheckBox(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_CheckBox>(parent, name, rect);
}

void GUI_Manager::AddWinButton(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_WinButton>(parent, name, rect);
}

void GUI_Manager::AddStatic(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_Static>(parent, name, rect);
}

void GUI_Manager::AddSlider(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_Slider>(parent, name, rect);
}

void GUI_Manager::AddScrollBar(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_ScrollBar>(parent, name, rect);
}

void GUI_Manager::AddListBox(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_ListBox>(parent, name, rect);
}

void GUI_Manager::AddComboBox(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_ComboBox>(parent, name, rect);
}

void GUI_Manager::AddPanel(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_Panel>(parent, name, rect);
}

// Has to come before AddTabSheet, which finds the control by the name given here.
void GUI_Manager::AddTabControl(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_TabControl>(parent, name, rect);
}

void GUI_Manager::AddEditBox(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_EditBox>(parent, name, rect);
}

void GUI_Manager::AddRollout(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_Rollout>(parent, name, rect);
}

void GUI_Manager::AddRolloutCollector(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_RolloutCollector>(parent, name, rect);
}

// Its entries are added afterwards under the same name, with AddTreePathByName and
// AddTreeLeafByName.
void GUI_Manager::AddTreeList(std::string_view parent, std::string_view name, TGuiRect rect)
{
    Add<GUI_TreeList>(parent, name, rect);
}
