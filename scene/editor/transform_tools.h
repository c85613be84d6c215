#pragma once

#include "scene/editor/selection.h"

#include <functional>
#include <optional>

/// The control panel's three mode buttons, and the dialog of each mode in which values are typed. They edit
/// the manipulator, from which the selected node takes its transform. Enter in a box applies it at once, and
/// OK applies what the boxes show.
class TTransformTools {
public:
    explicit TTransformTools(TSelection& selection) : selection_(selection), gizmo_(selection.Gizmo) {}

    void SetMode(GizmoMode mode);
    /// Reacts to the mode buttons, to F11 and to the open dialog.
    void OnPanelCommand();
    /// The manipulator follows the move and scale dialogs while they are typed in.
    void ReadOpenDialog();

    bool IsDialogOpen() const { return open_.has_value(); }
    /// Keeps what was typed.
    void CloseDialog();

private:
    void OpenDialog(GizmoMode mode);
    void HandleDialog(GizmoMode mode);
    void ShowValues(GizmoMode mode) const;
    void SetScale(Vec3 scale);
    /// The rotation that the angles in the boxes give.
    void SetAngles();
    /// Adds what the offset boxes hold to the dialog's value.
    void AddOffsets(GizmoMode mode);
    /// On OK: what the boxes show and Enter has not applied yet.
    void TakeTyped(GizmoMode mode);
    /// Whether the dialog lets the user type in that axis; the others follow x.
    bool IsFreeAxis(GizmoMode mode, int axis) const;

    const TSelection& selection_;
    TGizmo& gizmo_;
    std::optional<GizmoMode> open_;
    /// The manipulator when the dialog opened, and what the selected item keeps of its own, for Cancel.
    TGizmo before_;
    std::function<void()> restoreItem_;
};
