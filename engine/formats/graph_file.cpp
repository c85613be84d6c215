/*
 * Turns the XML of an animation graph into a TAnimGraphFile and back. Reading goes from the root
 * through the nodes to their links and events; each reader starts from a struct with its defaults
 * and overwrites what the element supplies. Children whose names are not in the element's list are
 * copied by Unread into `kept`, and the writers put them after the known ones. A name that a
 * reader takes must therefore stand in its list too, or the element would be written twice.
 */
#include "engine/formats/graph_file.h"

#include "engine/base/xml_reader.h"
#include "engine/base/xml_writer.h"

#include <algorithm>
#include <span>

namespace {

// Indexed in step with TAnimEventParameters, so the two must have the same number of entries.
constexpr const char* kParameterNames[] = {"p1", "p2", "p3", "p4", "p5", "p6", "p7"};

// What the readers below take, of each element.
constexpr std::string_view kRootElements[] = {"StartNode", "counter", "AnimNode", "AnimSequence"};
constexpr std::string_view kNodeElements[] = {
    "Name",      "DefLink",     "StartFrame", "EndFrame", "AnimSequence", "Looped",
    "LogicNode", "RNDLinkMove", "x",          "y",        "AnimLink",     "Event"};
constexpr std::string_view kLinkElements[] = {"command", "AnimNode", "BlendTime"};
constexpr std::string_view kEventElements[] = {"command", "time", "p1", "p2", "p3", "p4", "p5", "p6", "p7"};
constexpr std::string_view kSequenceElements[] = {"Name", "Path"};

// Goes by the name alone: an element whose name is taken is not kept, even when its value could
// not be read.
std::vector<TXmlCopy> Unread(TXmlElement element, std::span<const std::string_view> taken)
{
    std::vector<TXmlCopy> kept;
    for (const TXmlElement child : element.Children(nullptr))
        if (std::ranges::find(taken, child.Name()) == taken.end())
            kept.push_back(child.Copy());
    return kept;
}

void WriteKept(TXmlWriter& writer, int level, const std::vector<TXmlCopy>& kept)
{
    for (const TXmlCopy& element : kept)
        WriteXmlCopy(writer, level, element);
}

/// Only the number 1 is true.
void ReadFlag(TXmlElement parent, const char* name, bool& flag)
{
    // Without a readable number the flag keeps its default, so a missing "Looped" stays true,
    // while a 0 or a 2 makes it false.
    if (int value = 0; ReadXmlInt(parent, name, value))
        flag = value == 1;
}

TAnimLink ReadLink(TXmlElement element)
{
    TAnimLink link;
    ReadXmlString(element, "command", link.command, kMaxAnimName);
    ReadXmlString(element, "AnimNode", link.target, kMaxAnimName);
    ReadXmlFloat(element, "BlendTime", link.blendTime);
    link.kept = Unread(element, kLinkElements);
    return link;
}

// `missingCommand` is made into a std::string before anything is read, so it must not be null.
TAnimEvent ReadEvent(TXmlElement element, const char* missingCommand)
{
    TAnimEvent event{.command = missingCommand};
    ReadXmlString(element, "command", event.command, kMaxAnimEventText);
    ReadXmlFloat(element, "time", event.time);
    for (size_t i = 0; i < event.parameters.size(); ++i)
        ReadXmlString(element, kParameterNames[i], event.parameters[i], kMaxAnimEventText);
    event.kept = Unread(element, kEventElements);
    return event;
}

TAnimNode ReadNode(TXmlElement element, int counter, const char* missingEventCommand)
{
    // The default name has to be in place before the read below, which replaces it when there is a
    // "Name". With a counter of 12 it is "Node12".
    TAnimNode node{.name = Format("Node%i", counter)};
    ReadXmlString(element, "Name", node.name, kMaxAnimName);
    ReadXmlInt(element, "DefLink", node.defLink);
    ReadXmlInt(element, "StartFrame", node.startFrame);
    ReadXmlInt(element, "EndFrame", node.endFrame);
    ReadXmlInt(element, "AnimSequence", node.sequence);
    ReadFlag(element, "Looped", node.looped);
    ReadFlag(element, "LogicNode", node.logicNode);
    ReadFlag(element, "RNDLinkMove", node.rndLinkMove);
    ReadXmlFloat(element, "x", node.position.x);
    ReadXmlFloat(element, "y", node.position.y);
    for (const TXmlElement link : element.Children("AnimLink"))
        node.links.push_back(ReadLink(link));
    for (const TXmlElement event : element.Children("Event"))
        node.events.push_back(ReadEvent(event, missingEventCommand));
    node.kept = Unread(element, kNodeElements);
    return node;
}

// Writes 0.12345 as "0.123" and 0.2 as "0.200". A graph that is written and read back can
// therefore differ from the one in memory by the rounding.
void WriteRounded(TXmlWriter& writer, int level, const char* name, float value)
{
    WriteXmlString(writer, level, name, Format("%4.3f", value));
}

void WriteLink(TXmlWriter& writer, const TAnimLink& link)
{
    // The scope is a named local so that the element stays open until the function ends; its
    // children are written one level deeper.
    const TXmlScope scope(writer, 3, "AnimLink");
    WriteXmlString(writer, 4, "command", link.command);
    WriteXmlString(writer, 4, "AnimNode", link.target);
    WriteRounded(writer, 4, "BlendTime", link.blendTime);
    WriteKept(writer, 4, link.kept);
}

void WriteEvent(TXmlWriter& writer, const TAnimEvent& event)
{
    const TXmlScope scope(writer, 3, "Event");
    WriteXmlString(writer, 4, "command", event.command);
    WriteRounded(writer, 4, "time", event.time);
    for (size_t i = 0; i < event.parameters.size(); ++i)
        WriteXmlString(writer, 4, kParameterNames[i], event.parameters[i]);
    WriteKept(writer, 4, event.kept);
}

void WriteNode(TXmlWriter& writer, const TAnimNode& node)
{
    const TXmlScope scope(writer, 2, "AnimNode");
    WriteXmlString(writer, 3, "Name", node.name);
    WriteXmlInt(writer, 3, "DefLink", node.defLink);
    WriteXmlInt(writer, 3, "StartFrame", node.startFrame);
    WriteXmlInt(writer, 3, "EndFrame", node.endFrame);
    WriteXmlInt(writer, 3, "AnimSequence", node.sequence);
    WriteXmlBool(writer, 3, "Looped", node.looped);
    WriteXmlBool(writer, 3, "LogicNode", node.logicNode);
    WriteXmlBool(writer, 3, "RNDLinkMove", node.rndLinkMove);
    WriteRounded(writer, 3, "x", node.position.x);
    WriteRounded(writer, 3, "y", node.position.y);
    // Links must keep their order: DefLink refers to one by its position, and a logic node may
    // lead on by its first.
    for (const TAnimLink& link : node.links)
        WriteLink(writer, link);
    for (const TAnimEvent& event : node.events)
        WriteEvent(writer, event);
    WriteKept(writer, 3, node.kept);
}

void WriteRoot(TXmlWriter& writer, const TAnimGraphFile& graph)
{
    const TXmlScope root(writer, 1, "AnimGraph");
    WriteXmlString(writer, 2, "StartNode", graph.startNode);
    WriteXmlInt(writer, 3, "counter", graph.counter);
    for (const TAnimNode& node : graph.nodes)
        WriteNode(writer, node);
    // Nodes refer to sequences by index, so these too are written in the order of the vector.
    for (const TAnimSequence& sequence : graph.sequences) {
        const TXmlScope scope(writer, 2, "AnimSequence");
        WriteXmlString(writer, 3, "Name", sequence.name);
        WriteXmlString(writer, 3, "Path", sequence.path);
        WriteKept(writer, 3, sequence.kept);
    }
    WriteKept(writer, 2, graph.kept);
}

} // namespace

