#pragma once

#include "scene/gizmo.h"
#include "scene/node.h"

/// The selected node or sub-node, with all that follows it: the manipulator, its panel, and the top of the
/// node editor window (name, start-up flags, list of sub-nodes).
class TSelection {
public:
    /// `gfx` is null or one of the node's. The selection must be given up before its node is deleted.
    void Select(TNode* node, TNode_GFX* gfx = nullptr);

    TNode* Node() const { return node_; }
    TNode_GFX* GFX() const { return gfx_; }
    /// The sub-node if one is selected, else the node; null without a selection.
    TSceneItem* Item() const;

    /// Lets the selected item, and the top of the window, react to this frame's GUI command.
    void OnPanelCommand();

    /// Whether the name box holds a name that was typed and not yet entered: an edit still to be saved.
    bool HoldsTypedName() const;
    /// Gives the node that name, as Enter would.
    void TakeTypedName();

    TGizmo Gizmo;

private:
    void Leave();
    void Enter();
    void ShowHeader() const;
    void ShowGFXLists() const;
    void HandleHeader();
    void AddGFX(const std::string& type);
    void DeleteGFX();

    TNode* node_ = nullptr;
    TNode_GFX* gfx_ = nullptr;
};
