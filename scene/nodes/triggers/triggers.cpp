/*
 * Runs two kinds of timed nodes that deliver commands to other nodes. The shared Update counts
 * down while the node is active and the scene plays, then calls SendCommands. One kind switches
 * itself off and sends all its entries in one go. The other sends one step of its walk and sets
 * the countdown for the next. The second kind needs OnPlayStart before it sends, since that is
 * where commands_ is built from the edited texts.
 */
#include "scene/nodes/triggers/triggers.h"

#include "engine/base/xml_writer.h"
#include "scene/scene.h"
#include "scene/value_container.h"

struct TNode_DualTriger::TbCycleValueContainer : TValueContainer {
    using Node = TNode_DualTriger;
    TbCycleValueContainer()
        : TValueContainer({
              {"cmd1_name", "Command 1", kField<&Node::cmd1, &TCommandText::name>},
              {"cmd1_p1", "Command 1", kField<&Node::cmd1, &TCommandText::p1>},
              {"cmd1_p2", "Command 1", kField<&Node::cmd1, &TCommandText::p2>},
              {"cmd1_p3", "Command 1", kField<&Node::cmd1, &TCommandText::p3>},
              {"cmd1_p4", "Command 1", kField<&Node::cmd1, &TCommandText::p4>},
              {"cmd1_p5", "Command 1", kField<&Node::cmd1, &TCommandText::p5>},
              {"cmd2_name", "Command 2", kField<&Node::cmd2, &TCommandText::name>},
              {"cmd2_p1", "Command 2", kField<&Node::cmd2, &TCommandText::p1>},
              {"cmd2_p2", "Command 2", kField<&Node::cmd2, &TCommandText::p2>},
              {"cmd2_p3", "Command 2", kField<&Node::cmd2, &TCommandText::p3>},
              {"cmd2_p4", "Command 2", kField<&Node::cmd2, &TCommandText::p4>},
              {"cmd2_p5", "Command 2", kField<&Node::cmd2, &TCommandText::p5>},
              {"delay1", "Delay", kField<&Node::delay1>},
              {"delay2", "Delay", kField<&Node::delay2>},
              {"CycleWork", "Work", kField<&Node::CycleWork>},
          })
    {
    }
};

constinit const TNode_Desc TNode_DualTriger_Desc({
    .typeName = "DualTriger",
    .category = "Logic",
    .menuName = "DualTriger",
    .guiStem = "DualTriger",
    .dialogName = "IDD_DualTriger",
    .drawnInPlay = false,
    .make = MakeNode<TNode_DualTriger>,
    .values = ValueContainerOf<TNode_DualTriger::TbCycleValueContainer>,
});

constinit const TNode_Desc TNode_Triger_Desc({
    .typeName = "Triger",
    .category = "Logic",
    .menuName = "Triger",
    .guiStem = "Triger",
    .drawnInPlay = false,
    .hasPosition = true,
    .make = MakeNode<TNode_Triger>,
});

namespace {

constexpr int kEntryLevel = kPropertyLevel + 1;
constexpr std::array kParamNames{"p1", "p2", "p3", "p4", "p5"};

// Both triggers load through here, although TNode_DualTriger saves no more than the Node of each
// entry.
std::vector<TNodeCommand> ReadEntries(TXmlElement properties)
{
    std::vector<TNodeCommand> entries;
    for (const TXmlElement element : properties.Children("command")) {
        TNodeCommand& entry = entries.emplace_back();
        ReadXmlString(element, "Node", entry.Node, TNodeCommand::kMaxTarget);
        ReadXmlString(element, "command", entry.command, TNodeCommand::kMaxText);
        for (size_t i = 0; i < kParamNames.size(); ++i)
            ReadXmlString(element, kParamNames[i], entry.params[i], TNodeCommand::kMaxText);
    }
    return entries;
}

TNodeCommand ToCommand(const TNode_DualTriger::TCommandText& text)
{
    const auto cut = [](const std::string& part) { return Cut(part, TNodeCommand::kMaxText); };
    // The address stays empty because Send takes it from Entries.
    return {"", cut(text.name), {cut(text.p1), cut(text.p2), cut(text.p3), cut(text.p4), cut(text.p5)}};
}

} // namespace

void TTriggerNode::Init()
{
    AddNodeToGroup(*this, "Triger");
}

void TTriggerNode::Release()
{
    RemoveNodeFromGroup(*this, "Triger");
}

void TTriggerNode::Update(float dt)
{
    if (!IsActive() || !IsScenePlaying())
        return;
    countdown_ -= dt;
    // A countdown of exactly 0 does not fire yet; the next step with a positive dt does it.
    if (countdown_ < 0) {
        // Reset before the call, since SendCommands may set the next delay. Overshoot is dropped:
        // 0.01 left and a step of 0.05 fire now, and the next delay still runs in full.
        countdown_ = 0;
        SendCommands();
    }
}

