// GUI_Manager's by-name accessors.
#include "gui/gui_manager.h"

// Reaches widgets by name, so that callers need not hold pointers into the tree. The setters look
// the widget up, pass the value on and do nothing when the name is unknown. The getters go through
// Read, which answers an unknown name with one shared default-built widget, so the caller gets
// that widget's values and no error. NextTreeEnumByName is the exception, for it needs a widget
// that it may change.
const Base_Widget& GUI_Manager::Read(std::string_view name)
{
    // Static, because the reference given back has to outlive the call; const, because all misses
    // share it.
    static const Base_Widget missing;
    const Base_Widget* widget = FindByName(name);
    return widget ? *widget : missing;
}

void GUI_Manager::SetTextByName(std::string_view name, std::string_view text)
{
    // The pointer is used at once and not kept: the widget may be destroyed, and the name index
    // invalidated, before the next call.
    if (Base_Widget* widget = FindByName(name))
        widget->SetText(text);
}

// The reference comes from the widget uncopied; a caller that needs the text beyond the widget's
// life must copy it.
const std::string& GUI_Manager::GetTextByName(std::string_view name)
{
    return Read(name).GetText();
}

void GUI_Manager::SetXByName(std::string_view name, float x)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetX(x);
}

void GUI_Manager::SetYByName(std::string_view name, float y)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetY(y);
}

void GUI_Manager::SetHeightByName(std::string_view name, float height)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetHeight(height);
}

// The result alone does not tell a missing widget from one that is as wide as a default-built one.
float GUI_Manager::GetWidthByName(std::string_view name)
{
    return Read(name).GetWidth();
}

float GUI_Manager::GetHeightByName(std::string_view name)
{
    return Read(name).GetHeight();
}

void GUI_Manager::SetImageByName(std::string_view name, const TResourceRef& image)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetImage(image);
}

void GUI_Manager::SetImageShownByName(std::string_view name, bool shown)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetImageShown(shown);
}

void GUI_Manager::SetActiveByName(std::string_view name, bool active)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetActive(active);
}

// If a widget hidden here, or one inside it, still has the focus when keys are next given out,
// ProcessKeyboard takes the focus away.
void GUI_Manager::SetVisibleByName(std::string_view name, bool visible)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetVisible(visible);
}

// Asks about this widget alone, not its parents: it can be true inside a hidden panel, which is
// why IsEditingText climbs the parents. Not const, because the lookup is not.
bool GUI_Manager::IsVisibleByName(std::string_view name)
{
    return Read(name).IsVisible();
}

// What a tag means depends on the widget: TGuiDialogs::OpenTextBox stores an InputMode in that of
// its edit field.
void GUI_Manager::SetTagByName(std::string_view name, int tag)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetTag(tag);
}

void GUI_Manager::SetValueByName(std::string_view name, int value)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetValue(value);
}

int GUI_Manager::GetValueByName(std::string_view name)
{
    return Read(name).GetValue();
}

void GUI_Manager::SetTextCentredByName(std::string_view name, bool centred)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetTextCentred(centred);
}

void GUI_Manager::SetColorByName(std::string_view name, uint32_t argb)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetColor(argb);
}

// An unknown name leaves the focus where it is, even when `focused` is true.
void GUI_Manager::SetFocusByName(std::string_view name, bool focused)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetFocus(focused);
}

void GUI_Manager::FocusFirstByName(std::string_view name)
{
    if (Base_Widget* widget = FindByName(name))
        widget->FocusFirst();
}

int GUI_Manager::CountChildrenByName(std::string_view name)
{
    return Read(name).CountChildren();
}

void GUI_Manager::SetScrollRangeByName(std::string_view name, int range)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetScrollRange(range);
}

// Only the position is passed on; nothing here compares it with the range given to
// SetScrollRangeByName.
void GUI_Manager::SetScrollPosByName(std::string_view name, int position)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetScrollPos(position);
}

int GUI_Manager::GetScrollPosByName(std::string_view name)
{
    return Read(name).GetScrollPos();
}

