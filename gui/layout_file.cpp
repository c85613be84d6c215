/*
 * Turns a layout file into live widgets. LoadLayoutFile parses the whole text first, then Build
 * makes each entry's widget through the factory table and recurses into its children. A parent
 * therefore has its place, size and text before anything is put inside it.
 */
#include "gui/layout_file.h"

#include "engine/base/log.h"
#include "engine/formats/layout_text.h"
#include "engine/render/texture_manager.h"
#include "gui/make_widget.h"
#include "gui/widgets/all.h"

namespace {

template <class Widget>
Base_Widget& Make(Base_Widget& parent, const GUI_Skin& skin, const TLayoutEntry& entry)
{
    // An entry at 512, 384 of size 256 x 192 becomes 0.5, 0.5, 0.25, 0.25, measured from the
    // parent's inner area.
    return MakeWidget<Widget>(parent, skin, entry.name,
                              GuiPixels(entry.x, entry.y, entry.width, entry.height));
}

/// In the order of WidgetType.
constexpr decltype(&Make<GUI_Window>) kFactories[] = {
    Make<GUI_Window>,   Make<GUI_Static>,   Make<GUI_Button>,          Make<GUI_WinButton>,
    Make<GUI_CheckBox>, Make<GUI_Slider>,   Make<GUI_ScrollBar>,       Make<GUI_ListBox>,
    Make<GUI_TreeList>, Make<GUI_ComboBox>, Make<GUI_EditBox>,         Make<GUI_TabControl>,
    Make<GUI_Panel>,    Make<GUI_Rollout>,  Make<GUI_RolloutCollector>};

Base_Widget& Build(const TLayoutEntry& entry, Base_Widget& parent, const GUI_Skin& skin)
{
    // The type is the index itself, so a new WidgetType needs its factory at the same position in
    // the table.
    Base_Widget& widget = kFactories[size_t(entry.type)](parent, skin, entry);
    if (entry.type == WidgetType::Static || entry.type == WidgetType::Button)
        widget.SetTextCentred(entry.centred);
    if (entry.type == WidgetType::Static) {
        widget.SetFramed(entry.framed);
        widget.SetImageShown(entry.hasImage);
    }
    if (entry.type == WidgetType::Button || entry.type == WidgetType::ScrollBar)
        widget.SetTag(entry.tag);
    if (entry.hasImage)
        widget.SetImage(g_TextureManager.Load(entry.image, ""));
    widget.SetText(entry.caption);
    for (const TLayoutEntry& child : entry.children)
        Build(child, widget, skin);
    return widget;
}

} // namespace

void LoadLayoutFile(const std::string& path, LayoutKind kind, Base_Widget& parent, const GUI_Skin& skin)
{
    const std::optional<Bytes> file = ReadFileBytes(path);
    if (!file)
        return;
    const TLayout layout = ParseLayout(
        AsText(*file), kind == LayoutKind::Windows ? WidgetType::Window : WidgetType::RolloutCollector);
    // MakeWidget shows what it makes, so hiding has to follow Build. It is asked only of the
    // outermost widgets.
    for (const TLayoutEntry& entry : layout.entries)
        Build(entry, parent, skin).SetVisible(false);
    if (layout.faultLine != 0)
        g_TextLog.Write("Layout file %s is cut short or malformed at line %i", path.c_str(),
                        layout.faultLine);
}
