/*
 * Edits an animation graph in which links and the start node refer to nodes by name, while default
 * links and clips are referred to by index. Every edit here therefore repairs the references it
 * would break: renaming rewrites link targets, deleting a node first removes the links to it, and
 * deleting a link shifts the default link's index. New and copied nodes go through one function
 * that draws an unused name from the counter. Lookups for links match names exactly, whereas the
 * test for a free name ignores case.
 */
#include "tools/graph_editor/graph_project.h"

#include "engine/base/text.h"
#include "engine/formats/clip_file.h"
#include "engine/system/files.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

constexpr Vec2 kCopyOffset = {0.02f, 0.02f};

/// The clip magic that the player expects of a file of that name, which it reads by the extension alone;
/// empty for a name that it leaves out.
std::string_view MagicForName(std::string_view name)
{
    if (EqualsNoCase(ExtensionOf(name), "esa"))
        return kESAMagic;
    if (EqualsNoCase(ExtensionOf(name), "efa"))
        return kEFAMagic;
    return {};
}

/// Reads only the head: a clip may be of any size, and the editor keeps nothing of it.
bool IsClipFile(const std::string& path)
{
    const std::string_view magic = MagicForName(FileNameOf(path));
    std::array<uint8_t, 6> head{};
    const TFilePtr file(std::fopen(path.c_str(), "rb"));
    // An empty magic stands for an extension that is no clip's, and a file shorter than the head
    // fails as well.
    if (magic.empty() || !file || std::fread(head.data(), 1, head.size(), file.get()) != head.size())
        return false;
    // The version is the two bytes after the four of the magic, low byte first: 2 and 1 give 2 +
    // 256 = 258.
    const int version = head[4] | head[5] << 8;
    return AsText(head).substr(0, 4) == magic && (version == kESAVersion || version == kEFAVersion);
}

} // namespace

int TGraphProject::FindNode(std::string_view name) const
{
    const auto found = std::ranges::find(nodes, name, &TAnimNode::name);
    return found == nodes.end() ? kNone : int(found - nodes.begin());
}

// Passing a node as `except` lets it keep its own name or change only its case; kNone tests
// against all nodes.
bool TGraphProject::IsNameTaken(std::string_view name, int except) const
{
    for (int node = 0; node < NodeCount(); ++node)
        if (node != except && EqualsNoCase(Node(node).name, name))
            return true;
    return false;
}

void TGraphProject::Append(TAnimNode node)
{
    // A file made by hand may have no counter, or the user may have given a node the next name.
    do {
        // With the counter at 7 and a node called "node7", the first round yields the taken
        // "Node7", the second "Node8", and the counter is left at 9.
        node.name = Format("Node%i", counter);
        // Wraps to 0, since incrementing INT_MAX would overflow a signed int.
        counter = counter < INT_MAX ? counter + 1 : 0;
    } while (IsNameTaken(node.name, kNone));
    nodes.push_back(std::move(node));
}

void TGraphProject::AddNode(Vec2 position)
{
    Append({.position = position});
    if (startNode.empty())
        startNode = nodes.back().name;
}

void TGraphProject::AddLogicNode(Vec2 position)
{
    if (!startNode.empty())
        Append({.logicNode = true, .position = position});
}

void TGraphProject::CopyNode(int node)
{
    TAnimNode copy = Node(node);
    // The default link is an index into the links, so it cannot outlive them.
    copy.defLink = kNone;
    copy.links.clear();
    copy.events.clear();
    copy.kept.clear();
    copy.position = copy.position + kCopyOffset;
    Append(std::move(copy));
}

void TGraphProject::DeleteNode(int node)
{
    // The links go before the node does, because FindNode must still find it at its index. Each
    // node's links are walked backwards, so that erasing one does not move those still to be
    // looked at.
    for (int source = 0; source < NodeCount(); ++source)
        for (int link = int(Node(source).links.size()) - 1; link >= 0; --link)
            if (FindNode(Node(source).links[size_t(link)].target) == node)
                DeleteLink(source, link);
    // Noted before the erase, after which this index means the next node or none.
    const bool wasStart = Node(node).name == startNode;
    nodes.erase(nodes.begin() + node);
    if (wasStart)
        startNode = nodes.empty() ? "" : nodes.front().name;
}