// The name is looked up for each item, so filling a list with 100 items makes 100 lookups.
void GUI_Manager::AddItemByName(std::string_view name, std::string_view text)
{
    if (Base_Widget* widget = FindByName(name))
        widget->AddItem(text);
}

// The index is not checked here. With an unknown name it goes to the default-built widget as it
// came.
const std::string& GUI_Manager::GetItemTextByName(std::string_view name, int index)
{
    return Read(name).GetItemText(index);
}

// Bounds a loop over GetItemTextByName: both ask the same widget, so they agree while the items
// stay unchanged.
int GUI_Manager::GetItemCountByName(std::string_view name)
{
    return Read(name).GetItemCount();
}

int GUI_Manager::GetSelectedByName(std::string_view name)
{
    return Read(name).GetSelected();
}

void GUI_Manager::SetSelectedByName(std::string_view name, int index)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetSelected(index);
}

void GUI_Manager::ClearItemsByName(std::string_view name)
{
    if (Base_Widget* widget = FindByName(name))
        widget->ClearItems();
}

void GUI_Manager::AddTreePathByName(std::string_view name, std::string_view path)
{
    if (Base_Widget* widget = FindByName(name))
        widget->AddTreePath(path);
}

// An intptr_t is wide enough for a pointer, but only the number is passed on: whatever it points
// to remains the caller's to keep alive.
void GUI_Manager::AddTreeLeafByName(std::string_view name, std::string_view path, std::string_view text,
                                    intptr_t value)
{
    if (Base_Widget* widget = FindByName(name))
        widget->AddTreeLeaf(path, text, value);
}

void GUI_Manager::RenameTreeItemByName(std::string_view name, std::string_view path, std::string_view newName)
{
    if (Base_Widget* widget = FindByName(name))
        widget->RenameTreeItem(path, newName);
}

bool GUI_Manager::IsTreeItemExpandedByName(std::string_view name, std::string_view path)
{
    return Read(name).IsTreeItemExpanded(path);
}

void GUI_Manager::SetTreeItemExpandedByName(std::string_view name, std::string_view path, bool expanded)
{
    if (Base_Widget* widget = FindByName(name))
        widget->SetTreeItemExpanded(path, expanded);
}

void GUI_Manager::RemoveTreeItemByName(std::string_view name, std::string_view path)
{
    if (Base_Widget* widget = FindByName(name))
        widget->RemoveTreeItem(path);
}

// The text comes before the path here, the other way round from AddTreeLeafByName. Both are
// string_views, so swapped arguments would still compile.
void GUI_Manager::RemoveTreeLeafByName(std::string_view name, std::string_view text, std::string_view path)
{
    if (Base_Widget* widget = FindByName(name))
        widget->RemoveTreeLeaf(text, path);
}

// The tree's own selection decides which leaf goes; a caller that needs to know which it was has
// to ask GetTreeSelectionByName first.
void GUI_Manager::RemoveSelectedTreeLeafByName(std::string_view name)
{
    if (Base_Widget* widget = FindByName(name))
        widget->RemoveSelectedTreeLeaf();
}

TTreeEntry GUI_Manager::GetTreeSelectionByName(std::string_view name)
{
    return Read(name).GetTreeSelection();
}

// Starts the walk that NextTreeEnumByName continues. The caller gets no handle, only the name ties
// the two calls together, so let one walk of a tree finish before starting another.
void GUI_Manager::BeginTreeEnumByName(std::string_view name, std::string_view path)
{
    if (Base_Widget* widget = FindByName(name))
        widget->BeginTreeEnum(path);
}

std::optional<TTreeEntry> GUI_Manager::NextTreeEnumByName(std::string_view name)
{
    // Not through Read: a step moves the walk on, which the const default-built widget does not
    // allow.
    Base_Widget* widget = FindByName(name);
    // An unknown name gives nullopt, so a loop that runs until nullopt ends at once.
    return widget ? widget->NextTreeEnum() : std::nullopt;
}
