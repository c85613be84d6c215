#pragma once

#include "content/bake/show/patch.h"
#include "content/bake/show/prop.h"

/// Grass is drawn unlit, so a tuft is painted in the screen colours of the light that it grows in.
struct TTuftColors {
    Vec3 root, tip;
    std::optional<Vec3> blossom = {};
};
/// Writes the texture and gives its file name.
std::string WriteTuft(const TBakeOutput& output, const std::string& name, const TTuftColors& colors);

/// A low mound of gorse.
TPatch Bush(Vec3 foot, float radius);

/// It leaves the ground aslant and rights itself towards the crown.
TPatch PalmTrunk(Vec3 foot, Vec3 crown);
/// The fronds of a palm about the origin, nodding in the wind.
TProp WritePalmCrown(const TBakeOutput& output);
