#pragma once

#include "content/bake/kit/output.h"

// Each writes a scene file with the meshes and textures that only it uses.

/// An island with a lighthouse, at sunset in the open sea.
void WriteLighthouse(const TBakeOutput& output);
/// A sandbank with palms and a stilt house, at moonrise on a night of lanterns. The names of its files begin
/// with "lagoon", by which the shipped screensaver's pack leaves them out.
void WriteLagoon(const TBakeOutput& output);
