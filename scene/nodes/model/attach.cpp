/*
 * Keeps the owner fixed to a model, or to one of its locators, by recomputing its placement on
 * every Update. The target is looked up by name and held in target_; Offset gives the owner's
 * place relative to it. Movable is off from Init to Release, because Update would overwrite a move
 * by hand.
 */
#include "scene/nodes/model/attach.h"

#include "engine/base/xml_writer.h"
#include "scene/scene.h"

#include <utility>

constinit const TNode_GFX_Desc TNode_GFX_Attach_Desc({
    .name = "Attach",
    .guiStem = "GFX_Attach",
    .parentTypes = {"Model", "PointLight", "ParticaleEmmiter", "ParticaleBoxEmmiter", "ParticaleModelEmmiter",
                    "ParticaleModelBoxEmmiter", "BillBoards", "StaticCamera"},
    .make = MakeGFX<TNode_GFX_Attach>,
});

void TNode_GFX_Attach::Init(TNode* owner)
{
    TNode_GFX::Init(owner);
    Owner->Movable = false;
}

void TNode_GFX_Attach::CopySettings(const TNode_GFX& source)
{
    const auto& attach = static_cast<const TNode_GFX_Attach&>(source);
    AttachName = attach.AttachName;
    LocatorIndex = attach.LocatorIndex;
    Offset = attach.Offset;
    AttachSize = attach.AttachSize;
}

void TNode_GFX_Attach::Release()
{
    Owner->Movable = true;
    if (targetPaused_)
        PauseTarget(false);
}

void TNode_GFX_Attach::SaveXML(TXmlWriter& writer) const
{
    WriteXmlString(writer, kPropertyLevel, "AttachName", AttachName);
    WriteXmlInt(writer, kPropertyLevel, "LocatorIndex", LocatorIndex);
    WriteXmlMatrix(writer, kPropertyLevel, "Offset", Offset);
    WriteXmlBool(writer, kPropertyLevel, "AttachSize", AttachSize);
}

void TNode_GFX_Attach::LoadXML(TXmlElement properties)
{
    ReadXmlString(properties, "AttachName", AttachName, kMaxAttachName);
    ReadXmlInt(properties, "LocatorIndex", LocatorIndex);
    if (properties.Child("Offset"))
        ReadXmlMatrix(properties, "Offset", Offset);
    ReadXmlBool(properties, "AttachSize", AttachSize);
}

// An empty name or the owner's own leaves no target, so a node cannot follow itself. The size is
// noted at once, so the first Update with this target sees no growth.
void TNode_GFX_Attach::FindTarget()
{
    target_ = {};
    if (AttachName.empty() || EqualsNoCase(AttachName, Owner->Name))
        return;
    target_ = static_cast<TNode_Model*>(FindNodeInGroup("Model", AttachName));
    if (target_)
        targetSize_ = target_->sx;
}

// Needs a target. Its own rotation and position stand in when the locator gives no matrix.
Mat4 TNode_GFX_Attach::GetAttachMatrix() const
{
    return target_->LocatorMatrix(LocatorIndex)
        .value_or(WithTranslation(target_->Mat_Rotate, target_->Position()));
}

void TNode_GFX_Attach::FollowTargetScale()
{
    // There would be no way back from a size of 0, so that is passed over.
    if (target_->sx == 0)
        return;
    // The size is noted even with AttachSize off, so switching it on later does not apply old
    // growth. From 2 to 3 the growth is 1.5, and an offset of 4 becomes 6.
    const float before = std::exchange(targetSize_, target_->sx);
    if (AttachSize && before != 0) {
        const float growth = targetSize_ / before;
        Offset.SetRow(3, Offset.Translation() * growth);
        Owner->SetScale(Owner->Scale() * growth);
    }
}

void TNode_GFX_Attach::Update(float)
{
    // Searched again on every Update until found, so the target may appear after the owner.
    if (!target_)
        FindTarget();
    if (!target_)
        return;
    FollowTargetScale();
    // Offset comes first, so it is applied in the target's space and turns with it.
    const Mat4 placement = Offset * GetAttachMatrix();
    Owner->Mat_Rotate = WithTranslation(placement, {});
    Owner->SetPosition(placement.Translation());
    Owner->RefreshPlacement();
    PushGizmo();
}
