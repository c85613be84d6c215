// The contents of a tree list.
#pragma once

#include "gui/gui_types.h"

#include <memory>
#include <string_view>
#include <vector>

struct GUI_TreeLeaf {
    std::string text;
    intptr_t value = 0;
};

/// A folder. Its folders and its leaves are each kept in the order of NameLess, the newest of equals first.
/// An item stays at its address until it is removed. Paths are names separated by "/" or "\".
class GUI_TreeItem {
public:
    /// The limit of a name and of a leaf's text.
    static constexpr size_t kMaxText = 127;

    /// A row of the list: the item's own, or one of its leaves.
    struct TRow {
        static constexpr int kOwnRow = -1;

        GUI_TreeItem* item = nullptr;
        int leaf = kOwnRow;
        bool operator==(const TRow&) const = default;

        /// Null for an item's own row and for a leaf that is gone.
        const GUI_TreeLeaf* Leaf() const;
    };

    /// Compares names without regard to case; the empty path is this item.
    GUI_TreeItem* FindItemByPath(std::string_view path);
    /// Compares names exactly, and creates what is missing.
    GUI_TreeItem& EnsurePath(std::string_view path);
    /// From the top level down, joined with "/".
    std::string ItemPath() const;
    /// 0 at the top level, and -1 for the root.
    int Depth() const { return parent_ ? parent_->Depth() + 1 : -1; }
    /// Whether `item` is this one or lies below it.
    bool Holds(const GUI_TreeItem* item) const;
    const std::string& Name() const { return name_; }

    /// Refuses an empty name and one that a sibling or the item itself has, in any case. Keeps the item's
    /// place.
    void Rename(std::string_view name);
    /// Refuses a target inside this item.
    void MoveTo(GUI_TreeItem& target);
    /// Takes the item from its parent. The root gives null.
    std::unique_ptr<GUI_TreeItem> Detach();
    void Clear();

    void AddLeaf(GUI_TreeLeaf leaf);
    /// The first of exactly that text, or -1.
    int FindLeaf(std::string_view text) const;
    GUI_TreeLeaf TakeLeaf(int index);

    /// What shows below this item: each folder, followed by its rows if expanded, then the leaves.
    void AppendRows(std::vector<TRow>& rows);
    /// Everything, expanded or not: the item unless it is the root, its leaves, then its folders.
    void AppendEntries(std::vector<TTreeEntry>& entries) const;

    bool Expanded = false;

private:
    GUI_TreeItem& Adopt(std::unique_ptr<GUI_TreeItem> child);
    GUI_TreeItem* FindChild(std::string_view name, bool exactly) const;

    std::string name_;
    GUI_TreeItem* parent_ = nullptr;
    std::vector<std::unique_ptr<GUI_TreeItem>> children_;
    std::vector<GUI_TreeLeaf> leaves_;
};
