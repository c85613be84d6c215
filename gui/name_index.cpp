/*
 * Finds widgets by name in an open-addressed hash table, refilled by the first Find after
 * Invalidate.
 */
#include "gui/name_index.h"

#include "gui/widget.h"

#include <bit>

namespace {

size_t CountWidgets(const Base_Widget& subtree)
{
    size_t count = 1;
    for (int i = 0; i < subtree.CountChildren(); ++i)
        count += CountWidgets(*subtree.GetChild(i));
    return count;
}

} // namespace

Base_Widget* TNameIndex::Find(std::string_view name)
{
    if (!valid_)
        Rebuild();
    return SlotOf(name);
}

void TNameIndex::Rebuild()
{
    // Five widgets give bit_ceil(10) = 16 slots. The spare ones guarantee that a probe for an
    // unknown name ends, at a null.
    slots_.assign(std::bit_ceil(2 * CountWidgets(root_)), nullptr);
    Insert(root_);
    valid_ = true;
}

void TNameIndex::Insert(Base_Widget& subtree)
{
    // Parents come before children, and a taken slot stays, so the first namesake wins.
    if (Base_Widget*& slot = SlotOf(subtree.GetName()); !slot)
        slot = &subtree;
    for (int i = 0; i < subtree.CountChildren(); ++i)
        Insert(*subtree.GetChild(i));
}

Base_Widget*& TNameIndex::SlotOf(std::string_view name)
{
    for (size_t probe = std::hash<std::string_view>()(name);; ++probe) {
        Base_Widget*& slot = slots_[probe & (slots_.size() - 1)];
        if (!slot || slot->GetName() == name)
            return slot;
    }
}
