// Editing an animation graph so that its indices and names keep their meaning.
#pragma once

#include "engine/formats/graph_file.h"

#include <string_view>

inline constexpr int kNone = -1;

/// Whether both name the same file, whatever else the file kept with them.
bool IsSameClip(const TAnimSequence& a, const TAnimSequence& b);

/// The graph being edited. Nodes and links are named by index, which must be in range.
class TGraphProject : public TAnimGraphFile {
public:
    TAnimNode& Node(int node) { return nodes[size_t(node)]; }
    const TAnimNode& Node(int node) const { return nodes[size_t(node)]; }
    int NodeCount() const { return int(nodes.size()); }
    /// The first of exactly that name, or kNone.
    int FindNode(std::string_view name) const;

    /// The first node becomes the start node.
    void AddNode(Vec2 position);
    /// Only once there is a start node.
    void AddLogicNode(Vec2 position);
    /// Without its links and events, a little below and to the right.
    void CopyNode(int node);
    /// With the links that lead to it. The start passes to the first node left, the one that the player
    /// would start from anyway.
    void DeleteNode(int node);
    /// The links to it and the start follow. False for an empty name, and for that of another node in any
    /// case, which is how the player compares them.
    bool RenameNode(int node, std::string_view name);

    /// Gives each node that has the name of an earlier one, as a file may give them (a node without a name
    /// there is called after the counter, as the first without one), a name of its own as AddNode does.
    /// Gives the new names.
    std::vector<std::string> NameDuplicates();

    /// Refuses a second link between two nodes, whose marker would hide under the first one's.
    void AddLink(int source, int target);
    /// The node's default link stays the same link, or becomes none.
    void DeleteLink(int node, int link);

    /// The index of the clip among the sequences. A new one is added if its file is an ESA or EFA clip under
    /// a name of its kind, and gives kNone otherwise.
    int UseClip(const TAnimSequence& clip);
    /// Whether the player takes a clip under that name: it lists only those ending in .esa or .efa, and
    /// numbers the others out of the sequences.
    static bool IsClipName(std::string_view name);
    /// Empty texts for a node without a clip.
    TAnimSequence ClipOf(int node) const;

private:
    void Append(TAnimNode node);
    bool IsNameTaken(std::string_view name, int except) const;
};
