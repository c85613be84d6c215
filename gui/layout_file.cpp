#include "gui/layout_file.h"

#include "engine/base/log.h"
#include "engine/render/texture_manager.h"
#include "gui/make_widget.h"
#include "gui/widgets/all.h"
#include "gui/word_reader.h"

#include <algorithm>

namespace {

constexpr int kMaxDepth = 32;

void ReadImage(TWordReader& words, Base_Widget& widget)
{
    widget.SetImage(g_TextureManager.Load(words.Quoted(), ""));
}

void ReadStaticFields(TWordReader& words, Base_Widget& widget)
{
    widget.SetTextCentred(words.Integer() == 1);
    widget.SetFramed(words.Integer() == 1);
    widget.SetImageShown(words.Integer() == 1);
    if (widget.IsImageShown())
        ReadImage(words, widget);
}

void ReadButtonFields(TWordReader& words, Base_Widget& widget)
{
    widget.SetTextCentred(words.Integer() == 1);
    widget.SetTag(words.Integer());
    if (const auto kind = ButtonKind(widget.GetTag());
        kind == ButtonKind::Image || kind == ButtonKind::ImageToggle)
        ReadImage(words, widget);
}

void ReadScrollBarFields(TWordReader& words, Base_Widget& widget)
{
    widget.SetTag(words.Integer());
}

template <class Widget>
Base_Widget& Make(Base_Widget& parent, const GUI_Skin& skin, std::string_view name, TGuiRect rect)
{
    return MakeWidget<Widget>(parent, skin, name, rect);
}

struct TEntryType {
    std::string_view word;
    Base_Widget& (*make)(Base_Widget& parent, const GUI_Skin& skin, std::string_view name, TGuiRect rect);
    /// What stands between the rectangle and the caption.
    void (*readFields)(TWordReader& words, Base_Widget& widget) = nullptr;
    bool hasBlock = false;
};

constexpr TEntryType kWindow = {.word = "Window", .make = Make<GUI_Window>, .hasBlock = true};
constexpr TEntryType kCollector = {
    .word = "RolloutCollector", .make = Make<GUI_RolloutCollector>, .hasBlock = true};
constexpr TEntryType kBlockEntries[] = {
    {"Static", Make<GUI_Static>, ReadStaticFields},
    {"Button", Make<GUI_Button>, ReadButtonFields},
    {"WinButton", Make<GUI_WinButton>},
    {"CheckBox", Make<GUI_CheckBox>},
    {"Slider", Make<GUI_Slider>},
    {"ScrollBar", Make<GUI_ScrollBar>, ReadScrollBarFields},
    {"ListBox", Make<GUI_ListBox>},
    {"TreeList", Make<GUI_TreeList>},
    {"ComboBox", Make<GUI_ComboBox>},
    {"EditBox", Make<GUI_EditBox>},
    {"TabControl", Make<GUI_TabControl>},
    {.word = "Panel", .make = Make<GUI_Panel>, .hasBlock = true},
    {.word = "Rollout", .make = Make<GUI_Rollout>, .hasBlock = true},
    kCollector,
};

class TLayoutReader {
public:
    TLayoutReader(std::string_view text, const GUI_Skin& skin) : words_(text), skin_(skin) {}

    /// False when the text is faulty at Line().
    bool ReadFile(const TEntryType& topLevel, Base_Widget& parent)
    {
        while (EqualsNoCase(words_.Word(), topLevel.word))
            if (!ReadEntry(topLevel, parent, 0))
                return false;
        return true;
    }

    int Line() const { return words_.Line(); }

private:
    bool ReadEntry(const TEntryType& type, Base_Widget& parent, int depth)
    {
        const std::string_view name = words_.Word();
        const TGuiRect pixels = {words_.Number(), words_.Number(), words_.Number(), words_.Number()};
        if (words_.Failed() || depth > kMaxDepth)
            return false;

        Base_Widget& widget =
            type.make(parent, skin_, name, GuiPixels(pixels.x, pixels.y, pixels.width, pixels.height));
        widget.SetVisible(depth > 0);
        if (type.readFields)
            type.readFields(words_, widget);
        widget.SetText(words_.Quoted());
        return type.hasBlock ? ReadBlock(widget, depth + 1) : !words_.Failed();
    }

    bool ReadBlock(Base_Widget& parent, int depth)
    {
        if (!EqualsNoCase(words_.Word(), "begin"))
            return !words_.Failed();
        while (!words_.Failed()) {
            const std::string_view word = words_.Word();
            if (EqualsNoCase(word, "end"))
                return true;
            const auto type = std::ranges::find_if(
                kBlockEntries, [word](const TEntryType& entry) { return EqualsNoCase(entry.word, word); });
            if (type != std::end(kBlockEntries) && !ReadEntry(*type, parent, depth))
                return false;
        }
        return false;
    }

    TWordReader words_;
    const GUI_Skin& skin_;
};

} // namespace

void LoadLayoutFile(const std::string& path, LayoutKind kind, Base_Widget& parent, const GUI_Skin& skin)
{
    const std::optional<Bytes> file = ReadFileBytes(path);
    if (!file)
        return;
    TLayoutReader reader(AsText(*file), skin);
    if (!reader.ReadFile(kind == LayoutKind::Windows ? kWindow : kCollector, parent))
        g_TextLog.Write("Layout file %s is cut short or malformed at line %i", path.c_str(), reader.Line());
}
