// TSceneManager's editing operations. In a program without the editor they do nothing.
#include "scene/editor/scene_editor.h"
#include "scene/scene_manager.h"

void TSceneManager::OnMouse(const TEditorMouse& mouse)
{
    if (editor_)
        editor_->OnMouse(mouse);
}

void TSceneManager::OnKeys(bool panelsShown)
{
    if (editor_)
        editor_->OnKeys(panelsShown);
}

void TSceneManager::OnPanelCommand()
{
    if (editor_)
        editor_->OnPanelCommand();
}

void TSceneManager::ReadEditorDialogs()
{
    if (editor_)
        editor_->ReadEditorDialogs();
}

// TNodeListWindow::Accept deletes through this: it selects each doomed node, then calls
// DeleteSelectedNode.
void TSceneManager::SelectNode(TNode* node, TNode_GFX* gfx)
{
    if (editor_)
        editor_->Selection.Select(node, gfx);
}

// Null without an editor, so callers need no separate test for one.
TNode* TSceneManager::SelectedNode() const
{
    return editor_ ? editor_->Selection.Node() : nullptr;
}

void TSceneManager::CopySelectedNode(bool switchToMove)
{
    if (editor_)
        editor_->CopySelectedNode(switchToMove);
}

void TSceneManager::DeleteSelectedNode()
{
    if (editor_)
        editor_->DeleteSelectedNode();
}

// Without an editor the answer is false: there is no name field that could hold an edit.
bool TSceneManager::HoldsTypedEdits() const
{
    return editor_ && editor_->Selection.HoldsTypedName();
}

// Saving calls this before SaveScene, so that a name still being typed reaches the file.
void TSceneManager::TakeTypedEdits()
{
    if (editor_)
        editor_->Selection.TakeTypedName();
}
