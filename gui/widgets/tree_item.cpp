/*
 * Implements a folder that owns its subfolders through pointers and its leaves by value, with a
 * plain pointer back to the parent. Path functions take one name at a time and step down a level
 * for each. Moving hands ownership from Detach to Adopt, which sets the parent and finds the
 * sorted place. Folders keep their address through this, while a leaf's index shifts when others
 * come or go before it.
 */
#include "gui/widgets/tree_item.h"

#include "engine/base/text.h"

#include <algorithm>

namespace {

/// Takes the next name off `path`; empty when none is left.
std::string_view TakeName(std::string_view& path)
{
    // Skips leading and doubled separators: "/a//b/" gives "a", "b" and then the empty end mark.
    while (!path.empty() && IsPathSeparator(path.front()))
        path.remove_prefix(1);
    const std::string_view name = FirstPathPart(path);
    // Drops the whole part from the path but returns it cut, so that an overlong name is looked up
    // in the form in which it is stored.
    path.remove_prefix(name.size());
    return name.substr(0, GUI_TreeItem::kMaxText);
}

/// Inserts behind the last element whose key sorts before the new one's. Renaming may have left the list out
/// of order, so this is no binary search.
template <class Element, class Key>
Element& InsertSorted(std::vector<Element>& list, Element element, Key key)
{
    auto place = list.end();
    // Equal keys do not stop the walk: "B" put into a, b, c lands between a and b.
    while (place != list.begin() && !NameLess(key(place[-1]), key(element)))
        --place;
    return *list.insert(place, std::move(element));
}

} // namespace

const GUI_TreeLeaf* GUI_TreeItem::TRow::Leaf() const
{
    // The own row's -1 turns into a huge size_t, so one comparison rejects it along with indices
    // past the end.
    return item && size_t(leaf) < item->leaves_.size() ? &item->leaves_[size_t(leaf)] : nullptr;
}

GUI_TreeItem* GUI_TreeItem::FindChild(std::string_view name, bool exactly) const
{
    for (const auto& child : children_)
        if (exactly ? child->name_ == name : EqualsNoCase(child->name_, name))
            return child.get();
    return nullptr;
}

GUI_TreeItem* GUI_TreeItem::FindItemByPath(std::string_view path)
{
    GUI_TreeItem* item = this;
    // A name that is not found makes the item null, which ends the loop and is the result.
    for (std::string_view name; item && !(name = TakeName(path)).empty();)
        item = item->FindChild(name, false);
    return item;
}

GUI_TreeItem& GUI_TreeItem::EnsurePath(std::string_view path)
{
    GUI_TreeItem* item = this;
    for (std::string_view name; !(name = TakeName(path)).empty();) {
        // The exact match lets "Maps" and "maps" exist side by side; FindItemByPath then returns
        // whichever comes first in the list.
        GUI_TreeItem* child = item->FindChild(name, true);
        if (!child) {
            auto made = std::make_unique<GUI_TreeItem>();
            made->name_ = name;
            child = &item->Adopt(std::move(made));
        }
        item = child;
    }
    return *item;
}

std::string GUI_TreeItem::ItemPath() const
{
    // Stops at the top level, so the nameless root adds no leading slash.
    return Depth() > 0 ? parent_->ItemPath() + '/' + name_ : name_;
}

bool GUI_TreeItem::Holds(const GUI_TreeItem* item) const
{
    // Climbs from the item towards the root, which costs its depth and not the size of the
    // subtree.
    return item && (item == this || Holds(item->parent_));
}

void GUI_TreeItem::Rename(std::string_view name)
{
    // Cut before the check, so that the name compared with the siblings is the one to be stored.
    name = name.substr(0, kMaxText);
    if (parent_ && !name.empty() && !parent_->FindChild(name, false))
        name_ = name;
}

GUI_TreeItem& GUI_TreeItem::Adopt(std::unique_ptr<GUI_TreeItem> child)
{
    child->parent_ = this;
    return *InsertSorted(children_, std::move(child),
                         [](const auto& item) -> std::string_view { return item->name_; });
}

std::unique_ptr<GUI_TreeItem> GUI_TreeItem::Detach()
{
    if (!parent_)
        return nullptr;
    auto& siblings = parent_->children_;
    const auto place = std::ranges::find(siblings, this, &std::unique_ptr<GUI_TreeItem>::get);
    // Keeps the item alive while its emptied slot is erased from the parent's list.
    std::unique_ptr<GUI_TreeItem> self = std::move(*place);
    siblings.erase(place);
    parent_ = nullptr;
    return self;
}

void GUI_TreeItem::MoveTo(GUI_TreeItem& target)
{
    // Moving into its own subtree would cut the item off in a ring that owns itself. The root
    // holds its whole tree, so it is refused here too, before Detach could return null.
    if (parent_ != &target && !Holds(&target))
        target.Adopt(Detach());
}

void GUI_TreeItem::Clear()
{
    children_.clear();
    leaves_.clear();
}

void GUI_TreeItem::AddLeaf(GUI_TreeLeaf leaf)
{
    leaf.text = Cut(leaf.text, kMaxText);
    InsertSorted(leaves_, std::move(leaf),
                 [](const GUI_TreeLeaf& one) -> std::string_view { return one.text; });
}

int GUI_TreeItem::FindLeaf(std::string_view text) const
{
    const auto found = std::ranges::find(leaves_, text.substr(0, kMaxText), &GUI_TreeLeaf::text);
    return found == leaves_.end() ? -1 : int(found - leaves_.begin());
}

GUI_TreeLeaf GUI_TreeItem::TakeLeaf(int index)
{
    GUI_TreeLeaf leaf = std::move(leaves_[size_t(index)]);
    // Every later leaf moves down by one index.
    leaves_.erase(leaves_.begin() + index);
    return leaf;
}

void GUI_TreeItem::AppendRows(std::vector<TRow>& rows)
{
    for (const auto& child : children_) {
        rows.push_back({child.get()});
        if (child->Expanded)
            child->AppendRows(rows);
    }
    for (int leaf = 0; leaf < int(leaves_.size()); ++leaf)
        rows.push_back({this, leaf});
}

void GUI_TreeItem::AppendEntries(std::vector<TTreeEntry>& entries) const
{
    const std::string path = ItemPath();
    // A folder's own entry has an empty text. Folder "a" with leaf "x" gives {"", "a"}, then {"x",
    // "a"}.
    if (parent_)
        entries.push_back({"", path, 0});
    for (const GUI_TreeLeaf& leaf : leaves_)
        entries.push_back({leaf.text, path, leaf.value});
    for (const auto& child : children_)
        child->AppendEntries(entries);
}
