/*
 * Edits the billboards of a node through the panel, the manipulator and the mouse. The index
 * selected_ ties these together: Select changes it, moves the manipulator and fills the edit
 * boxes, and OnEditorChange copies the boxes back into the selected billboard. With -1 selected,
 * the manipulator acts on the node as a whole. Positions are held in the node's coordinates and
 * converted on their way to and from the manipulator.
 */
#include "scene/camera.h"
#include "scene/nodes/billboards/billboards.h"
#include "scene/panel.h"
#include "scene/scene.h"

Vec3 TNode_BillBoards::ToNodeCoordinates(Vec3 worldPosition) const
{
    // Undoes WorldPosition in reverse order: the node's position is taken off first, then its
    // rotation.
    return TransformNormal(worldPosition - Position(), Inverse(Mat_Rotate));
}

TBillBoard* TNode_BillBoards::SelectedBillBoard()
{
    // The pointer leads into the vector, so it must not be used after a billboard is added or
    // erased.
    return selected_ >= 0 ? &billBoards_[selected_] : nullptr;
}

void TNode_BillBoards::Select(int index)
{
    selected_ = index;
    PushGizmo();
    // The boxes have to be filled as soon as the selection changes, or OnEditorChange would write
    // the previous billboard's size and power into this one.
    if (const TBillBoard* billBoard = SelectedBillBoard()) {
        ShowNumber("IDBBS_Sz", billBoard->size);
        ShowNumber("IDBBS_Power", billBoard->power);
    }
}

void TNode_BillBoards::PullGizmo()
{
    // With a billboard selected, dragging the manipulator moves that billboard and leaves the
    // node's transform alone.
    if (TBillBoard* billBoard = SelectedBillBoard(); billBoard && Gizmo)
        billBoard->position = ToNodeCoordinates(Gizmo->Position);
    else if (Selected)
        PullTransform(GizmoUse::PositionAndRotation);
}

void TNode_BillBoards::PushGizmo()
{
    if (!Gizmo)
        return;
    const TBillBoard* billBoard = SelectedBillBoard();
    Gizmo->Visible = billBoard || Selected;
    Gizmo->Position = billBoard ? WorldPosition(*billBoard) : Position();
    // A billboard has no rotation of its own, so the manipulator is shown unturned.
    Gizmo->Rotation = billBoard ? Mat4() : Mat_Rotate;
}

void TNode_BillBoards::ShowTexture() const
{
    g_GUIManager.SetImageByName("IDBBS_Tex", texture_);
    g_GUIManager.SetTextByName("IDBBS_Load", texName_);
}

void TNode_BillBoards::ShowEditorDialog(bool show)
{
    g_GUIManager.SetVisibleByName("IDD_BillBoards", show);
    if (!show)
        return;
    ShowTexture();
    // The edit boxes are read every frame, and may still hold the values of another node's billboard.
    Select(selected_);
}

void TNode_BillBoards::HandleEditorPanel()
{
    if (g_GUIManager.WasClicked("IDBBS_Load")) {
        if (const auto fileName = ChooseTexture())
            SetTexture(*fileName);
        ShowTexture();
    }
    ReadSlider("IDBBS_Alpha", init_overall_power);

    const int count = int(billBoards_.size());
    // Stays usable in the chain below because at most one branch runs, and those that resize the
    // list do not read it afterwards.
    const TBillBoard* selected = SelectedBillBoard();
    if (g_GUIManager.WasClicked("IDBBS_Add")) {
        // The new billboard takes the default size and power of 1. Its index is the old count,
        // which is why that is selected next.
        billBoards_.push_back({ToNodeCoordinates(PointAheadOfCamera())});
        ResizeVertexBuffer();
        Select(count);
    } else if (selected && g_GUIManager.WasClicked("IDBBS_Del")) {
        billBoards_.erase(billBoards_.begin() + selected_);
        ResizeVertexBuffer();
        Select(-1);
    } else if (selected && g_GUIManager.WasClicked("IDBBS_Apply")) {
        // The loop also assigns the selected billboard to itself, which leaves the values being
        // copied unchanged.
        for (TBillBoard& billBoard : billBoards_)
            billBoard = {billBoard.position, selected->size, selected->power};
    } else if (count > 0 && g_GUIManager.WasClicked("IDBBS_Next")) {
        // Wraps round: of three, 2 is followed by 0. With nothing selected, -1 becomes 0, the
        // first.
        Select((selected_ + 1) % count);
    } else if (count > 0 && g_GUIManager.WasClicked("IDBBS_Prev")) {
        // From 0 or from no selection this goes to the last, which is 2 of three; from 2 it goes
        // to 1.
        Select((selected_ > 0 ? selected_ : count) - 1);
    }
}

void TNode_BillBoards::OnEditorChange()
{
    // During play the live power belongs to the commands, so an edit then changes just the
    // starting value.
    if (!IsScenePlaying())
        power = init_overall_power;
    if (TBillBoard* billBoard = SelectedBillBoard()) {
        billBoard->size = ReadNumber("IDBBS_Sz");
        billBoard->power = ReadNumber("IDBBS_Power");
    }
    ShowSlider("IDBBS_Alpha", init_overall_power * 100);
}

void TNode_BillBoards::OnEditorMouse(const TEditorMouse& mouse)
{
    if (!IsPickingInView(*this, mouse))
        return;
    // A pick that meets no billboard gives the manipulator back to the whole set.
    TPointPicker picker(mouse.cursor);
    int nearest = -1;
    for (int i = 0; i < int(billBoards_.size()); ++i) {
        if (picker.Offer(WorldPosition(billBoards_[i]), billBoards_[i].size))
            nearest = i;
    }
    Select(nearest);
}
