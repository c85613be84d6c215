// The brushes with which the editor sculpts and paints a terrain.
#pragma once

#include "scene/nodes/terrain/land_grid.h"

#include <string_view>

struct TBrushItem {
    TGridPoint point;
    /// Scales raising and lowering.
    float weight = 1;
    /// Whether painting changes the point.
    bool paints = true;
};

/// Its points are offsets from the centre.
using TBrush = std::vector<TBrushItem>;

/// The brushes of a file in the format of docs/nodes/terrain.md, up to the first that is damaged.
std::vector<TBrush> ParseBrushes(std::string_view text);

/// The brush laid on `centre`, without what falls outside the grid.
std::vector<TBrushItem> CollectBrushItems(const TBrush& brush, TGridPoint centre, const TLandGrid& grid);
