// The scene as its nodes see it: render passes, node groups, look-up by name and commands. Nodes meet each
// other only through these. Nothing here owns a node; a node removes its own entries in Release.
#pragma once

#include "scene/node.h"

/// The render passes, drawn in ascending order.
namespace RenderLayer {
inline constexpr int Sky = -14;
inline constexpr int Ground = 0;
inline constexpr int Markers = 0;
inline constexpr int GroundShadow = 1;
inline constexpr int Models = 1;
inline constexpr int Paths = 1;
inline constexpr int LitModels = 10;
inline constexpr int GroundCover = 11;
inline constexpr int BillBoards = 11;
inline constexpr int OnWater = 11;
inline constexpr int Particles = 12;
inline constexpr int Flares = 12;
inline constexpr int Sun = 20;
inline constexpr int CameraMarkers = 20;
inline constexpr int Fade = 22;
inline constexpr int CrossFade = 23;
} // namespace RenderLayer

/// Has Render called in the pass `layer`, after those registered there earlier. A second registration in the
/// same pass is ignored.
void RegisterRender(TNode& node, int layer);
void RegisterRender(TNode_GFX& gfx, int layer);
/// Removes the item's first registration.
void UnregisterRender(const TSceneItem& item);

/// Runs every pass. A node is drawn while it is visible, not drawn by a sub-node and, during play, of a type
/// that is drawn in play; a sub-node while its owner is visible.
void RenderAllPasses();
/// Runs only the registrations of one node, under the same conditions.
void RenderNodeNow(const TNode& node, bool withGFX);

/// A group's members are sorted by layer, equal layers in the order of joining. Joining twice is ignored.
void AddNodeToGroup(TNode& node, std::string_view group);
void RemoveNodeFromGroup(const TNode& node, std::string_view group);
/// Empty for an unknown group. Valid until a node joins or leaves it.
std::span<TNode* const> FindNodeGroup(std::string_view group);
/// The first member with exactly that name, or null.
TNode* FindNodeInGroup(std::string_view group, std::string_view name);

/// The first node of that name in any case, objects before controllers; null when there is none.
TNode* FindNodeByName(std::string_view name);
/// Sends the command to every node of that tree path, in any case, objects before controllers.
void SendCommandByTreePath(std::string_view treePath, std::string_view verb, TCommandParams params);
/// Sends the command to the node called `target`, or without one to the tree path `target`.
void DeliverCommand(std::string_view target, std::string_view verb, TCommandParams params);

/// A sentence for the user about what the load in progress cannot take as the file has it, as the scene's
/// own warnings are; it is logged too.
void WarnAtLoad(const std::string& text);

bool IsScenePlaying();
/// Whether the editor wants the marker meshes of nodes that are not selected.
bool AreMarkersShown();
