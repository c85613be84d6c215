/*
 * Shows the scene's folders and nodes as a tree and writes the user's arrangement back on OK. Open
 * fills the tree and numbers its leaves by their places in nodes_; the panel commands then change
 * only the tree and the list of doomed nodes. Accept deletes those nodes, selects the highlighted
 * one, updates the scene's folder list and gives each remaining node the path of its row. Close
 * leaves the tree filled, which Accept relies on.
 */
#include "scene/editor/node_list.h"

#include "engine/base/text.h"
#include "gui/gui_manager.h"
#include "gui/system_dialogs.h"
#include "scene/editor/ui.h"
#include "scene/scene_manager.h"

#include <algorithm>
#include <utility>

namespace {

constexpr std::string_view kWindow = "IDD_NODELIST";
constexpr std::string_view kTree = "IDNL_LIST";

TTreeEntry Highlighted()
{
    return g_GUIManager.GetTreeSelectionByName(kTree);
}

bool IsFolder(const TTreeEntry& entry)
{
    // Leaves count from 1, so 0 means no leaf; the empty path rules out a row that is no folder
    // either.
    return entry.value == 0 && !entry.path.empty();
}

/// The folder itself and all that is in it.
std::vector<TTreeEntry> EntriesOf(std::string_view folder)
{
    std::vector<TTreeEntry> entries;
    g_GUIManager.BeginTreeEnumByName(kTree, folder);
    while (std::optional<TTreeEntry> entry = g_GUIManager.NextTreeEnumByName(kTree))
        entries.push_back(std::move(*entry));
    return entries;
}

/// The tree's folders in its order, each with whether it is open.
std::vector<TSceneFolder> FoldersOfTree()
{
    std::vector<TSceneFolder> folders;
    for (const TTreeEntry& entry : EntriesOf(""))
        if (IsFolder(entry))
            folders.push_back({entry.path, g_GUIManager.IsTreeItemExpandedByName(kTree, entry.path)});
    return folders;
}

/// Paths compare without regard to case, as the tree's do.
template <class Folders>
auto* FindFolder(Folders& folders, std::string_view path)
{
    const auto found = std::ranges::find_if(
        folders, [&](const TSceneFolder& folder) { return EqualsNoCase(folder.path, path); });
    return found == folders.end() ? nullptr : &*found;
}

} // namespace

void TNodeListWindow::Open()
{
    open_ = true;
    nodes_.clear();
    doomed_.clear();
    g_GUIManager.ClearItemsByName(kTree);
    for (const TSceneFolder& folder : g_SceneManager.Folders) {
        g_GUIManager.AddTreePathByName(kTree, folder.path);
        if (!folder.path.empty())
            g_GUIManager.SetTreeItemExpandedByName(kTree, folder.path, folder.state != 0);
    }
    g_SceneManager.ForEachNode([&](TNode& node) {
        nodes_.emplace_back(&node);
        // The size is read after the node was added, so the first leaf gets 1 and 0 stays free for
        // folders.
        g_GUIManager.AddTreeLeafByName(kTree, node.GetTreePath(), node.GetName(), intptr_t(nodes_.size()));
    });
    // Taken after the leaves are in, so that it includes folders that exist only because nodes are
    // in them. KeepFolders compares against it.
    shownFolders_ = FoldersOfTree();
    ShowModalWindow(kWindow, true);
}

void TNodeListWindow::Close()
{
    // A second call finds the flag already down and leaves other dialogs alone.
    if (!std::exchange(open_, false))
        return;
    g_GUIManager.CloseDialogs();
    ShowModalWindow(kWindow, false);
}

TNode* TNodeListWindow::NodeOf(const TTreeEntry& entry) const
{
    return entry.value > 0 ? nodes_[size_t(entry.value - 1)].Get() : nullptr;
}

TNode* TNodeListWindow::HighlightedNode() const
{
    return open_ ? NodeOf(Highlighted()) : nullptr;
}

void TNodeListWindow::OnPanelCommand()
{
    if (!open_)
        return;
    // The text box leaves nothing modal when it closes.
    if (!g_GUIManager.GetModalChild())
        g_GUIManager.ShowModal(kWindow, true);

    // Called on every command, not just on its button, because the entered name arrives in a later
    // call than the request.
    RenameFolder();
    if (g_GUIManager.WasClicked("IDNL_NewFolder"))
        AddFolder();
    if (g_GUIManager.WasClicked("IDNL_DeleteFolder"))
        DeleteHighlighted();
    if (g_GUIManager.WasClicked("IDNL_Sel"))
        Accept();
    if (g_GUIManager.WasClicked("IDNL_Cancel"))
        Close();
}

