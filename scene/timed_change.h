#pragma once

#include "scene/node.h"

/// Moves a value to a target at a steady rate: what is behind the commands that take a time.
struct TTimedChange {
    float target = 1;
    float rate = 1;

    /// Stays at `value`.
    void Hold(float value) { *this = {value, 1}; }
    /// Arrives after `seconds`; moves one unit a second when that is not positive.
    void Begin(float from, float to, float seconds);
    void Advance(float& value, float dt) const;

    /// Begins the change that "appear" (seconds), "vanish" (seconds) or "setPower" (power, seconds) asks for.
    /// False for any other verb; one of the three with too few parameters does nothing.
    bool HandlePowerCommand(std::string_view verb, TCommandParams params, float power);
};
