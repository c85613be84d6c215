#pragma once

#include "gui/gui_types.h"
#include "scene/node.h"
#include "scene/scene_manager.h"

/// The window that lists the scene's nodes in folders. The user works on a copy: folders, moves and deletions
/// reach the scene only with OK.
class TNodeListWindow {
public:
    void Open();
    /// As Cancel.
    void Close();
    bool IsOpen() const { return open_; }

    /// Reacts to this frame's GUI command while the window is open.
    void OnPanelCommand();
    /// The node of the highlighted row; null for a folder or while the window is closed.
    TNode* HighlightedNode() const;

private:
    TNode* NodeOf(const TTreeEntry& entry) const;
    void AddFolder();
    void RenameFolder();
    void DeleteHighlighted();
    void Accept();
    /// Brings the tree's folders into the scene's list. Those listed keep their places, and those that the
    /// tree no longer has go. Those that were not listed join at the end if the user made them, or opened or
    /// closed them: the rest are there only since nodes are in them.
    void KeepFolders() const;

    bool open_ = false;
    /// A leaf's value is its place here, counted from 1.
    std::vector<TNodeRef<TNode>> nodes_;
    std::vector<TNodeRef<TNode>> doomed_;
    /// The tree's folders when the window opened.
    std::vector<TSceneFolder> shownFolders_;
    /// What the text box edits.
    std::string folderName_;
};
