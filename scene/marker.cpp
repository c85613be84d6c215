/*
 * Lets a node borrow an editor mesh: Place copies the mesh's matrix and extents into the node, and
 * Draw later renders with that stored matrix, not with the mesh's latest placement.
 */
#include "scene/marker.h"

#include "engine/mesh/mesh_manager.h"
#include "scene/scene.h"

void TMarker::Load(std::string_view meshName)
{
    mesh_ = g_MeshManager.Load(meshName, kEditorMeshFolder);
}

TEMDMesh* TMarker::Mesh() const
{
    return g_MeshManager.GetMesh(mesh_);
}

bool TMarker::Place(TNode& node) const
{
    return Place(node, node.sx);
}

bool TMarker::Place(TNode& node, float height) const
{
    if (node.Dirty <= 0)
        return false;
    // Counted down even when the mesh is missing, so a failed load does not leave the node dirty.
    --node.Dirty;
    TEMDMesh* mesh = Mesh();
    if (!mesh)
        return false;
    mesh->Place(height, node.Mat_Rotate, node.Position());
    node.World = mesh->World();
    node.Box = mesh->HalfExtents();
    return true;
}

bool TMarker::IsShown(const TNode& node)
{
    return !IsScenePlaying() && (AreMarkersShown() || node.Selected);
}

void TMarker::Draw(const TNode& node) const
{
    constexpr int kAlphaRef = 100;
    if (TEMDMesh* mesh = Mesh(); mesh && IsShown(node))
        mesh->Render(node.World, kAlphaRef);
}
