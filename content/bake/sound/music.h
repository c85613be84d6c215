#pragma once

#include "content/bake/sound/recording.h"

/// An opening that runs into a loop, which runs into itself, both without a seam.
struct TPiece {
    TRecording recording;
    size_t loopStart;

    std::span<const Vec2> Opening() const { return std::span(recording).first(loopStart); }
    std::span<const Vec2> Loop() const { return std::span(recording).subspan(loopStart); }
};

/// A barcarolle in D for harp, strings and a soft piano.
TPiece EveningMusic();
/// A slow air in F for harp, strings and chimes.
TPiece NightMusic();