bool TGraphProject::RenameNode(int node, std::string_view name)
{
    // The name is cut first, so the comparisons below see what would really be stored. The old
    // name is a copy because the links are compared with it.
    const std::string oldName = Node(node).name, newName = Cut(name, kMaxAnimName);
    if (newName == oldName)
        return true;
    // The node itself is excepted, so "Walk" may become "walk".
    if (newName.empty() || IsNameTaken(newName, node))
        return false;

    for (TAnimNode& source : nodes)
        for (TAnimLink& link : source.links)
            if (link.target == oldName)
                link.target = newName;
    if (startNode == oldName)
        startNode = newName;
    Node(node).name = newName;
    return true;
}

void TGraphProject::AddLink(int source, int target)
{
    std::vector<TAnimLink>& links = Node(source).links;
    if (std::ranges::count(links, Node(target).name, &TAnimLink::target) == 0)
        links.push_back({.target = Node(target).name});
}

// With the default link at 2, deleting link 0 makes it 1, deleting link 2 makes it kNone, and
// deleting link 3 leaves it at 2.
void TGraphProject::DeleteLink(int node, int link)
{
    TAnimNode& source = Node(node);
    source.links.erase(source.links.begin() + link);
    if (source.defLink == link)
        source.defLink = kNone;
    else if (source.defLink > link)
        --source.defLink;
}

int TGraphProject::UseClip(const TAnimSequence& clip)
{
    // When nothing matches, this is the size of the list, which is also the index that a clip
    // added at the end receives: with three sequences, 3.
    const int index =
        int(std::ranges::find_if(sequences,
                                 [&](const TAnimSequence& sequence) { return IsSameClip(sequence, clip); }) -
            sequences.begin());
    if (size_t(index) < sequences.size())
        return index;
    // The file is opened only for a clip not yet listed; one already among the sequences is
    // returned without a look at the disk.
    if (clip.name.empty() || clip.path.empty() || !IsClipFile(CurrentDirectory() + clip.path + clip.name))
        return kNone;
    sequences.push_back(clip);
    return index;
}

bool IsSameClip(const TAnimSequence& a, const TAnimSequence& b)
{
    return a.name == b.name && a.path == b.path;
}

std::vector<std::string> TGraphProject::NameDuplicates()
{
    std::vector<std::string> given;
    // Starts at 1, as the first node has no earlier one. For "Walk", "walk", "Walk" the second and
    // third are both renamed, since each is compared with the first, which keeps its name.
    for (int node = 1; node < NodeCount(); ++node) {
        bool earlier = false;
        for (int other = 0; other < node && !earlier; ++other)
            earlier = EqualsNoCase(Node(other).name, Node(node).name);
        if (!earlier)
            continue;
        // The links keep the name, and so lead to the first node of it, as the player takes them.
        TAnimNode& renamed = Node(node);
        // The node already bears the name being tested, so it must be excepted, or the loop would
        // always find the name taken. Later nodes count too, so a new name cannot clash with one
        // further on.
        do {
            renamed.name = Format("Node%i", counter);
            counter = counter < INT_MAX ? counter + 1 : 0;
        } while (IsNameTaken(renamed.name, node));
        given.push_back(renamed.name);
    }
    return given;
}

bool TGraphProject::IsClipName(std::string_view name)
{
    return !MagicForName(name).empty();
}

TAnimSequence TGraphProject::ClipOf(int node) const
{
    // A negative index such as kNone becomes a huge size_t, so the one comparison below rejects it
    // along with indices past the end.
    const size_t sequence = size_t(Node(node).sequence);
    return sequence < sequences.size() ? sequences[sequence] : TAnimSequence{"", ""};
}
