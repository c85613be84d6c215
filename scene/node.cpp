/*
 * Gives nodes their two-step destruction, their basic commands and the exchange of transforms with
 * the manipulator. Setting a position or scale only marks the node dirty; the placement follows in
 * Update, which RefreshPlacement calls at once.
 */
#include "scene/node.h"

#include "engine/base/text.h"
#include "scene/gizmo.h"

void TReleaseAndDelete::operator()(TNode* node) const
{
    // The list is moved out first, so node->GFX is already empty while the sub-nodes are released,
    // and the node itself still exists.
    for (TGFXPtr& gfx : std::vector(std::move(node->GFX)))
        gfx.reset();
    node->Release();
    std::default_delete<TNode>()(node);
}

void TReleaseAndDelete::operator()(TNode_GFX* gfx) const
{
    gfx->Release();
    std::default_delete<TNode_GFX>()(gfx);
}

void TSceneItem::HideGizmo()
{
    if (Gizmo)
        Gizmo->Visible = false;
}

// Each TNodeRef shares this flag and keeps it alive after the node is gone; Get returns null once
// it is false.
TNode::~TNode()
{
    *alive_ = false;
}

void TNode::CopyFrom(const TNode& source)
{
    TNodeState::operator=(source);
}

void TNode::Update(float)
{
    if (Dirty > 0)
        --Dirty;
}

void TNode::Command(std::string_view verb, TCommandParams)
{
    if (EqualsNoCase(verb, "Show"))
        SetVisible(true);
    else if (EqualsNoCase(verb, "Hide"))
        SetVisible(false);
    else if (EqualsNoCase(verb, "Activate"))
        SetActive(true);
    else if (EqualsNoCase(verb, "Deactivate"))
        SetActive(false);
}

void TNode::SetPosition(Vec3 position)
{
    x = position.x;
    y = position.y;
    z = position.z;
    Dirty = 2;
}

void TNode::SetScale(Vec3 scale)
{
    sx = scale.x;
    sy = scale.y;
    sz = scale.z;
    Dirty = 2;
}

void TNode::SetName(std::string_view name)
{
    Name = Cut(name, kMaxName);
}

void TNode::SetTreePath(std::string_view path)
{
    TreePath = Cut(path, kMaxName);
}

void TNode::RefreshPlacement()
{
    // An Update that counts down once leaves 0, where a 2 would cause another rebuild in the next
    // frame.
    Dirty = 1;
    Update(0);
}

void TNode::PullTransform(GizmoUse use)
{
    if (!Gizmo)
        return;
    SetPosition(Gizmo->Position);
    if (use == GizmoUse::PositionAndRotation)
        Mat_Rotate = Gizmo->Rotation;
    RefreshPlacement();
}

void TNode::PushTransform(GizmoUse use)
{
    if (!Gizmo)
        return;
    Gizmo->Position = Position();
    if (use == GizmoUse::PositionAndRotation)
        Gizmo->Rotation = Mat_Rotate;
}
