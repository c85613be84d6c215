/*
 * Keeps named groups of nodes, sorted by Layer, and finds a group or a named member in it. Groups
 * hold bare pointers, so a node must leave its groups before it is destroyed.
 */
#include "scene/scene.h"

#include <algorithm>
#include <map>

namespace {

using TNodeGroup = std::vector<TNode*>;

std::map<std::string, TNodeGroup, std::less<>> g_NodeGroups;

} // namespace

void AddNodeToGroup(TNode& node, std::string_view group)
{
    TNodeGroup& members = g_NodeGroups[std::string(group)];
    // Adding a member twice changes nothing. Among equal layers the newcomer goes last: 2 added to
    // 1, 2, 3 lands before the 3. The search relies on Layer staying unchanged while the node is a
    // member.
    if (std::ranges::find(members, &node) == members.end())
        members.insert(std::ranges::upper_bound(members, node.Layer, {}, &TNode::Layer), &node);
}

void RemoveNodeFromGroup(const TNode& node, std::string_view group)
{
    if (const auto found = g_NodeGroups.find(group); found != g_NodeGroups.end())
        std::erase(found->second, &node);
}

std::span<TNode* const> FindNodeGroup(std::string_view group)
{
    const auto found = g_NodeGroups.find(group);
    // The span looks into the stored vector, so adding to or removing from the group can
    // invalidate it.
    return found != g_NodeGroups.end() ? found->second : std::span<TNode* const>();
}

TNode* FindNodeInGroup(std::string_view group, std::string_view name)
{
    const auto members = FindNodeGroup(group);
    const auto found = std::ranges::find(members, name, &TNode::Name);
    return found != members.end() ? *found : nullptr;
}
