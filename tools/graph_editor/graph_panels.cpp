/*
 * Shows a node or a link in a modal window and writes the user's changes back to the project.
 * TGraphPanel::Open picks the panel for the subject; its constructor fills widgets found by name,
 * Poll answers their commands, and the destructor hides the window. Between those calls the
 * widgets themselves hold what was typed, and HoldsTypedEdits compares them with the project. The
 * link panel stores nothing before Confirm, and the node panel only its events, while the logic
 * panel writes to the project as the user works.
 */
#include "tools/graph_editor/graph_panels.h"

#include "engine/base/text.h"
#include "gui/gui_manager.h"
#include "gui/system_dialogs.h"

#include <algorithm>

namespace {

GUI_Manager& gui = g_GUIManager;

/// The fields of an event's parameters: the scene node, the verb and the verb's own five.
constexpr std::string_view kParameterFields[] = {"IDTRG_Node", "IDTRG_Cmd", "IDTRG_P1", "IDTRG_P2",
                                                 "IDTRG_P3",   "IDTRG_P4",  "IDTRG_P5"};
constexpr size_t kVerb = 1;

// Three decimals, so 0.12345 reads "0.123". WouldChange compares against this same text.
std::string Seconds(float seconds)
{
    return Format("%4.3f", seconds);
}

/// Replaces the items of a list or combo box, and scrolls as little as shows the selected one. An index out
/// of range selects none.
void FillList(std::string_view name, const std::vector<std::string>& items, int selected)
{
    Base_Widget* list = gui.FindByName(name);
    // The first child is taken to be the scroll bar; a list without one is left as it is.
    Base_Widget* scrollBar = list ? list->GetChild(0) : nullptr;
    if (!scrollBar)
        return;
    // Read before the items are replaced, so the refilled list can return to where the user had
    // scrolled.
    const int position = scrollBar->GetScrollPos();
    list->ClearItems();
    for (const std::string& item : items)
        list->AddItem(item);
    list->SetSelected(selected);
    // The scroll range counts the rows that do not fit: 10 items with a range of 4 leave 6
    // visible. From position 0, selecting row 8 then scrolls to 8 + 1 - 6 = 3, which makes it the
    // last visible row; from position 3, selecting row 1 scrolls back to 1.
    const int visibleRows = list->GetItemCount() - scrollBar->GetScrollRange();
    scrollBar->SetScrollPos(
        std::min(std::max(position, list->GetSelected() + 1 - visibleRows), list->GetSelected()));
}

/// The two fields of a link, which the link panel and the logic panel both have.
struct TLinkFields {
    std::string_view command, blendTime;

    void Show(const TAnimLink& link) const
    {
        gui.SetTextByName(command, link.command);
        gui.SetTextByName(blendTime, Seconds(link.blendTime));
        gui.SetInputModeByName(blendTime, InputMode::UnsignedDecimal);
    }

    void Store(TAnimLink& link) const
    {
        link.command = Cut(gui.GetTextByName(command), kMaxAnimName);
        link.blendTime = ParseFloat(gui.GetTextByName(blendTime));
    }

    /// Whether Store would change the link. A time that is shown rounded and left alone changes nothing.
    bool WouldChange(const TAnimLink& link) const
    {
        // The text is compared first and the number second, so typing "0.5" over "0.500" is no
        // edit either.
        const std::string time = gui.GetTextByName(blendTime);
        return Cut(gui.GetTextByName(command), kMaxAnimName) != link.command ||
               (time != Seconds(link.blendTime) && ParseFloat(time) != link.blendTime);
    }
};

class TLinkPanel : public TGraphPanel {
public:
    // Keeps a reference to the node, which holds only as long as the project's nodes stay where
    // they are.
    TLinkPanel(TAnimNode& node, int link) : TGraphPanel("IDD_Link"), node_(node), link_(link)
    {
        kFields.Show(node_.links[size_t(link_)]);
        gui.SetValueByName("IDLnk_DefLink", node_.defLink == link_);
    }

    bool Poll() override { return gui.WasClicked("IDLnk_Ok") ? Confirm() : gui.WasClicked("IDLnk_Cancel"); }

    bool HoldsTypedEdits() const override
    {
        // Only a ticked box can count as an edit, because Confirm ignores a cleared one.
        return kFields.WouldChange(node_.links[size_t(link_)]) ||
               (gui.GetValueByName("IDLnk_DefLink") == 1 && node_.defLink != link_);
    }

