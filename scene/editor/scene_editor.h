#pragma once

#include "scene/editor/guides.h"
#include "scene/editor/node_list.h"
#include "scene/editor/picker.h"
#include "scene/editor/selection.h"
#include "scene/editor/transform_tools.h"

/// The editor built into g_SceneManager, whose operations of the same names lead here. It turns a frame's
/// input into calls on its parts.
class TSceneEditor {
public:
    /// Needs the device, and the windows of "Scene_GUI.txt".
    TSceneEditor();

    void OnMouse(const TEditorMouse& mouse);
    /// Without the panels only the keys that need none do anything.
    void OnKeys(bool panelsShown);
    void OnPanelCommand();
    void ReadEditorDialogs();

    /// Says so on the control panel's title when the node is not of a type that is copied.
    bool CopySelectedNode(bool switchToMove);
    void DeleteSelectedNode();
    /// Lets go of every node.
    void Reset();

    /// The grid and the selected node's box.
    void DrawGuides() const;
    /// What lies over the scene: the guides, the box of the node list's row, and the manipulator.
    void DrawOverlay();

    TSelection Selection;

private:
    /// While one is open, the view and the shortcuts rest.
    bool IsModalWindowOpen() const;
    /// Gives a press that begins in the view to one owner: a pick, the manipulator, or the selected item.
    void GiveOutPress(const TEditorMouse& mouse, TSceneItem* item);
    void DriveGizmo(const TEditorMouse& mouse, bool inView);
    void ChooseMode(GizmoMode mode);
    void AddNode(TNodePtr node);
    /// Says so in the title when the scene takes no more nodes of that type.
    static bool IsRoomFor(const TNode_Desc& type);
    void HandleControlPanel();

    TEditorGuides guides_;
    TNodePicker picker_;
    TTransformTools transform_{Selection};
    TNodeListWindow nodeList_;
    /// What Shift has done in this drag: made its copy, or found a node that is not copied, which then
    /// stays where it is.
    enum class ShiftCopy { None, Made, Refused } shiftCopy_ = ShiftCopy::None;
};