void TNode_Triger::CopyFrom(const TNode& source)
{
    TNode::CopyFrom(source);
    const auto& other = static_cast<const TNode_Triger&>(source);
    Entries = other.Entries;
    TimeToSend = other.TimeToSend;
    // Goes with the copied Entries, so the index still points at the same entry.
    selected_ = other.selected_;
    countdown_ = other.countdown_;
}

void TNode_Triger::SaveXML(TXmlWriter& writer) const
{
    WriteXmlFloat(writer, kPropertyLevel, "TimeToSend", TimeToSend);
    for (const TNodeCommand& entry : Entries) {
        const TXmlScope element(writer, kPropertyLevel, "command");
        WriteXmlString(writer, kEntryLevel, "Node", entry.Node);
        WriteXmlString(writer, kEntryLevel, "command", entry.command);
        for (size_t i = 0; i < kParamNames.size(); ++i)
            WriteXmlString(writer, kEntryLevel, kParamNames[i], entry.params[i]);
    }
}

void TNode_Triger::LoadXML(TXmlElement properties)
{
    ReadXmlFloat(properties, "TimeToSend", TimeToSend);
    Entries = ReadEntries(properties);
    // The old index could lie past the end of the newly loaded list.
    selected_ = -1;
}

void TNode_Triger::SetActive(bool active)
{
    TNode::SetActive(active);
    // Activating a trigger that is already counting starts the full delay again.
    if (active)
        countdown_ = TimeToSend;
}

void TNode_Triger::SendCommands()
{
    SetActive(false); // first, so that an entry may start this trigger again
    for (const TNodeCommand& entry : Entries)
        DeliverCommand(entry.Node, entry.command, entry.params);
}

// A copy starts with the flags of a new node.
void TNode_DualTriger::CopyFrom(const TNode& source)
{
    const auto& other = static_cast<const TNode_DualTriger&>(source);
    Entries = other.Entries;
    cmd1 = other.cmd1;
    cmd2 = other.cmd2;
    delay1 = other.delay1;
    delay2 = other.delay2;
}

void TNode_DualTriger::SaveXML(TXmlWriter& writer) const
{
    for (const TNodeCommand& entry : Entries) {
        const TXmlScope element(writer, kPropertyLevel, "command");
        WriteXmlString(writer, kEntryLevel, "Node", entry.Node);
    }
    // The command texts, the delays and CycleWork are not written here; they are listed in the
    // value container, which lacks this flag.
    WriteXmlBool(writer, kPropertyLevel, "SendBothCmd", SendBothCmd);
}

void TNode_DualTriger::LoadXML(TXmlElement properties)
{
    Entries = ReadEntries(properties);
    ReadXmlBool(properties, "SendBothCmd", SendBothCmd);
    selected_ = -1;
}

void TNode_DualTriger::Rewind()
{
    countdown_ = delay1;
    current_ = 0;
    secondIsNext_ = false;
}

void TNode_DualTriger::SetActive(bool active)
{
    TNode::SetActive(active);
    // A cycling trigger goes on where it stopped, with the rest of its countdown; one that runs a
    // single round starts again at the first entry.
    if (active && !CycleWork)
        Rewind();
}

void TNode_DualTriger::OnPlayStart()
{
    Rewind();
    // The texts are cut once per play, so a change to cmd1 or cmd2 during play is not sent until
    // the next start.
    commands_ = {ToCommand(cmd1), ToCommand(cmd2)};
}

void TNode_DualTriger::Send(size_t entry, size_t command) const
{
    // The remainder lets callers pass current_ + 1: with 3 entries, entry 3 means entry 0. Entries
    // must not be empty here, or this divides by zero.
    DeliverCommand(Entries[entry % Entries.size()].Node, commands_[command].command,
                   commands_[command].params);
}

void TNode_DualTriger::SendCommands()
{
    if (Entries.empty())
        return;
    // With entries A, B and C the steps are A1 B2, then B1 C2, then C1 A2. A single entry has no
    // neighbour, so it gets its two commands in turn instead.
    if (SendBothCmd && Entries.size() >= 2) {
        Send(current_, 0);
        Send(current_ + 1, 1);
    } else {
        Send(current_, secondIsNext_ ? 1 : 0);
        secondIsNext_ = !secondIsNext_;
        // Just flipped, so true means that the first command went out now. The same entry then
        // waits delay2 for its second one, and current_ must not move yet.
        if (secondIsNext_) {
            countdown_ = delay2;
            return;
        }
    }
    countdown_ = delay1;
    current_ = (current_ + 1) % Entries.size();
    // Back at 0 means that every entry has had its turn. Without CycleWork the round ends here,
    // and the next activation rewinds.
    if (current_ == 0 && !CycleWork)
        SetActive(false);
}
