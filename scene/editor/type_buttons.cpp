/*
 * Puts one button for each node type on the tab sheet of its category, and maps a click back to
 * the type. The two halves meet only in the button's name, made from the type's index in
 * g_NodeDescs, so that list must not be reordered once the buttons are built.
 */
#include "scene/editor/type_buttons.h"

#include "engine/base/text.h"
#include "gui/gui_manager.h"
#include "scene/node_desc.h"

namespace {

constexpr size_t kLongestFittingCaption = 10;

std::string ButtonName(size_t type)
{
    return Format("NDP_Button%i", int(type));
}

/// The name of the category's sheet, which is added when it is missing.
std::string SheetFor(const Base_Widget& tabs, std::string_view category)
{
    for (int i = 0; i < tabs.CountChildren(); ++i)
        if (EqualsNoCase(tabs.GetChild(i)->GetText(), category))
            return tabs.GetChild(i)->GetName();
    // Counted before the sheet is added: with two children present the new one is NDPTabSheet2.
    std::string sheet = Format("NDPTabSheet%i", tabs.CountChildren());
    g_GUIManager.AddTabSheet(kTypePanel, sheet);
    g_GUIManager.SetTextByName(sheet, category);
    return sheet;
}

} // namespace

void BuildTypeButtons()
{
    const Base_Widget& tabs = *g_GUIManager.FindByName(kTypePanel);
    for (size_t type = 0; type < g_NodeDescs.size(); ++type) {
        const std::string sheet = SheetFor(tabs, g_NodeDescs[type]->GetCategory());
        const std::string button = ButtonName(type);
        // Children already on the sheet shift the next button by 80 pixels each, so with two there
        // it starts at 170.
        const float place = float(g_GUIManager.CountChildrenByName(sheet));
        const std::string_view caption = g_NodeDescs[type]->GetMenuName();
        // The one caption that needs more room is the last of its sheet.
        const float width = caption.size() > kLongestFittingCaption ? 100 : 75;
        g_GUIManager.AddButton(sheet, button, GuiPixels(10 + 80 * place, 4, width, 26));
        g_GUIManager.SetTextByName(button, caption);
        g_GUIManager.SetTextCentredByName(button, true);
    }
}

const TNode_Desc* ClickedNodeType()
{
    if (g_GUIManager.WasAnyCommand())
        for (size_t type = 0; type < g_NodeDescs.size(); ++type)
            if (g_GUIManager.WasClicked(ButtonName(type)))
                return g_NodeDescs[type];
    return nullptr;
}
