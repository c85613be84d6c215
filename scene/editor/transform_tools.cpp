/*
 * Sets the manipulator's mode and runs the dialogs in which its position, angles and scale are
 * typed. OnPanelCommand opens a dialog and, while one is open, sends commands only to it.
 * ReadOpenDialog applies the move and scale boxes as they are typed, whereas angles wait for Enter
 * or Ok. OpenDialog keeps the state that Cancel puts back, and CloseDialog drops the item's part
 * of it.
 */
#include "scene/editor/transform_tools.h"

#include "engine/base/text.h"
#include "engine/system/input.h"
#include "engine/system/key_codes.h"
#include "scene/editor/ui.h"
#include "scene/panel.h"

#include <algorithm>
#include <ranges>

namespace {

using TAxisBoxes = std::array<std::string_view, 3>;

// The controls that belong to one mode; `values` and `offsets` are in the order x, y, z.
struct TModeControls {
    GizmoMode mode;
    std::string_view button, window, ok, cancel;
    TAxisBoxes values, offsets;
};

// clang-format off
constexpr TModeControls kControls[] = {
    {GizmoMode::Move, "IDCP_Move", "IDD_NODEMOVE", "IDNDM_Ok", "IDNDM_Cancel",
     {"IDNDM_pX", "IDNDM_pY", "IDNDM_pZ"}, {"IDNDM_oX", "IDNDM_oY", "IDNDM_oZ"}},
    {GizmoMode::Rotate, "IDCP_Rotate", "IDD_NODEROTATE", "IDNDR_Ok", "IDNDR_Cancel",
     {"IDNDR_pX", "IDNDR_pY", "IDNDR_pZ"}, {"IDNDR_oX", "IDNDR_oY", "IDNDR_oZ"}},
    {GizmoMode::Scale, "IDCP_Scale", "IDD_NODESCALE", "IDNDS_Ok", "IDNDS_Cancel",
     {"IDNDS_pX", "IDNDS_pY", "IDNDS_pZ"}, {"IDNDS_oX", "IDNDS_oY", "IDNDS_oZ"}},
};
// clang-format on

const TModeControls& ControlsOf(GizmoMode mode)
{
    // The mode is the index, so the rows of kControls must stand in the order of the GizmoMode
    // values.
    return kControls[int(mode)];
}

bool WasEntered(const TAxisBoxes& boxes)
{
    return std::ranges::any_of(
        boxes, [](std::string_view box) { return g_GUIManager.WasCommand(box, GuiEvent::Enter); });
}

/// Of the values that the dialogs show.
constexpr int kDecimals = 2;

Vec3 ReadBoxes(const TAxisBoxes& boxes)
{
    return {ReadNumber(boxes[0]), ReadNumber(boxes[1]), ReadNumber(boxes[2])};
}

/// Whether the box still shows `value` as the dialog wrote it.
bool StillShows(std::string_view box, float value)
{
    return g_GUIManager.GetTextByName(box) == NumberText(value, kDecimals);
}

/// What the boxes show, but `shown` itself for a box that still shows it as it was written: a dialog that is
/// only looked at leaves the values as exact as they were.
Vec3 ReadBoxes(const TAxisBoxes& boxes, Vec3 shown)
{
    Vec3 values;
    // Each axis is decided by itself: an untouched box for 1.23456 gives back 1.23456, where
    // reading its two decimals would give 1.23.
    for (int axis = 0; axis < 3; ++axis)
        values[axis] = StillShows(boxes[axis], shown[axis]) ? shown[axis] : ReadNumber(boxes[axis]);
    return values;
}

/// The angles that give `rotation` when they are typed in. Those turn about x first and MatrixToEuler undoes
/// the opposite order, which is that of the inverse.
Vec3 TypedAnglesOf(const Mat4& rotation)
{
    Vec3 angles = MatrixToEuler(Transpose(rotation));
    // Rounds to the two decimals shown and turns the sign: 30.004 becomes 30, then 330, the same
    // turn as -30. The sign answers the minus with which SetAngles passes typed angles to Rotate.
    for (int axis = 0; axis < 3; ++axis)
        angles[axis] = WrapDegrees(360 - std::round(angles[axis] * 100) / 100);
    return angles;
}

} // namespace

void TTransformTools::SetMode(GizmoMode mode)
{
    gizmo_.SetMode(mode);
    for (const TModeControls& controls : kControls)
        g_GUIManager.SetValueByName(controls.button, controls.mode == mode);
}

void TTransformTools::OnPanelCommand()
{
    if (open_) {
        // The mode is passed by value, so CloseDialog may reset `open_` while the command is still
        // being handled.
        HandleDialog(*open_);
        return;
    }
    for (const TModeControls& controls : kControls) {
        if (g_GUIManager.WasClicked(controls.button))
            SetMode(controls.mode);
        // F11 opens the dialog of the current mode. A right click opens that of its own button and
        // leaves the mode as it is.
        const bool byKey =
            controls.mode == gizmo_.Mode() && g_Input.KeyPressed(DIK_F11) && !g_GUIManager.GetModalChild();
        if (gizmo_.Visible && (byKey || g_GUIManager.WasCommand(controls.button, GuiEvent::RightClick)))
            OpenDialog(controls.mode);
    }
}

bool TTransformTools::IsFreeAxis(GizmoMode mode, int axis) const
{
    // Move and rotate have three free axes. For scale the setting is the last free axis: 0 frees x
    // alone, 1 frees x and y, 2 frees all three.
    return mode != GizmoMode::Scale || axis <= int(gizmo_.IndependentScaleAxes);
}