    bool Confirm() override
    {
        kFields.Store(node_.links[size_t(link_)]);
        if (gui.GetValueByName("IDLnk_DefLink") == 1)
            node_.defLink = link_;
        return true;
    }

private:
    static constexpr TLinkFields kFields = {"IDLnk_Command", "IDLnk_BlendTime"};

    TAnimNode& node_;
    int link_;
};

/// The lower half of the node panel. Events are edited in place, so Cancel does not undo that.
class TEventList {
public:
    // Works on the node's own vector, which must outlive this list. No event is selected at first.
    explicit TEventList(std::vector<TAnimEvent>& events) : events_(events)
    {
        gui.SetInputModeByName("IDTRG_Frame", InputMode::UnsignedDecimal);
        Select(kNone);
    }

    void Poll()
    {
        if (gui.WasClicked("IDTRG_Add")) {
            Append({});
        } else if (gui.WasClicked("IDTRG_Copy") && selected_ != kNone) {
            Append(events_[size_t(selected_)]);
        } else if (gui.WasClicked("IDTRG_Del") && selected_ != kNone) {
            events_.erase(events_.begin() + selected_);
            Select(kNone);
        } else if (gui.WasCommand("IDTRG_CList", GuiEvent::SelectionChanged)) {
            Select(gui.GetSelectedByName("IDTRG_CList"));
        }
        // Comes after the commands, so that Select has already filled the fields from the newly
        // selected event; stored earlier, the old event's text would land in the new one. With no
        // event selected, the fields are reset on each call and typing in them has no effect.
        selected_ == kNone ? ShowFields() : StoreFields(events_[size_t(selected_)]);
    }

private:
    // Taken by value because Copy passes an element of events_, and push_back may move the
    // elements while it makes room.
    void Append(TAnimEvent event)
    {
        events_.push_back(std::move(event));
        Select(int(events_.size()) - 1);
    }

    void Select(int event)
    {
        selected_ = event;
        std::vector<std::string> verbs;
        // One row for each event, in the same order, so a row of the list is an index into
        // events_. A verb typed later appears here only at the next Select.
        for (const TAnimEvent& each : events_)
            verbs.push_back(each.parameters[kVerb].empty() ? "Not set" : each.parameters[kVerb]);
        FillList("IDTRG_CList", verbs, selected_);
        ShowFields();
    }

    void ShowFields() const
    {
        const TAnimEvent event = selected_ == kNone ? TAnimEvent() : events_[size_t(selected_)];
        gui.SetTextByName("IDTRG_Frame", selected_ == kNone ? "0" : Seconds(event.time));
        // kParameterFields is indexed by parameter, so it needs a name for each parameter an event
        // has.
        for (size_t i = 0; i < event.parameters.size(); ++i)
            gui.SetTextByName(kParameterFields[i], event.parameters[i]);
    }

    static void StoreFields(TAnimEvent& event)
    {
        event.time = ParseFloat(gui.GetTextByName("IDTRG_Frame"));
        for (size_t i = 0; i < event.parameters.size(); ++i)
            event.parameters[i] = Cut(gui.GetTextByName(kParameterFields[i]), kMaxAnimEventText);
    }

    std::vector<TAnimEvent>& events_;
    int selected_ = kNone;
};

class TNodePanel : public TGraphPanel {
public:
    // clip_ is a copy of the node's clip and events_ refers to the node's own events. That is why
    // Cancel can drop a newly chosen clip but not an edited event.
    TNodePanel(TGraphProject& project, int node)
        : TGraphPanel(kWindow), project_(project), node_(node), clip_(project.ClipOf(node)),
          events_(project.Node(node).events)
    {
        // Centres the window: a width of 0.4 puts its left edge at 0.3.
        gui.SetXByName(kWindow, 0.5f - gui.GetWidthByName(kWindow) / 2);
        gui.SetYByName(kWindow, 0.5f - gui.GetHeightByName(kWindow) / 2);
        gui.SetTextByName("IDAND_Name", project_.Node(node_).name);
        gui.SetTextByName("IDAND_Clip", clip_.name);
        gui.SetValueByName("IDAND_Looped", project_.Node(node_).looped);
        gui.SetValueByName("IDAND_DefNode", project_.Node(node_).name == project_.startNode);
    }

    bool Poll() override
    {
        // Runs ahead of the buttons, so the event's fields are stored even in the call that closes
        // the panel.
        events_.Poll();
        if (gui.WasClicked("IDAND_LoadClip"))
            ChooseClip();
        return gui.WasClicked("IDAND_Ok") ? Confirm() : gui.WasClicked("IDAND_Cancel");
    }

