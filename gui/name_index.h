#pragma once

#include <string_view>
#include <vector>

class Base_Widget;

/// A hash table of the first widget of each name in a tree. It is rebuilt at the first look-up after a
/// change, and allocates only when the tree has outgrown it.
class TNameIndex {
public:
    explicit TNameIndex(Base_Widget& root) : root_(root) {}

    void Invalidate() { valid_ = false; }
    Base_Widget* Find(std::string_view name);

private:
    void Rebuild();
    void Insert(Base_Widget& subtree);
    /// Holds the widget of that name, or is the empty slot where it belongs.
    Base_Widget*& SlotOf(std::string_view name);

    Base_Widget& root_;
    /// A power of two of them, at most half in use.
    std::vector<Base_Widget*> slots_;
    bool valid_ = false;
};
