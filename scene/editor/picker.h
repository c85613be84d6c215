#pragma once

#include "scene/node.h"

/// Picks scene objects by their boxes. Further clicks on one spot step through all that lie under it.
class TNodePicker {
public:
    static constexpr size_t kMaxHits = 100;

    /// The node to select for a click at `cursor`, seen through the device's matrices. Null clears the
    /// selection; nothing leaves it as it is.
    std::optional<TNode*> Pick(Vec2 cursor);
    /// After the scene changed: the next click starts afresh.
    void Reset() { *this = {}; }

private:
    struct TPickEntry {
        TNodeRef<TNode> node;
        float depth;
    };

    void FindHits(Vec2 cursor);

    /// Nearest first.
    std::vector<TPickEntry> hits_;
    size_t index_ = 0;
    Vec2 lastClick_{-1, -1};
};