    bool HoldsTypedEdits() const override
    {
        const TAnimNode& node = project_.Node(node_);
        const std::string name = Cut(gui.GetTextByName("IDAND_Name"), kMaxAnimName);
        // Events are not compared, since Poll has already stored them.
        return name != node.name || !IsSameClip(clip_, project_.ClipOf(node_)) ||
               (gui.GetValueByName("IDAND_Looped") != 0) != node.looped ||
               (gui.GetValueByName("IDAND_DefNode") == 1 && project_.startNode != name);
    }

    bool Confirm() override
    {
        // The one step that can refuse, so it comes first: on failure the clip, the loop flag and
        // the start node are still untouched, and the panel stays open.
        if (!project_.RenameNode(node_, gui.GetTextByName("IDAND_Name"))) {
            ShowErrorBox("A node needs a name that no other node has.");
            return false;
        }
        TAnimNode& node = project_.Node(node_);
        node.sequence = project_.UseClip(clip_);
        node.looped = gui.GetValueByName("IDAND_Looped") != 0;
        // The start node is kept by name, so it is set after the rename and takes the new one.
        if (gui.GetValueByName("IDAND_DefNode") == 1)
            project_.startNode = node.name;
        // The user is told, but the panel still closes and the other changes stay; the node is
        // left without a sequence.
        if (node.sequence == kNone && !clip_.name.empty())
            ShowErrorBox(clip_.name + " is not an animation clip.");
        return true;
    }

private:
    static constexpr std::string_view kWindow = "IDD_AnimNode";

    void ChooseClip()
    {
        const auto file = ChooseFile(
            {.title = "Select animation file",
             .startFolder = "\\Data\\Meshes\\",
             .filters = {{"Skeletal Animation (*.esa)", "*.esa"}, {"Frame Animation (*.efa)", "*.efa"}},
             .initialName = "*.esa",
             .defaultExtension = ".esa",
             .insideOnly = true});
        if (!file)
            return;
        // Checked on the full name, before Cut can shorten it.
        if (!TGraphProject::IsClipName(file->name)) {
            ShowErrorBox(file->name +
                         " is not taken: a clip is played only under a name that ends in .esa or .efa.");
            return;
        }
        // Only remembered here; Confirm hands it to the project.
        clip_ = {Cut(file->name, kMaxAnimPath), Cut('\\' + file->folder, kMaxAnimPath)};
        gui.SetTextByName("IDAND_Clip", clip_.name);
    }

    TGraphProject& project_;
    int node_;
    TAnimSequence clip_;
    TEventList events_;
};

/// Changes take effect as they are made; Cancel drops only what was typed for the selected link.
class TLogicPanel : public TGraphPanel {
public:
    TLogicPanel(TGraphProject& project, int node)
        : TGraphPanel("IDD_LogicNode"), project_(project), node_(node)
    {
        Select(Links().empty() ? kNone : 0);
    }

    bool KeepsSelection() const override { return true; }

    bool Poll() override
    {
        if (gui.WasClicked("IDLND_Add")) {
            // Select refills the fields from the new link, so what was typed for the old one has
            // to be stored first.
            StoreLink();
            Links().emplace_back();
            Select(int(Links().size()) - 1);
        } else if (gui.WasClicked("IDLND_Del") && selected_ != kNone) {
            // The fields are not stored, as they belong to the link that goes. Select then takes
            // the last link left: 2 of three, or -1 when there is none, which relies on kNone
            // being -1.
            project_.DeleteLink(node_, selected_);
            Select(int(Links().size()) - 1);
        } else if (gui.WasClicked("IDLND_RND")) {
            // The flag is flipped and the box then set from it, so the two cannot drift apart.
            Node().rndLinkMove = !Node().rndLinkMove;
            gui.SetValueByName("IDLND_RND", Node().rndLinkMove);
        } else if (WasTargetChosen() && selected_ != kNone) {
            // Select below reloads the fields from the link and would otherwise discard a command
            // or time just typed.
            StoreLink();
            Links()[size_t(selected_)].target =
                gui.GetItemTextByName(kTargets, gui.GetSelectedByName(kTargets));
            Select(selected_);
        } else if (gui.WasCommand("IDLND_LinkList", GuiEvent::SelectionChanged)) {
            // selected_ still names the previous link here, and the fields hold its values, so
            // this must precede Select.
            StoreLink();
            Select(gui.GetSelectedByName("IDLND_LinkList"));
        } else if (gui.WasClicked("IDLND_Ok")) {
            return Confirm();
        }
        return gui.WasClicked("IDLND_Cancel");
    }