void TTransformTools::OpenDialog(GizmoMode mode)
{
    open_ = mode;
    // Both are taken before anything is typed, as the state that Cancel returns to. `restoreItem_`
    // may be empty.
    before_ = gizmo_;
    TSceneItem* item = selection_.Item();
    restoreItem_ = item ? item->KeepForCancel() : nullptr;
    const TModeControls& controls = ControlsOf(mode);
    const InputMode valueInput =
        mode == GizmoMode::Scale ? InputMode::UnsignedDecimal : InputMode::SignedDecimal;
    // An axis that is not free can be read but not typed in. A scale takes no sign, but its offset
    // does, so that it can also shrink.
    for (int axis = 0; axis < 3; ++axis) {
        const bool free = IsFreeAxis(mode, axis);
        g_GUIManager.SetInputModeByName(controls.values[axis], free ? valueInput : InputMode::ReadOnly);
        g_GUIManager.SetInputModeByName(controls.offsets[axis],
                                        free ? InputMode::SignedDecimal : InputMode::ReadOnly);
    }
    ShowValues(mode);
    ShowModalWindow(controls.window, true);
}

void TTransformTools::CloseDialog()
{
    if (open_)
        ShowModalWindow(ControlsOf(*open_).window, false);
    open_.reset();
    restoreItem_ = nullptr;
}

void TTransformTools::ShowValues(GizmoMode mode) const
{
    const Vec3 values = mode == GizmoMode::Move    ? gizmo_.Position
                        : mode == GizmoMode::Scale ? gizmo_.Scale
                                                   : TypedAnglesOf(gizmo_.Rotation);
    for (int axis = 0; axis < 3; ++axis) {
        ShowNumber(ControlsOf(mode).values[axis], values[axis], kDecimals);
        // Back to zero once applied, or Ok would add an offset that Enter has already added.
        g_GUIManager.SetTextByName(ControlsOf(mode).offsets[axis], "0");
    }
}

void TTransformTools::SetScale(Vec3 scale)
{
    // An axis that is not free follows x: with only x free, (2, 5, 7) becomes (2, 2, 2). No axis
    // goes below kMinScale.
    for (int axis = 0; axis < 3; ++axis)
        gizmo_.Scale[axis] =
            std::max(TGizmo::kMinScale, scale[IsFreeAxis(GizmoMode::Scale, axis) ? axis : 0]);
}

void TTransformTools::SetAngles()
{
    // The typed angles are absolute, so the old rotation is dropped before they are applied.
    gizmo_.Rotation = {};
    gizmo_.Rotate(-ReadBoxes(ControlsOf(GizmoMode::Rotate).values));
}

void TTransformTools::AddOffsets(GizmoMode mode)
{
    const Vec3 offset = ReadBoxes(ControlsOf(mode).offsets);
    if (mode == GizmoMode::Move)
        gizmo_.Position += offset;
    else if (mode == GizmoMode::Rotate)
        gizmo_.Rotate(-offset);
    else
        SetScale(gizmo_.Scale + offset);
}

void TTransformTools::TakeTyped(GizmoMode mode)
{
    const TModeControls& controls = ControlsOf(mode);
    // The move and scale boxes are taken as they are typed; angles shown again as they were would round the
    // rotation, so only typed ones count.
    if (mode == GizmoMode::Rotate) {
        // Compared with the same conversion that ShowValues used to fill the boxes, so untouched
        // boxes match.
        const Vec3 angles = TypedAnglesOf(gizmo_.Rotation);
        if (!std::ranges::all_of(std::views::iota(0, 3),
                                 [&](int axis) { return StillShows(controls.values[axis], angles[axis]); }))
            SetAngles();
    }
    // An offset that was typed without Enter still counts on Ok, and is added on top of the values
    // taken above.
    if (ReadBoxes(controls.offsets) != Vec3())
        AddOffsets(mode);
}

void TTransformTools::HandleDialog(GizmoMode mode)
{
    const TModeControls& controls = ControlsOf(mode);
    // Enter applies the boxes and keeps the dialog open with fresh values. Enter in a move or
    // scale value box needs no branch, as ReadOpenDialog reads those.
    if (WasEntered(controls.offsets)) {
        AddOffsets(mode);
        ShowValues(mode);
    } else if (mode == GizmoMode::Rotate && WasEntered(controls.values)) {
        SetAngles();
        ShowValues(mode);
    } else if (g_GUIManager.WasClicked(controls.cancel)) {
        // The manipulator goes back first, then the item. CloseDialog comes last because it clears
        // `restoreItem_`.
        gizmo_ = before_;
        if (restoreItem_)
            restoreItem_();
        CloseDialog();
    } else if (g_GUIManager.WasClicked(controls.ok)) {
        TakeTyped(mode);
        CloseDialog();
    }
}

void TTransformTools::ReadOpenDialog()
{
    // An empty `open_` equals neither mode, so nothing is read while no dialog is open.
    if (open_ == GizmoMode::Move) {
        gizmo_.Position = ReadBoxes(ControlsOf(*open_).values, gizmo_.Position);
    } else if (open_ == GizmoMode::Scale) {
        const TAxisBoxes& boxes = ControlsOf(*open_).values;
        SetScale(ReadBoxes(boxes, gizmo_.Scale));
        // The boxes of the axes that follow x are rewritten to show its value. Free boxes are left
        // alone, so a half-typed number is not overwritten.
        for (int axis = 0; axis < 3; ++axis)
            if (!IsFreeAxis(GizmoMode::Scale, axis))
                ShowNumber(boxes[axis], gizmo_.Scale.x, kDecimals);
    }
}
