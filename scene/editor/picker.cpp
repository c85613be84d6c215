/*
 * Turns a click into a ray, collects the visible nodes whose boxes it hits, and returns the
 * nearest by view depth. A repeated click reuses that list and moves on one entry.
 */
#include "scene/editor/picker.h"

#include "engine/render/render_device.h"
#include "scene/scene_manager.h"

#include <algorithm>

std::optional<TNode*> TNodePicker::Pick(Vec2 cursor)
{
    constexpr float kSameSpot = 0.01f;
    const Vec2 moved = cursor - std::exchange(lastClick_, cursor);
    if (std::abs(moved.x) < kSameSpot && std::abs(moved.y) < kSameSpot) {
        // Clicking empty space again leaves the selection alone; the first such click cleared it.
        if (hits_.empty())
            return std::nullopt;
        // With three hits the index runs 0, 1, 2 and back to 0.
        index_ = (index_ + 1) % hits_.size();
    } else {
        FindHits(cursor);
        index_ = 0;
    }
    return hits_.empty() ? nullptr : hits_[index_].node.Get();
}

void TNodePicker::FindHits(Vec2 cursor)
{
    const TRay ray =
        ScreenRay(cursor, g_RenderDevice.GetInverseViewMatrix(), g_RenderDevice.GetProjectionMatrix());
    hits_.clear();
    for (const TNodePtr& node : g_SceneManager.Objects()) {
        const float depth = TransformPoint(node->Position(), g_RenderDevice.GetViewMatrix()).z;
        // The limit applies before sorting, so it keeps the first hits in scene order, not the
        // nearest.
        if (hits_.size() < kMaxHits && node->IsVisible() && node->HasBox && depth > 0 &&
            RayHitsBox(node->Box.MovedBy(node->Position()), ray))
            hits_.push_back({node.get(), depth});
    }
    std::ranges::stable_sort(hits_, {}, &TPickEntry::depth);
}