void TNodeListWindow::AddFolder()
{
    int& counter = g_SceneManager.folder_index;
    // A leaf's path is its folder, so the new folder goes beside a highlighted node or inside a
    // highlighted folder: with "a" highlighted and the counter at 5 it is "a/folder5".
    std::string path = Highlighted().path;
    if (!path.empty()) {
        g_GUIManager.SetTreeItemExpandedByName(kTree, path, true);
        path += '/';
    }
    g_GUIManager.AddTreePathByName(kTree, path + Format("folder%i", counter));
    // Starts again at 0, since going past INT_MAX would be signed overflow.
    counter = counter < INT_MAX ? counter + 1 : 0;
}

void TNodeListWindow::RenameFolder()
{
    // Renaming takes two passes: a request opens the text box on folderName_, and TextEntered
    // later applies what the box left there.
    const bool asked =
        g_GUIManager.WasClicked("IDNL_RenameFolder") || g_GUIManager.WasCommand(kTree, GuiEvent::DoubleClick);
    if (!asked && !g_GUIManager.WasCommand(kTextBoxName, GuiEvent::TextEntered))
        return;
    const TTreeEntry folder = Highlighted();
    if (!IsFolder(folder))
        return;
    if (asked) {
        folderName_ = FileNameOf(folder.path);
        g_GUIManager.OpenTextBox("Rename Folder", &folderName_, Base_Widget::kMaxName);
    } else if (std::ranges::any_of(folderName_, IsPathSeparator)) {
        // The scene file keeps a folder as its path, so a separator would make it a folder in a folder.
        ShowErrorBox("A folder's name cannot hold \"/\" or \"\\\": they separate the folders of a path.");
    } else {
        g_GUIManager.RenameTreeItemByName(kTree, folder.path, folderName_);
    }
}

void TNodeListWindow::DeleteHighlighted()
{
    const TTreeEntry entry = Highlighted();
    if (IsFolder(entry)) {
        // The nodes are collected before the rows go, as they could not be enumerated afterwards.
        // Subfolders add null references, which Accept skips.
        for (const TTreeEntry& inside : EntriesOf(entry.path))
            doomed_.emplace_back(NodeOf(inside));
        g_GUIManager.RemoveTreeItemByName(kTree, entry.path);
    } else if (TNode* node = NodeOf(entry)) {
        doomed_.emplace_back(node);
        g_GUIManager.RemoveSelectedTreeLeafByName(kTree);
    }
}

void TNodeListWindow::Accept()
{
    Close();
    for (const TNodeRef<TNode>& node : std::exchange(doomed_, {})) {
        if (node) {
            g_SceneManager.SelectNode(node.Get());
            g_SceneManager.DeleteSelectedNode();
        }
    }
    // Runs after the deletions, which change the selection themselves.
    if (TNode* node = NodeOf(Highlighted()))
        g_SceneManager.SelectNode(node);

    KeepFolders();
    for (const TTreeEntry& entry : EntriesOf(""))
        if (TNode* node = NodeOf(entry))
            node->SetTreePath(entry.path);
}

void TNodeListWindow::KeepFolders() const
{
    std::vector<TSceneFolder>& listed = g_SceneManager.Folders;
    const std::vector<TSceneFolder> tree = FoldersOfTree();
    // A listed folder goes only if the window showed it and the tree has lost it. Renaming "a" to
    // "b" therefore drops "a", and "b" joins at the end as a new folder.
    std::erase_if(listed, [&](const TSceneFolder& folder) {
        return FindFolder(shownFolders_, folder.path) && !FindFolder(tree, folder.path);
    });
    for (const TSceneFolder& folder : tree) {
        const TSceneFolder* shown = FindFolder(shownFolders_, folder.path);
        if (TSceneFolder* known = FindFolder(listed, folder.path)) {
            // Compared as open or closed only, so a stored state of 2 survives while the tree,
            // which reports 1, still has the folder open.
            if ((known->state != 0) != (folder.state != 0))
                known->state = folder.state;
        } else if (!shown || shown->state != folder.state) {
            listed.push_back({Cut(folder.path, TSceneFolder::kMaxPath), folder.state});
        }
    }
}
