#pragma once

#include "tests/support/scene/scene_test.h"

/// The "Point" elements of one straight segment. `firstAnchor` is further values for its start.
inline std::string StraightPath(Vec3 from, Vec3 to, const std::string& firstAnchor = "")
{
    std::string points;
    for (int i = 0; i < 4; ++i)
        points += "<Point>" + TSceneTest::At(Lerp(from, to, float(i) / 3)) + (i == 0 ? firstAnchor : "") +
                  "</Point>";
    return points;
}