    bool HoldsTypedEdits() const override
    {
        // Looking at the selected link is enough: moving to another one stores the fields first.
        if (selected_ == kNone)
            return false;
        const TAnimNode& node = project_.Node(node_);
        return kFields.WouldChange(node.links[size_t(selected_)]) ||
               (gui.GetValueByName("IDLND_DefLink") == 1 && node.defLink != selected_);
    }

    bool Confirm() override
    {
        StoreLink();
        return true;
    }

private:
    static constexpr TLinkFields kFields = {"IDLND_Command", "IDLND_BlendTime"};
    static constexpr std::string_view kTargets = "IDLND_Node";

    TAnimNode& Node() { return project_.Node(node_); }
    std::vector<TAnimLink>& Links() { return Node().links; }

    static bool WasTargetChosen()
    {
        return gui.WasCommand(kTargets, GuiEvent::ItemChosen) ||
               gui.WasCommand(kTargets, GuiEvent::SelectionChanged);
    }

    /// As the link panel does, a cleared box leaves the default where it was.
    void StoreLink()
    {
        if (selected_ == kNone)
            return;
        kFields.Store(Links()[size_t(selected_)]);
        if (gui.GetValueByName("IDLND_DefLink") == 1)
            Node().defLink = selected_;
    }

    void Select(int link)
    {
        // Set before the lists are filled, because FillLinks reads it.
        selected_ = link;
        const TAnimLink shown = link == kNone ? TAnimLink() : Links()[size_t(link)];
        // Show makes the blend time editable again, so the read-only mode for an empty selection
        // has to be set after it.
        kFields.Show(shown);
        if (link == kNone) {
            gui.SetTextByName(kFields.blendTime, "0.0");
            gui.SetInputModeByName(kFields.blendTime, InputMode::ReadOnly);
        }
        gui.SetValueByName("IDLND_RND", Node().rndLinkMove);
        gui.SetValueByName("IDLND_DefLink", link != kNone && Node().defLink == link);
        FillLinks();
        FillTargets(shown.target);
    }

    void FillLinks()
    {
        std::vector<std::string> targets;
        // A link whose target names no node still gets a row, which keeps the rows in step with
        // the link indices that Select expects.
        for (const TAnimLink& link : Links())
            targets.push_back(project_.FindNode(link.target) == kNone ? "Node not set" : link.target);
        FillList("IDLND_LinkList", targets, selected_);
    }

    void FillTargets(std::string_view chosen) const
    {
        std::vector<std::string> names;
        for (const TAnimNode& node : project_.nodes)
            if (!node.logicNode)
                names.push_back(node.name);
        // A name that is not found gives the size of the list, an index out of range: with "Idle"
        // and "Run" listed, "Jump" gives 2 and nothing is selected.
        FillList(kTargets, names, int(std::ranges::find(names, chosen) - names.begin()));
    }

    TGraphProject& project_;
    int node_;
    int selected_ = kNone;
};

} // namespace

// Keeps only a view of the name, so the text must outlive the panel; the panels here pass
// literals. Runs before the derived constructor fills the fields.
TGraphPanel::TGraphPanel(std::string_view window) : window_(window)
{
    gui.SetVisibleByName(window_, true);
    gui.ShowModal(window_, true);
}

// Whether the user chose OK or Cancel makes no difference here: the window closes because the
// panel is destroyed.
TGraphPanel::~TGraphPanel()
{
    gui.SetFocusByName(window_, false);
    gui.SetVisibleByName(window_, false);
    gui.ShowModal(window_, false);
}

std::unique_ptr<TGraphPanel> TGraphPanel::Open(TGraphProject& project, TGraphSelection subject)
{
    // The subject must name an existing node, and a link of that node unless the node itself is
    // meant.
    TAnimNode& node = project.Node(subject.node);
    if (subject.IsNode() && node.logicNode)
        return std::make_unique<TLogicPanel>(project, subject.node);
    if (subject.IsNode())
        return std::make_unique<TNodePanel>(project, subject.node);
    const int target = project.FindNode(node.links[size_t(subject.link)].target);
    // A link whose target does not exist gets no panel either.
    if (target == kNone || project.Node(target).logicNode)
        return nullptr;
    return std::make_unique<TLinkPanel>(node, subject.link);
}
