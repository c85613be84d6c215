/*
 * Runs the attachment's panel and gizmo. Both work with the same relation: the owner's placement
 * is Offset times GetAttachMatrix, so an offset is a placement times the inverse of that matrix.
 * Picking a model or a helper point works the offset out anew from where the owner stands, and the
 * gizmo follows.
 */
#include "engine/mesh/emd_mesh.h"
#include "engine/system/key_codes.h"
#include "scene/nodes/model/attach.h"
#include "scene/panel.h"

namespace {

constexpr std::string_view kModelList = "IDGFAttName";
constexpr std::string_view kLocatorList = "IDGFAttLoc";
constexpr std::string_view kSizeBox = "IDGFAttAttachSize";

} // namespace

void TNode_GFX_Attach::PushGizmo()
{
    if (!Gizmo)
        return;
    Gizmo->Visible = bool(target_);
    if (!target_)
        return;
    const Mat4 placement = Offset * GetAttachMatrix();
    Gizmo->Position = placement.Translation();
    Gizmo->Rotation = WithTranslation(placement, {});
}

void TNode_GFX_Attach::PullGizmo()
{
    // Undoes the product in PushGizmo. With an unturned, unscaled attach matrix at x = 10 and the
    // gizmo at x = 12, the offset becomes x = 2.
    if (Gizmo && target_)
        Offset = WithTranslation(Gizmo->Rotation, Gizmo->Position) * Inverse(GetAttachMatrix());
}

void TNode_GFX_Attach::PauseTarget(bool pause)
{
    targetPaused_ = pause;
    if (target_)
        target_->SetAutoUpdate(!pause);
}

void TNode_GFX_Attach::ShowEditorDialog(bool show)
{
    // Comes before the early return, so that closing the panel lets the model run again.
    PauseTarget(show);
    g_GUIManager.SetVisibleByName("IDD_GFXAttach", show);
    if (!show)
        return;
    ShowGroupNames(kModelList, "Model", AttachName, Owner);
    ShowLocators();
    OnEditorChange();
}

void TNode_GFX_Attach::ShowLocators() const
{
    g_GUIManager.ClearItemsByName(kLocatorList);
    if (const TEMDMesh* mesh = target_ ? target_->Mesh() : nullptr)
        for (const TEMDHelper& helper : mesh->Helpers())
            g_GUIManager.AddItemByName(kLocatorList, helper.name);
    g_GUIManager.SetSelectedByName(kLocatorList, LocatorIndex);
}

void TNode_GFX_Attach::HandleEditorPanel()
{
    if (WasShortcutPressed(DIK_H) || g_GUIManager.WasClicked("IDGFAttResetOffset")) {
        Offset = {};
        PushGizmo();
    }
    ToggleOnClick(kSizeBox, AttachSize);
    if (g_GUIManager.WasCommand(kModelList, GuiEvent::SelectionChanged))
        ChooseTarget(SelectedItemText(kModelList));
    if (g_GUIManager.WasCommand(kLocatorList, GuiEvent::SelectionChanged)) {
        // The list is filled in the order of the mesh's helpers, so its index serves as the
        // helper's index.
        LocatorIndex = g_GUIManager.GetSelectedByName(kLocatorList);
        KeepOwnerInPlace();
    }
}

void TNode_GFX_Attach::ChooseTarget(std::string_view name)
{
    AttachName = Cut(name, kMaxAttachName);
    // The old target has to be set running before FindTarget may replace it; the later pause then
    // stops the new one.
    PauseTarget(false);
    FindTarget();
    // An index into the old mesh's helpers means nothing in another mesh.
    if (target_)
        LocatorIndex = -1;
    PauseTarget(true);
    ShowLocators();
    KeepOwnerInPlace();
}

void TNode_GFX_Attach::KeepOwnerInPlace()
{
    if (target_)
        Offset = WithTranslation(Owner->Mat_Rotate, Owner->Position()) * Inverse(GetAttachMatrix());
    PushGizmo();
}

void TNode_GFX_Attach::OnEditorChange()
{
    g_GUIManager.SetValueByName(kSizeBox, AttachSize);
}
