#pragma once

class TNode;

/// The ground grid, and the box that marks a node.
class TEditorGuides {
public:
    void CreateBuffers();

    void DrawGrid() const;
    /// Nothing for null, or for a node without a box.
    void DrawBox(const TNode* node) const;

private:
    int gridSlot_ = -1, boxSlot_ = -1;
};
