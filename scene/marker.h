#pragma once

#include "engine/base/resource_ref.h"

#include <string_view>

class TEMDMesh;
class TNode;

inline constexpr char kEditorMeshFolder[] = "Data/Editor/Meshes/";

/// The mesh by which the editor shows a node that has no shape of its own. One whose mesh did not load places
/// and draws nothing.
class TMarker {
public:
    TMarker() = default;
    explicit TMarker(std::string_view meshName) { Load(meshName); }

    /// A file of kEditorMeshFolder.
    void Load(std::string_view meshName);
    /// Null unless it is loaded.
    TEMDMesh* Mesh() const;

    /// For the node's Update. While `Dirty` is positive it counts that down and gives the node the `World`
    /// and the `Box` of the mesh at the node's position and rotation, `sx` high. True when it has done so.
    bool Place(TNode& node) const;
    bool Place(TNode& node, float height) const;

    /// Outside play, while markers are shown or the node is selected.
    static bool IsShown(const TNode& node);
    /// For the node's Render: draws the mesh at the node's `World` if IsShown.
    void Draw(const TNode& node) const;

private:
    TResourceRef mesh_;
};
