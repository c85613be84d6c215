#pragma once

#include "content/bake/show/prop.h"

/// A gaff cutter with its bow towards +x and its waterline at y = 0. The hull rolls and pitches; the sails
/// flutter, and ride on a locator of the hull.
struct TBoat {
    TProp hull, sails;
    int sailsLocator, lanternLocator, bowLocator;
};

TBoat WriteBoat(const TBakeOutput& output);
