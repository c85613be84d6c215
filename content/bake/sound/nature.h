#pragma once

#include "content/bake/sound/recording.h"

// These two loop without a seam.

/// Swells that rise, break and hiss away.
TRecording Surf();
/// Ripples on sand, and crickets.
TRecording NightShore();

/// A long cry and then `yelps` short ones.
TRecording GullCall(float hertz, int yelps);