std::optional<TAnimGraphFile> ReadAnimGraph(const TXmlDocument& document, const char* missingEventCommand)
{
    const TXmlElement root = document.Root("AnimGraph");
    if (!root)
        return std::nullopt;

    TAnimGraphFile graph;
    ReadXmlString(root, "StartNode", graph.startNode, kMaxAnimName);
    // Must be read before the nodes, because ReadNode builds the default name from it.
    ReadXmlInt(root, "counter", graph.counter);
    for (const TXmlElement node : root.Children("AnimNode"))
        graph.nodes.push_back(ReadNode(node, graph.counter, missingEventCommand));
    for (const TXmlElement element : root.Children("AnimSequence")) {
        // Both strings are given here so that the struct's default folder does not stand in for a
        // missing "Path". The reference holds for the whole pass, as nothing else is added to the
        // vector until the next one.
        TAnimSequence& sequence = graph.sequences.emplace_back(TAnimSequence{"", ""});
        ReadXmlString(element, "Name", sequence.name, kMaxAnimPath);
        ReadXmlString(element, "Path", sequence.path, kMaxAnimPath);
        sequence.kept = Unread(element, kSequenceElements);
    }
    graph.kept = Unread(root, kRootElements);
    return graph;
}

bool WriteAnimGraph(const std::string& path, const TAnimGraphFile& graph)
{
    TXmlWriter writer(path);
    // A function of its own, so that the scope of the root element has ended before Close is
    // called.
    WriteRoot(writer, graph);
    // The writes above report nothing; this result is the only sign of whether the file was
    // written.
    return writer.Close();
}
